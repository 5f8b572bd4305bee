// The runner's walk through screen 4: the hub's tab opens the list of maps, the row's buttons
// scroll to the second map and back, and a tap on an open node of the first enters that node's
// fight on screen 5; the menu buttons, the currencies' dropdown and the popup over the switch as a
// player sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/runner.h"
#include "app/runner_options.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "platform/engine/test_resets.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "online/list_screen.h"

namespace riposte::app {
namespace {

using testing::ClickOn;
using testing::Tap;

constexpr long long kListScreenRunnerHubFrame = 400;

class ListScreenRunnerTest : public testing::RunnerWalkTest {
 protected:
  std::string Run(RunnerOptions options) { return RunOnWalkClock(std::move(options)); }
};

// The amount on the currency card whose icon shows the sprite, as the tree shows it; -1 without
// one.
long long CardAmount(const std::string& tree, const std::string& sprite) {
  const std::size_t cards = tree.find("CurrencyCard(Clone)");
  if (cards == std::string::npos) return -1;
  const std::size_t icon = tree.find("sprite=" + sprite + " ", cards);
  if (icon == std::string::npos) return -1;
  const std::string label = "Amount [active] RectTransform";
  const std::size_t amount = tree.find(label, icon);
  const std::size_t text = amount == std::string::npos ? amount : tree.find("text=\"", amount);
  if (text == std::string::npos) return -1;
  return std::stoll(tree.substr(text + 6));
}

// The profile's gems and coins at the frame given, read by the game's own frame.
struct Balances {
  long long gems = -1;
  long long coins = -1;
};
engine::FramePhases::Id RecordBalances(long long frame, Balances& out) {
  return engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 3, "balances", [frame, &out] {
    if (engine::Time::frameCount() != frame) return;
    if (const auto& profile = GameData::Profile()) out = {profile->GetGems(), profile->GetCoins()};
  });
}

TEST_F(ListScreenRunnerTest, TheTabOpensTheMapsAndARowButtonScrollsToItsMap) {
  RunnerOptions options;
  options.max_frames = kListScreenRunnerHubFrame + 50;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 50;
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame),
      ClickOn("ListCanvas/Lists/Row/Buttons/RowButton1", kListScreenRunnerHubFrame + 20)};
  const std::string text = Run(options);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("(build index 4, active)"), std::string::npos);
  // The sample maps with an open node: the trials (its gauntlet), the northern and southern.
  EXPECT_NE(tree.find("ItemRowView {row items=3 selected=1 lit=1}"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_NE(tree.find("NodeMapPanel {map name=north markers=4 selected=camp}"), std::string::npos);
  EXPECT_NE(tree.find("MapMarker {marker key=north|camp image=list_node hidden=0 alternate=0 selected=1}"),
            std::string::npos);

}

TEST_F(ListScreenRunnerTest, ATapOnAnOpenNodeOpensThePanelBeforeItsFight) {
  RunnerOptions options;
  options.max_frames = kListScreenRunnerHubFrame + 120;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 120;
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame),
      ClickOn("ListCanvas/Lists/Row/Buttons/RowButton1", kListScreenRunnerHubFrame + 20),
      ClickOn("ListCanvas/Lists/Row/Buttons/RowButton0", kListScreenRunnerHubFrame + 50),
      ClickOn("ListCanvas/Lists/List/ListContent(Clone)/MapView(Clone)/keep",
              kListScreenRunnerHubFrame + 80)};
  const std::string text = Run(options);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("(build index 4, active)"), std::string::npos) << "the fight waits for the panel's button";
  EXPECT_NE(tree.find("OfferLayer [active]"), std::string::npos) << tree.substr(0, 3000);
  // The keep is a raid: its panel is the raid's, its button the raid's.
  EXPECT_NE(tree.find("RaidPanel [active]"), std::string::npos);
  EXPECT_NE(tree.find("FightButton [active]"), std::string::npos);
}

