// The shipped menu buttons: the list screen's group as its views show it (icons found, the
// sparkle's frames loaded, the gift's countdown in words); documents refused or trimmed; the
// reader's fuzz entry replayed over mutations of the shipped file.
#include "ui/widgets/menu_button_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"
#include "tests/support/template_source_fake.h"
#include "ui/templates/template_context.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/named_item_view.h"

namespace riposte::testing {
// Declared here because the fuzz entry has no header in this list; it takes raw bytes and their
// count, so text need not end in a zero.
int FuzzMenuButtons(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

namespace mw = menu_button_words;

// Gives the records a language table and a fake game, whose clock and named values the tests set
// by hand.
class MenuButtonRecordsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The countdown is put into words such as 1h 2m, so the texts have to be ready before a view
    // is made.
    Localization::Init();
    source_ = std::make_shared<testing::FakeTemplateSource>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = source_; });
  }
  void TearDown() override {
    // The hosts are shared by the whole process, so the fake is taken out again before the engine
    // goes down.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
    EngineTest::TearDown();
  }
  // Builds the view that the factory copies, with the icon, badge and frames parts wired to child
  // objects.
  static engine::Ref<engine::GameObject> ViewTemplate() {
    const std::string path = "tests/MenuRecordButton";
    // Registered prefabs outlive a test, so the template is registered the first time and reused
    // after that.
    if (!engine::Prefabs::IsRegistered(path)) {
      engine::Prefabs::Register(path, "MenuButton", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto view = root.AddComponent<NamedItemView>();
        view->icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root.transform())->AddComponent<ResolutionImage>();
        view->badge = engine::GameObject::CreateWith<engine::RectTransform>("Badge", root.transform())->AddComponent<DurationLabel>();
        view->animator = engine::GameObject::CreateWith<engine::RectTransform>("Frames", root.transform())->AddComponent<FrameAnimator>();
      });
    }
    return engine::Prefabs::Template(path);
  }
  std::shared_ptr<testing::FakeTemplateSource> source_;
};

// Follows the shipped file from its text to finished views: load, look up the group, make views
// through the factory, then refresh one after its timer has gone.
TEST_F(MenuButtonRecordsTest, TheListScreensButtonsShowTheirIconsSparkleAndCountdown) {
  std::string error;
  ASSERT_TRUE(MenuButtonRecords::LoadText(testing::ReadSourceFile("assets/data/menu_buttons.xml"), &error)) << error;
  const auto& records = MenuButtonRecords::Group(mw::kListScreenGroup);
  ASSERT_EQ(records.size(), 3u);
  // An unknown group gives an empty list, so callers need no check before they walk it.
  EXPECT_TRUE(MenuButtonRecords::Group("elsewhere").empty());

  source_->clock = 1000;
  // 4725 - 1000 = 3725 s, which is 1 h, 2 min and 5 s; the label leaves out the seconds.
  source_->namedValues["tutorial_gift"] = "4725";  // the gift comes in an hour and two minutes
  // A quest step's placed entry comes after the shipped ones.
  HubEntry placed;
  placed.Name = "quest_gate";
  placed.Text = "banner";
  // A placed entry and not a list one, which is the kind the factory adds to this screen.
  placed.IsListEntry = false;
  HubEntryRegistry::Instance().Add(placed);
  // Opened before the factory runs, so errors logged while icons are looked up are caught.
  engine::LogCapture log;
  HubEntryItemFactory factory(ViewTemplate());
  const auto views = factory.MakeViews(mw::kListScreenGroup);
  // Three shipped buttons and the one placed entry.
  ASSERT_EQ(views.size(), 4u);
  std::vector<std::string> names;
  for (const auto& view : views) names.push_back(view->gameObject()->name());
  // Order matters here: the views follow the file, and the registry's entry comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"gift_chest", "arena_banner", "daily_scroll_silent", "quest_gate"}));
  // The shipped icons are all in the art set.
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_TRUE(views[i]->icon->sprite()) << records[i].Text;
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "gift_chest"));
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "arena_banner"));

  const auto& gift = views[0];
  ASSERT_TRUE(gift->badge->gameObject()->activeSelf());
  EXPECT_EQ(gift->badge->GetSeconds(), 3725);
  EXPECT_EQ(gift->badge->GetText(), "1h 2m");
  // The gift shows a countdown and no sparkle; the banner below is the other way round.
  EXPECT_FALSE(gift->animator->gameObject()->activeSelf());
  EXPECT_EQ(gift->Order(), 1);

  const auto& banner = views[1];
  EXPECT_FALSE(banner->badge->gameObject()->activeSelf());
  EXPECT_TRUE(banner->animator->gameObject()->activeSelf());
  EXPECT_TRUE(banner->RefreshView());  // the sparkle's frames load
  EXPECT_EQ(banner->Record().Section, 1);
  EXPECT_EQ(views[2]->Record().Section, 2);
  // Order counts from 1 in the order of the file, so the third button has 3.
  EXPECT_EQ(views[2]->Order(), 3);

  // Without the gift's timer the countdown is hidden.
  source_->namedValues.clear();
  // The view keeps its old state until it is refreshed; the refresh finds no time and hides the
  // badge.
  gift->RefreshView();
  EXPECT_FALSE(gift->badge->gameObject()->activeSelf());
}

