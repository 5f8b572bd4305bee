// What the runner installs for the interface: templates read the profile, fight slots come from
// the controller assignments, the icon templates exist and draw the built-in glyph pictures.
#include "app/ui_sources.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/input/gamepad_kinds.h"
#include "fight/fighter/controller_assignments.h"
#include "foundation/text/text_template.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "fight/setup/fight_setup.h"
#include "content/rules/text_key.h"
#include "rules/selftest/entry_number_case.h"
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
    TemplateContext::SetGameSource(nullptr);
    UiHosts::Modify([](UiHosts& hosts) { hosts.controllerSlots = nullptr; });
    ControllerAssignments::Clear();
    GameData::Reset();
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
  engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
  app::InstallUiGameSources();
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

}  // namespace
}  // namespace riposte