// The selected node takes a tap too: the camp, selected when the screen opens, opens its panel.
// Then, in a second run in the same process (the start-up's shared state must not carry over),
// the keep's raid button opens window 23 over the raid panel, whose facts and stat rows are
// filled offline; no step logs a missing window or a refused destruction.
// Offline the raid matcher cannot be reached: the raid's fight button says so over the panel at once,
// instead of a waiting window that could only time out.
TEST_F(ListScreenRunnerTest, TheSelectedNodeOpensItsPanelAndTheRaidButtonSaysOfflineOverIt) {
  RunnerOptions options;
  options.max_frames = kListScreenRunnerHubFrame + 70;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 70;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame),
                             ClickOn("ListCanvas/Lists/List/ListContent(Clone)/MapView(Clone)/camp",
                                     kListScreenRunnerHubFrame + 40)};
  std::string text = Run(options);
  std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("NodeMapPanel {map name=north markers=4 selected=camp}"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_NE(tree.find("OfferLayer [active]"), std::string::npos) << "a tap on the selected camp opens nothing";
  EXPECT_NE(tree.find("alias=camp_title"), std::string::npos);

  // An empty engine, as the next test in this process gets it.
  TearDown();
  engine::TestResets::RunAll();
  SetUp();
  const long long shot = kListScreenRunnerHubFrame + 110;
  const std::string picture = (tempDir() / "raid_offline.png").string();
  options.max_frames = shot + 1;
  options.dump_tree_frame = shot;
  options.screenshots = {{shot, picture}};
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame),
                             ClickOn("ListCanvas/Lists/List/ListContent(Clone)/MapView(Clone)/keep",
                                     kListScreenRunnerHubFrame + 40),
                             ClickOn("ListCanvas/OfferLayer/OfferPanel(Clone)/FightButton",
                                     kListScreenRunnerHubFrame + 70)};
  text = Run(options);
  dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  tree = text.substr(dump);
  EXPECT_NE(tree.find("OfferLayer [active]"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_EQ(tree.find("RaidMatcherWindow(Clone) [active]"), std::string::npos) << "no waiting window offline";
  EXPECT_NE(tree.find("text=\"No connection\""), std::string::npos) << tree.substr(0, 4000);
  // The raid's facts: two hours, level 3; its three stat rows show their values.
  EXPECT_NE(tree.find("text=\"02:00:00\""), std::string::npos);
  for (const char* value : {"text=\" 120\"", "text=\" 160\"", "text=\" 210\"", "text=\"Attack\""}) {
    EXPECT_NE(tree.find(value), std::string::npos) << value;
  }
  EXPECT_EQ(text.find("No window prefab"), std::string::npos) << text.substr(0, dump);
  EXPECT_EQ(text.find("Destroying assets"), std::string::npos) << text.substr(0, dump);
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "No window prefab"));
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Destroying assets"));
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/raid_offline_over_panel.png");
}

// A direction moves the selection without entering it; confirm opens the selected node's panel. The
// profile's gems and coins and the configuration's seven sample currencies stand on the screen
// while offline, the profile's at its own balances.
TEST_F(ListScreenRunnerTest, KeysMoveTheSelectionAndConfirmEntersIt) {
  RunnerOptions options;
  options.max_frames = kListScreenRunnerHubFrame + 62;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 60;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame)};
  options.key_actions = {Tap(engine::KeyCode::RightArrow, kListScreenRunnerHubFrame + 40)};
  Balances balances;
  const auto record = RecordBalances(kListScreenRunnerHubFrame + 60, balances);
  std::string text = Run(options);
  engine::FramePhases::Remove(record);
  std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("(build index 4, active)"), std::string::npos);
  EXPECT_NE(tree.find("NodeMapPanel {map name=north markers=4 selected=keep}"), std::string::npos) << tree.substr(0, 4000);
  std::size_t cards = 0;
  for (std::size_t at = tree.find("CurrencyCard(Clone)"); at != std::string::npos; at = tree.find("CurrencyCard(Clone)", at + 1)) {
    ++cards;
  }
  EXPECT_EQ(cards, 9u);
  ASSERT_GT(balances.gems, 0);
  EXPECT_EQ(CardAmount(tree, "gems_icon"), balances.gems);
  EXPECT_EQ(CardAmount(tree, "coins_icon"), balances.coins);
  // The server's own currency keeps the server's amount.
  EXPECT_EQ(CardAmount(tree, "crystals"), 340);

  testing::ResetStartupForFreshProcess();
  ScreenManager::ResetInstance();
  engine::FramePhases::Remove(tick_);
  // Without the arrow the camp stays selected: confirm opens its panel, confirm again presses
  // the panel's fight button.
  options.max_frames = kListScreenRunnerHubFrame + 220;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 220;
  options.key_actions = {Tap(engine::KeyCode::Return, kListScreenRunnerHubFrame + 50),
                         Tap(engine::KeyCode::Return, kListScreenRunnerHubFrame + 80)};
  text = Run(options);
  dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  EXPECT_NE(text.find("(build index 5, active)", dump), std::string::npos) << text.substr(dump, 1500);
  EXPECT_NE(text.find("Grunt", dump), std::string::npos);
}