// A document is either refused whole, with a reason and without touching what is loaded, or
// accepted with its unusable parts left out.
TEST_F(MenuButtonRecordsTest, DocumentsAreRefusedOrTrimmed) {
  engine::LogCapture log;
  // A group with one button, loaded first so that each refusal below can be seen to leave it in
  // place.
  ASSERT_TRUE(MenuButtonRecords::LoadText("<menuButtons><group key='a'><entry name='one'/></group></menuButtons>"));
  struct Refused {
    std::string text;
    const char* reason;
  };
  // Spaces alone are no XML document either, yet the reason given is the length, so the size is
  // checked before parsing.
  const Refused refused[] = {{std::string(mw::kMaxText + 1, ' '), "longer than"},
                             {"<menuButtons><group", "no XML document"},
                             {"<buttons/>", "no menuButtons element"}};
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(MenuButtonRecords::LoadText(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(MenuButtonRecords::Group("a").size(), 1u);  // what was loaded stays
  }

  // Groups without a key of their own and buttons without a name of their own are left out.
  ASSERT_TRUE(MenuButtonRecords::LoadText(
      "<menuButtons><group key='a'><entry name='x'/><entry/><entry name='x' text='again'/><entry name='y'/></group>"
      "<group/><group key='a'><entry name='z'/></group><group key='b'/></menuButtons>"));
  // Of the four entries x, nameless, x and y, the first x and y stay. The second group a is
  // dropped whole, so its z does not join the first.
  ASSERT_EQ(MenuButtonRecords::Group("a").size(), 2u);
  // An empty text shows that the first x was kept and the later one did not overwrite it.
  EXPECT_EQ(MenuButtonRecords::Group("a")[0].Text, "");
  EXPECT_EQ(MenuButtonRecords::Group("a")[1].Name, "y");
  // Groups a and b. An empty group still counts; the one without a key does not.
  EXPECT_EQ(MenuButtonRecords::GroupCount(), 2u);

  // Counts past the bounds are ignored.
  std::string many = "<menuButtons>";
  // Twenty groups, the first with 40 buttons and the rest with one each, so one document passes
  // both bounds.
  for (int g = 0; g < 20; ++g) {
    many += "<group key='g" + std::to_string(g) + "'>";
    for (int b = 0; b < (g == 0 ? 40 : 1); ++b) many += "<entry name='b" + std::to_string(b) + "'/>";
    many += "</group>";
  }
  many += "</menuButtons>";
  ASSERT_TRUE(MenuButtonRecords::LoadText(many));
  // The earliest groups and buttons are the ones kept; g16, the seventeenth group, is already past
  // the bound. Going over a bound does not make the load fail.
  EXPECT_EQ(MenuButtonRecords::GroupCount(), mw::kMaxGroups);
  EXPECT_EQ(MenuButtonRecords::Group("g0").size(), mw::kMaxButtons);
  EXPECT_TRUE(MenuButtonRecords::Group("g16").empty());
}

// Passes by reaching the end: the reader may refuse or trim the mutated text, and its results are
// not compared with anything.
TEST_F(MenuButtonRecordsTest, MutatedDocumentsNeverCrashTheReader) {
  engine::LogCapture log;
  // The second seed starts from awkward values: a number that is not one, 1e39 beyond the range of
  // a float, -2147483649 one below the smallest 32-bit integer, a repeated name and an empty key.
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/menu_buttons.xml"),
      "<menuButtons><group key='listScreen'><entry name='a' x='nan' y='1e39' width='-3' section='first' "
      "target='-2147483649' detailMode='alias'/><entry name='a'/></group><group key=''/></menuButtons>",
  };
  // An empty first seed would mean that the shipped file was not read, and its mutations would
  // then test nothing of it.
  ASSERT_FALSE(seeds.front().empty());
  testing::ReplaySeedMutations(testing::FuzzMenuButtons, seeds, 2000, 57, false, testing::kMarkupCharacters);
}

}  // namespace
}  // namespace riposte
