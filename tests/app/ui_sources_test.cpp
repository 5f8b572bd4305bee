// What the runner installs for the interface: templates read the profile, fight slots come from
// the controller assignments, the icon templates exist and draw the built-in glyph pictures.
#include "app/ui_sources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "content/config/config_holders.h"
#include "content/items/shop_catalog.h"
#include "content/rules/text_key.h"
#include "core/core_hosts.h"
#include "core/input/gamepad_kinds.h"
#include "core/selftest/revision_text_case.h"
#include "device/build_config.h"
#include "fight/fighter/controller_assignments.h"
#include "fight/setup/fight_setup.h"
#include "foundation/text/text_template.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/selftest/check_texts.h"
#include "rules/selftest/entry_number_case.h"
#include "rules/selftest/expression_cases.h"
#include "rules/selftest/setting_sum_case.h"
#include "rules/selftest/shop_text_case.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/control_hint.h"
#include "ui/widgets/controller_slots.h"

namespace riposte {
namespace {

class UiSourcesTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
    UiHosts::Modify([](UiHosts& hosts) { hosts.controllerSlots = nullptr; });
    ControllerAssignments::Clear();
    ConfigHolders::Reset();
    EngineTest::TearDown();
  }
  static std::string Render(const std::string& source) {
    TemplateContext context;
    StageVariables vars;
    context.SetData(&vars);
    TextBuilder builder;
    TextTemplate::Format(context, source, builder);
    return builder.text;
  }
};

TEST_F(UiSourcesTest, TemplatesReadTheProfileAndSlotsTheAssignments) {
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  UiHosts::Modify([](UiHosts& hosts) { hosts.controllerSlots = app::MakeControllerSlots(); });
  EXPECT_EQ(Render("?profile[].gems").find("0"), std::string::npos);  // no profile: no number

  pugi::xml_document doc;
  doc.load_string("<User/>");
  GameData::SetProfile(std::make_shared<PlayerProfile>(doc.first_child()));
  GameData::Profile()->SetGems(1234, PlayerProfile::kReasonNone);
  GameData::Profile()->SetCoins(56);
  EXPECT_EQ(Render("v ?profile[].gems / ?profile[].coins w"), "v 1234 / 56 w");

  EXPECT_FALSE(ControllerSlots::Current().Find(1));
  ControllerAssignments::Set(1, ControllerAssignments::kGameControllerKind, 3);
  const auto slot = ControllerSlots::Current().Find(1);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->deviceIndex, 3);

  EXPECT_TRUE(engine::Prefabs::IsRegistered(std::string(ControlHint::kPrefabFolder) + GamepadKinds::GlyphName(0)));
}

TEST_F(UiSourcesTest, AHintShowsItsGlyphFromTheBuiltInPictures) {
  engine::Resources::SetRoot((riposte::testing::SourceRoot() / "assets").string());
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  auto hint = ControlHint::Create(0, 1);
  ASSERT_TRUE(hint);
  ASSERT_EQ(hint->GetIcons().size(), 1u);
  auto image = hint->GetIcons()[0]->GetComponent<ResolutionImage>();
  ASSERT_TRUE(image && image->sprite());
  EXPECT_TRUE(image->sprite()->texture()->encodedImage());
}

// Saved progress of a fixed count.
class CountedProgress : public SetupProgress {
 public:
  explicit CountedProgress(int32_t count) : count_(count) {}
  int32_t Count() const override { return count_; }
  int32_t Seed() const override { return 0; }
  bool TryRenew(int32_t) override { return false; }

 private:
  int32_t count_;
};

