// A raid participant's profile walked in the runner against the in-process game server: the
// player reaches the raid battle screen beside a scripted player of a clan, taps that player's
// row and the profile popup opens over everything else with the player's names and clan; a tap
// on the clan row opens the clan's window 38 over the popup. Each step waits for what it needs
// on screen, bounded by the run's frames; the trees read as their golden texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/lobby/player_profile_popup.h"
#include "online/lobby/player_profile_view.h"
#include "online/seasons/season_medals.h"
#include "online/online_notifier.h"
#include "online/raids/raid_battle_panels.h"
#include "online/raids/raid_battle_screen.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/raid_walk_paths.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/ui_root.h"

namespace riposte::app {
namespace {

using testing::ClickableAt;
using testing::FileName;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;
using testing::kRaidBattle;
using testing::kRaidOfferFight;
using testing::kRaidOgre;
using testing::kRaidSwitch;
using testing::kRaidTab;

constexpr const char* kPopupWalkMatcher = "UiRoot/WindowLayer/Windows/RaidMatcherWindow(Clone)";
constexpr const char* kPopup = "PlayerProfilePopup";
constexpr const char* kClanRow = "PlayerProfilePopup/Card/Details/ClanRow";
constexpr const char* kPopupWalkClanWindow = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)";
constexpr const char* kScripted = "Brute";
constexpr const char* kMedalsTab = "PlayerProfilePopup/Card/Tabs/MedalsTab";
constexpr const char* kProfileTab = "PlayerProfilePopup/Card/Tabs/ProfileTab";
constexpr const char* kFirstMedal = "PlayerProfilePopup/Card/Medals/Rows/List/Content/MedalRow(Clone)/Slot0";

engine::Ref<SeasonMedalsTab> MedalsTab() {
  const auto popup = PopupSingleton::Existing();
  return popup && popup->view ? popup->view->medalsTab : engine::Ref<SeasonMedalsTab>();
}

// The scripted participant's row on the battle screen; null before it is there.
engine::Ref<RaidPlayerRow> ScriptedRow() {
  const auto screen = RaidBattleScreen::Current();
  if (!screen || !screen->PlayerList() || !Shown(kRaidBattle)) return nullptr;
  for (const auto& row : screen->PlayerList()->Cards()) {
    if (row && row->Name() == kScripted && row->gameObject()->activeInHierarchy()) return row;
  }
  return nullptr;
}

class PopupWalkTest : public testing::RunnerWalkTest {};

TEST_F(PopupWalkTest, ATappedRaidRowOpensThePopupAndItsClanRowWindow38) {
  const std::string script = (tempDir() / "popup.txt").string();
  // Four season medals, the newest first as the server may send them: places 1, 15, 2 and 1.
  std::ofstream(script) << "player raid:Brute Brute medal 4 1730000000000 1 medal 3 1720000000000 15 "
                           "medal 2 1710000000000 2 medal 1 1700000000000 1\n"
                           "clan create 1 Wolves level 2 icon 0,1,2\n"
                           "clan member 1 raid:Brute role 1 rating 420\n"
                           "raid wait 1000\n"
                           "raid participant 11 Brute\n";
  std::string tipText;
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
       [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
      {"tab", ClickableAt(kRaidTab), kRaidTab, nullptr, ""},
      {"online list", ClickableAt(kRaidSwitch), kRaidSwitch, nullptr, ""},
      {"boss", ClickableAt(kRaidOgre), kRaidOgre, nullptr, ""},
      {"offer", ClickableAt(kRaidOfferFight), kRaidOfferFight, nullptr, ""},
      {"matcher", ShownAt(kPopupWalkMatcher), "", nullptr, ""},
      // The row's tap on the player's name, pressed through the event system and let go after.
      {"row pressed", [] { return ScriptedRow() && ScriptedRow()->profileButton; }, "",
       [] {
         engine::Vector2 point;
         ASSERT_TRUE(engine::PointerSimulator::ScreenPointOf(ScriptedRow()->profileButton->gameObject(), point));
         engine::InputDriver::SetMousePosition(point.x, point.y);
         engine::InputDriver::SetMouseButton(0, true);
       },
       ""},
      {"row released", [] { return true; }, "",
       [] { engine::InputDriver::SetMouseButton(0, false); }, ""},
      {"popup",
       [] {
         const auto popup = PopupSingleton::Existing();
         return Shown(kPopup) && popup && popup->Content()->clanNameLabel->text() == "Wolves";
       },
       "", nullptr, kPopup},
      // The medals tab: the rows of three, oldest season first, with one empty row after them;
      // a tapped medal tells its season's start in a tip over it.
      {"medals tab", ClickableAt(kMedalsTab), kMedalsTab, nullptr, ""},
      {"medals", [] { return MedalsTab() && MedalsTab()->RowPanels().size() == 3 && Shown(kFirstMedal); }, "", nullptr,
       kPopup},
      {"medals picture", [] { return true; }, "",
       [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/popup_walk_medals.png"); }, ""},
      {"medal tapped", ClickableAt(kFirstMedal), kFirstMedal, nullptr, ""},
      {"medal tip", [] { return MedalsTab()->ShownTip() && MedalsTab()->ShownTip()->gameObject()->activeInHierarchy(); },
       "", [&tipText] { tipText = MedalsTab()->ShownTip()->body->GetText(); }, ""},
      {"tip picture", [] { return true; }, "",
       [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/popup_walk_medal_tip.png"); }, ""},
      {"profile tab", ClickableAt(kProfileTab), kProfileTab, nullptr, ""},
      {"clan row", ClickableAt(kClanRow), kClanRow, nullptr, ""},
      {"clan window", ShownAt(kPopupWalkClanWindow), "", nullptr, kPopupWalkClanWindow},
  };
  Walk walk(std::move(steps));
  bool battleHidden = false;
  FollowWalk(walk, "popup walk", [&] {
    if (PopupSingleton::IsShown() && !Shown(kRaidBattle)) battleHidden = true;
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Raider_1";
  options.server_script = script;
  options.max_frames = 3000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  EXPECT_TRUE(battleHidden);
  // The oldest medal's season began on 2023-11-14 (1700000000 s).
  EXPECT_NE(tipText.find("Season of"), std::string::npos) << tipText;
  EXPECT_NE(tipText.find("2023"), std::string::npos) << tipText;
  for (const auto& [name, tree] : walk.Trees()) testing::ExpectWalkGolden("popup_walk_", FileName(name), tree);
}

}  // namespace
}  // namespace riposte::app