// Screen 4 as a player sees it: the menu buttons under the map, and the currencies' dropdown
// opened over the map with the profile's two and the seven sample currencies in two centred
// rows, the profile's at the balances the header shows.
TEST_F(ListScreenRunnerTest, TheDropdownShowsTheProfilesAndTheServersCurrenciesInCentredRows) {
  RunnerOptions options;
  options.max_frames = kListScreenRunnerHubFrame + 66;
  options.dump_tree_frame = kListScreenRunnerHubFrame + 65;
  const std::string picture = (tempDir() / "currencies.png").string();
  options.screenshots.push_back({kListScreenRunnerHubFrame + 65, picture});
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame),
      ClickOn("ListCanvas/Currencies/Dropdown/Button", kListScreenRunnerHubFrame + 30)};
  Balances balances;
  const auto record = RecordBalances(kListScreenRunnerHubFrame + 65, balances);
  const std::string text = Run(options);
  engine::FramePhases::Remove(record);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("Panel [active]"), std::string::npos) << tree.substr(0, 4000);
  for (const char* part : {"gift_chest [active]", "arena_banner [active]", "daily_scroll_silent [inactive]",
                           "sprite=chest", "sprite=banner"}) {
    EXPECT_NE(tree.find(part), std::string::npos) << part;
  }
  ASSERT_GT(balances.coins, 0);
  EXPECT_EQ(CardAmount(tree, "gems_icon"), balances.gems);
  EXPECT_EQ(CardAmount(tree, "coins_icon"), balances.coins);

  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/list_screen_currencies.png");
  // The cards' cream plates: five in the first row, four in the second, each row centred on the
  // panel (the screen's middle).
  auto isPlate = [&](int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image->width + x) * 4;
    return image->pixels[i] > 220 && image->pixels[i + 1] > 205 && image->pixels[i + 2] > 175 && image->pixels[i + 2] < 215;
  };
  struct Row {
    int y;
    int plates;
  };
  for (const Row row : {Row{245, 5}, Row{300, 4}}) {  // under the icons
    int first = -1;
    int last = -1;
    int plates = 0;
    bool inside = false;
    for (int x = 0; x < static_cast<int>(image->width); ++x) {
      const bool plate = isPlate(x, row.y);
      if (plate && !inside) ++plates;
      if (plate && first < 0) first = x;
      if (plate) last = x;
      inside = plate;
    }
    EXPECT_EQ(plates, row.plates) << row.y;
    EXPECT_NEAR((first + last) / 2.0, image->width / 2.0, 4.0) << first << " " << last;
  }
}

// The scripts' flag that opens the list switch, raised while screen 4 shows: the switch shows
// and the popup over it says so, under the hub's header, as a player sees it.
TEST_F(ListScreenRunnerTest, TheFlagThatOpensTheSwitchShowsThePopupOverIt) {
  constexpr long long kFlagFrame = kListScreenRunnerHubFrame + 30;
  constexpr long long kShot = kListScreenRunnerHubFrame + 45;
  RunnerOptions options;
  options.max_frames = kShot + 1;
  options.dump_tree_frame = kShot;
  const std::string picture = (tempDir() / "header_popup.png").string();
  options.screenshots.push_back({kShot, picture});
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenRunnerHubFrame)};
  bool switchShownBefore = true;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "list flag", [&switchShownBefore] {
    if (engine::Time::frameCount() != kFlagFrame) return;
    engine::Ref<ListScreen> screen = ListScreen::Instance();
    const auto& profile = GameData::Profile();
    if (!screen || !profile) return;
    // A player still before the tutorial's end, so that the flag is what opens the switch.
    profile->GetOptions().SetTutorialState(-20, true);
    screen->UpdateModeSwitchVisibility();
    const auto pair = engine::GameObject::Find("ListCanvas/Switch");
    switchShownBefore = static_cast<bool>(pair);
    profile->SetFeatureFlag(true);
  });
  const std::string text = Run(options);
  EXPECT_FALSE(switchShownBefore);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("HeaderPopup(Clone) [active]"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_NE(tree.find("text=\"Raids are open to you now\""), std::string::npos);
  EXPECT_NE(tree.find("Switch [active]"), std::string::npos);

  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/list_screen_header_popup.png");
}

}  // namespace
}  // namespace riposte::app