// The entry count reads the set-up of the key through the game's source: "none" without one,
// 0 without saved progress, else its count; the self-test case expects the same for every draw.
TEST_F(UiSourcesTest, TheEntryCountCaseAgreesWithTheGameDataWithAndWithoutEntryOrRecord) {
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  const auto add = [](const std::string& key, std::shared_ptr<SetupProgress> progress) {
    auto setup = std::make_shared<FightSetup>();
    setup->key = std::make_shared<TextKey>(key);
    setup->progress = std::move(progress);
    GameData::Instance().RegisterSetup(setup);
  };
  add("selftest3|entry5", nullptr);
  add("selftest2|entry7", std::make_shared<CountedProgress>(7));
  const struct {
    int first, second;
    const char* text;
  } cases[] = {{1, 1, "none"}, {3, 5, "0"}, {2, 7, "7"}};
  for (const auto& c : cases) {
    EntryNumberCase entry;
    entry.AddValue(c.first);
    entry.AddValue(c.second);
    EXPECT_EQ(entry.GetExpected(), c.text) << entry.KeyText();
    TemplateContext context;
    StageVariables vars;
    context.SetData(&vars);
    TextBuilder builder;
    TextTemplate::Format(context, "?entry[" + entry.KeyText() + "].count", builder);
    EXPECT_EQ(builder.ToString(), c.text) << entry.KeyText();
  }
  EntryNumberCase run;
  std::string report;
  int32_t failures = 0, passes = 0;
  run.Run(1000, report, failures, passes);
  EXPECT_EQ(failures, 0) << report.substr(0, 2000);
  EXPECT_EQ(passes, 1000);
}

// The rendering as the cases read it: a number result in its text form.
std::string Rendered(const std::string& source) {
  TemplateContext context;
  StageVariables vars;
  context.SetData(&vars);
  TextBuilder builder;
  TextTemplate::Format(context, source, builder);
  return builder.ToString();
}

// A run of the case over the data as it stands: the failures and the report.
struct CaseRun {
  int32_t failures = 0;
  int32_t passes = 0;
  std::string report;
};
CaseRun RunCase(TemplateTestCase& c, int32_t rounds = 1000) {
  // The cases render against a script context, as the game's own.
  StageVariables vars;
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.scriptContext = [&vars] { return TemplateData::Of<StageVariables>(&vars); }; });
  CaseRun run;
  c.Run(rounds, run.report, run.failures, run.passes);
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.scriptContext = nullptr; });
  return run;
}

// The power of the entry count: a text over the no-entry text without a set-up, 0^a3 without
// saved progress, the count^a3 with it; a source that answers no entry fails the case.
TEST_F(UiSourcesTest, TheEntryPowerCaseAgreesWithTheGameDataAndFailsWithoutItsSource) {
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  auto setup = std::make_shared<FightSetup>();
  setup->key = std::make_shared<TextKey>("selftest2|entry7");
  setup->progress = std::make_shared<CountedProgress>(7);
  GameData::Instance().RegisterSetup(setup);
  auto bare = std::make_shared<FightSetup>();
  bare->key = std::make_shared<TextKey>("selftest3|entry5");
  GameData::Instance().RegisterSetup(bare);
  const struct {
    int first, second, power;
    const char* text;
  } rows[] = {{1, 1, 1, "(none)^(1)"}, {1, 1, 0, "(none)^(0)"}, {3, 5, 0, "1"}, {3, 5, 1, "0"}, {2, 7, 0, "1"}, {2, 7, 1, "7"}};
  for (const auto& row : rows) {
    EntryPowerCase c;
    for (int v : {row.first, row.second, row.power}) c.AddValue(int32_t{v});
    EXPECT_EQ(TestValueText(c.ComputeExpected()), row.text) << c.KeyText();
    c.ExpandPlaceholders();
    EXPECT_EQ(Rendered(c.text()), row.text) << c.text();
  }
  EntryPowerCase good;
  const CaseRun run = RunCase(good);
  EXPECT_EQ(run.failures, 0) << run.report.substr(0, 2000);
  // The set-ups are there, the template's source is not: the draws of those keys fail.
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
  EntryPowerCase blind;
  EXPECT_GT(RunCase(blind).failures, 0);
}

// Twelve settings joined by eleven separators; absent ones read as the default, so an empty
// table sums to 0. The shipped-like table sums through the template's variables, and a profile
// value that shadows a setting makes the case fail.
TEST_F(UiSourcesTest, TheSettingSumCaseAddsTheConfiguredSettingsAsTheTemplateReadsThem) {
  ConfigHolders::Reset();
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  SettingSumCase empty;
  const std::string expression = empty.BuildExpression();
  EXPECT_EQ(std::count(expression.begin(), expression.end(), '+'), 11) << expression;
  EXPECT_EQ(TestValueText(empty.ComputeExpected()), "0");
  EXPECT_EQ(SettingSumCase::LookupSetting("sumBase"), std::string(check_texts::kSettingSumDefault));

  pugi::xml_document table;
  ASSERT_TRUE(table.load_string("<textPairs><entry name='sumBase' text='12.5'/><entry name='sumRate' text='0.25'/>"
                                "<entry name='sumScale' text='-4'/><entry name='sumTrim' text=''/></textPairs>"));
  ConfigHolders::Instance().texts.Load(table.document_element());
  SettingSumCase c;
  EXPECT_EQ(TestValueText(c.ComputeExpected()), "8.75");
  EXPECT_TRUE(TemplateTestCase::ResultsMatch(Rendered(c.BuildExpression()), "8.75")) << Rendered(c.BuildExpression());
  EXPECT_EQ(RunCase(c, 3).failures, 0);

  pugi::xml_document doc;
  doc.load_string("<User/>");
  GameData::SetProfile(std::make_shared<PlayerProfile>(doc.first_child()));
  GameData::Profile()->SetNamedValue("sumRate", "40");
  SettingSumCase shadowed;
  EXPECT_EQ(RunCase(shadowed, 3).failures, 3);
}

// Each run writes the next word into the product's fourth shop text and reads it back through
// the product function; the product's text comes back when the case goes, and without the
// product every run fails.
TEST_F(UiSourcesTest, TheShopTextCaseReadsEachWordBackFromTheCatalogueProduct) {
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  {
    ShopTextTestCase missing;
    EXPECT_EQ(RunCase(missing, 5).failures, 5);
  }
  auto product = std::make_shared<ShopItem>();
  product->Id = std::string(check_texts::kShopTextProduct);
  product->DisplayText4 = "shop text";
  ShopCatalog::Instance().Add(product);
  {
    ShopTextTestCase c;
    c.GenerateArguments();
    EXPECT_EQ(c.Index(), 1) << "the first run takes the second word";
    EXPECT_EQ(product->DisplayText4, check_texts::kShopTextWords[1]);
    EXPECT_EQ(std::get<std::string>(c.PostProcess("'ember' and more")), "ember");
    const CaseRun run = RunCase(c);
    EXPECT_EQ(run.failures, 0) << run.report.substr(0, 2000);
  }
  EXPECT_EQ(product->DisplayText4, "shop text");
}

// The revision case renders its three drawn texts and the build's revision through the game's
// template source: every run passes, also for another revision.
TEST_F(UiSourcesTest, TheRevisionCaseRendersItsTextsFollowedByTheBuildsRevision) {
  app::InstallUiGameSources();
  UiHosts::Modify([](UiHosts& hosts) { hosts.templateGame = app::MakeTemplateSource(); });
  const AppVersion kept = BuildConfig::Settings();
  for (int revision : {45, 0, 2026}) {
    BuildConfig::Device().FirstVersion = AppVersion(1, 2, 3, revision);
    RevisionTextCase c;
    const CaseRun run = RunCase(c);
    EXPECT_EQ(run.failures, 0) << revision << ": " << run.report.substr(0, 2000);
    EXPECT_EQ(run.passes, 1000);
  }
  // A draw the engine cannot read back is drawn again rather than failed.
  RevisionTextCase unreadable;
  for (const char* text : {"aaaaa", "bbbbb", "cc4e4", "d", "e"}) unreadable.AddValue(std::string(text));
  BuildConfig::Device().FirstVersion = AppVersion(1, 2, 3, 445);
  EXPECT_ANY_THROW(unreadable.ComputeExpected());
  BuildConfig::Device().FirstVersion = kept;
}

}  // namespace
}  // namespace riposte
