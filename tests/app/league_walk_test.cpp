// The league walked in the runner against the in-process game server, through the event system
// on the manual clock: once screen 4's online list made the hub's online header show, the push
// after the login fills the hub's league panel; a second push moves its place at once; the
// panel's button opens window 26, where a third push, arriving while the player drags the list,
// reaches the list five seconds after the finger left it; the previous tab asks the server once
// however often it is chosen. A season start pushed while a raid round is fought waits out the
// fight and its result page, and shows its box once the battle screen is back. The trees at
// fixed steps read as their golden texts, the previous tab's picture as its golden, and the walk
// ends with no input layer held, the blocker down and the notice queue empty. The previous
// league the script sets after the login reaches the player and stays; in window 30 a completed
// quest forced without the gems is refused by the server in one box, and with them renewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "online/quests/daily_quest_service.h"
#include "online/seasons/league_row_view.h"
#include "online/seasons/league_service.h"
#include "online/seasons/league_standings_list.h"
#include "online/seasons/league_window.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/notice_queue.h"
#include "screens/hub/hub_screen.h"
#include "tests/app/raid_walk_paths.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"
#include "server/player_book.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {
namespace {

using testing::ClickableAt;
using testing::FileName;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;
using testing::kRaidBattle;
using testing::kRaidBattleFight;
using testing::kRaidOfferFight;
using testing::kRaidOgre;
using testing::kRaidSwitch;
using testing::kRaidTab;

constexpr const char* kLeagueWalkPanel = "HubCanvas/Hub/Header/LeaguePanel";
// The panel's own button shows through its place; the names over it are the profile's.
constexpr const char* kPanelPlace = "HubCanvas/Hub/Header/LeaguePanel/Place";
constexpr const char* kLeagueWalkRoundFight =
    "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/FightButton";
constexpr const char* kLeagueWalkDamagePage =
    "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)";
constexpr const char* kDamageContinue = "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)/Panel/Button";
constexpr const char* kQuestsPage = "FightScreenRoot/ResultPanelC(Clone)/DailyQuestsPage(Clone)";
constexpr const char* kQuestsPageNext = "FightScreenRoot/ResultPanelC(Clone)/DailyQuestsPage(Clone)/Panel/Button";
constexpr const char* kLeagueWalkBox = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kBoxClose = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton";
constexpr const char* kWindow = "UiRoot/WindowLayer/Windows/LeagueWindow(Clone)";
const std::string kBody = std::string(kWindow) + "/Body";
const std::string kPrevTab = kBody + "/PreviousTab";
const std::string kCurrentTab = kBody + "/CurrentTab";
const std::string kClose = kBody + "/CloseButton";
const std::string kList = kBody + "/ListView";
constexpr const char* kLeagueWalkWindows = "UiRoot/WindowLayer/Windows";
const std::string kQuests = std::string(kLeagueWalkWindows) + "/DailyQuestWindow(Clone)";
const std::string kForce = kQuests + "/Slot2/DailyQuestView(Clone)/Completed/ForceRenewButton";
const std::string kQuestsClose = kQuests + "/FirstButton";
const std::string kRefusal = std::string(kLeagueWalkWindows) + "/OnlineDialogWindow(Clone)";
const std::string kRefusalClose = kRefusal + "/FirstButton";
// The previous league of the shipped script, set after the login.
constexpr std::int64_t kPrevLeague = 2001000001;

int ShownPlace() {
  const auto hub = HubScreen::Instance();
  return hub && hub->LeaguePanel() ? hub->LeaguePanel()->ShownPlace() : 0;
}

engine::Ref<LeagueWindow> OpenWindow() {
  const auto go = Shown(kWindow);
  return go ? go->GetComponent<LeagueWindow>() : engine::Ref<LeagueWindow>();
}

// The current tab's list holds another league than the service.
bool ListBehind() {
  const auto window = OpenWindow();
  const auto leagues = OnlineServices::Current().Leagues();
  return window && window->CurrentList() && leagues && leagues->CurrentLeague() &&
         window->CurrentList()->League() != leagues->CurrentLeague();
}

void ServerLine(const std::string& line) { ASSERT_FALSE(OnlineRun::InProcessServer()->Execute(line)) << line; }

int LeagueRequests() {
  int count = 0;
  for (const std::string& line : OnlineRun::InProcessServer()->request_log()) {
    if (line.rfind("GetLeague ", 0) == 0) ++count;
  }
  return count;
}

bool HoldsQuest(std::int32_t id) {
  const auto service = OnlineServices::Current().Quests();
  if (!service || !service->Quests()) return false;
  for (const auto& quest : service->Quests()->get_quests()) {
    if (quest && quest->get_id() == id) return true;
  }
  return false;
}

// The server's refusals open over the windows.
int OpenBoxes() {
  const auto windows = engine::GameObject::Find(kLeagueWalkWindows);
  if (!windows) return 0;
  int count = 0;
  for (int i = 0; i < windows->transform()->childCount(); ++i) {
    const auto child = windows->transform()->GetChild(i)->gameObject();
    if (child->activeInHierarchy() && child->name() == "OnlineDialogWindow(Clone)") ++count;
  }
  return count;
}

// The place-change arrow of the list's row at the index, while it can be pressed.
engine::Ref<engine::Button> PlaceChangeArrow(int index) {
  const auto content = engine::GameObject::Find(kList + "/Content");
  if (!content || index >= content->transform()->childCount()) return {};
  const auto row = content->transform()->GetChild(index)->gameObject()->GetComponent<LeagueRowView>();
  const auto button = row ? row->placeChangeButton : engine::Ref<engine::Button>();
  return button && button->gameObject()->activeInHierarchy() && button->interactable() ? button
                                                                                          : engine::Ref<engine::Button>();
}

class LeagueWalkTest : public testing::RunnerWalkTest {};

TEST_F(LeagueWalkTest, PushesReachThePanelAtOnceAndTheOpenWindowAfterTheLastDrag) {
  long long pushedAt = 0;
  long long releasedAt = 0;
  long long reboundAt = 0;
  long long placedAt = 0;
  long long heldFrom = 0;
  bool boxInFight = true;
  bool reboundWhileHeld = false;
  std::int64_t prevLeagueAtLogin = 0;
  std::int64_t prevLeagueAfterQuest = 0;
  int mostBoxes = 0;
  engine::Vector2 grip;
  std::vector<Walk::Step> steps = {
      // A player past the tutorial has screen 4's switch; its online list turns the hub online.
      {"league online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); },
       "", [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
      {"league tab", ClickableAt(kRaidTab), kRaidTab, nullptr, ""},
      {"league online list", ClickableAt(kRaidSwitch), kRaidSwitch, nullptr, ""},
      // Second behind the script's 980, up from the place 4 of the day before.
      {"league login", [] { return Shown(kLeagueWalkPanel) && ShownPlace() == 2; }, "",
       [&] { prevLeagueAtLogin = PlayerState::GetPrevLeagueId(); }, kLeagueWalkPanel},
      {"league push", [] { return true; }, "",
       [&] {
         pushedAt = engine::Time::frameCount();
         ServerLine("league player * 1200 prev 4");
         ServerLine("league push");
       },
       ""},
      {"league first place", [] { return ShownPlace() == 1; }, "",
       [&] { placedAt = engine::Time::frameCount(); }, kLeagueWalkPanel},
      {"league window", ClickableAt(kPanelPlace), kPanelPlace, nullptr, ""},
      {"league window shown", [] { return OpenWindow() && OpenWindow()->CurrentList(); }, "",
       nullptr, kWindow},
      // The finger goes down on the list and moves it a little; the push comes while it holds.
      {"league grip", ShownAt(kList), "",
       [&] {
         ASSERT_TRUE(engine::PointerSimulator::ScreenPointOf(engine::GameObject::Find(kList), grip));
         engine::InputDriver::SetMousePosition(grip.x, grip.y);
         engine::InputDriver::SetMouseButton(0, true);
       },
       ""},
      {"league drag", [] { return true; }, "",
       [&] { engine::InputDriver::SetMousePosition(grip.x, grip.y + 30.0f); }, ""},
      {"league dragged", [] { return true; }, "",
       [&] {
         engine::InputDriver::SetMousePosition(grip.x, grip.y + 60.0f);
         ServerLine("league player * 500 prev 4");
         ServerLine("league push");
       },
       ""},
      {"league pushed while held", [] { return ListBehind(); }, "",
       [&] { heldFrom = walkFrames_; }, ""},
      // Six seconds of game time held still on the list: the window keeps the league it shows.
      {"league held",
       [&] {
         reboundWhileHeld = reboundWhileHeld || !ListBehind();
         return walkFrames_ >= heldFrom + 6 * 60;
       },
       "", nullptr, "", true},
  };
  std::vector<Walk::Step> rest = {
      {"league release", [] { return true; }, "",
       [&] {
         engine::InputDriver::SetMouseButton(0, false);
         releasedAt = engine::Time::frameCount();
       },
       ""},
      {"league rebound", [] { return !ListBehind(); }, "",
       [&] { reboundAt = engine::Time::frameCount(); }, kWindow},
      // The own row's arrow tells what its place change means, in a hint over the row.
      {"league hint", [] { return static_cast<bool>(PlaceChangeArrow(1)); }, "",
       [&] {
         ASSERT_TRUE(engine::PointerSimulator::ScreenPointOf(PlaceChangeArrow(1)->gameObject(), grip));
         engine::InputDriver::SetMousePosition(grip.x, grip.y);
         engine::InputDriver::SetMouseButton(0, true);
       },
       ""},
      {"league hint pressed", [] { return true; }, "",
       [] { engine::InputDriver::SetMouseButton(0, false); }, ""},
      {"league hint shown",
       [] {
         const auto window = OpenWindow();
         const auto hint = window && window->CurrentList() ? window->CurrentList()->ShownHint() : nullptr;
         return hint && hint->gameObject()->activeInHierarchy();
       },
       "",
       [] {
         const auto hint = OpenWindow()->CurrentList()->ShownHint();
         EXPECT_EQ(hint->body->get_Alias(), OpenWindow()->CurrentList()->LastHint());
         riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/league_hint.png");
       },
       ""},
      {"league previous", ClickableAt(kPrevTab), kPrevTab, nullptr, ""},
      {"league previous shown",
       [] {
         return OpenWindow() && OpenWindow()->ShowsPrevious() && !OpenWindow()->RequestPending();
       },
       "",
       [] {
         riposte::testing::ExpectFrameLooksLikeGolden(
             "tests/app/golden/league_window_previous.png");
       },
       kWindow},
      {"league current again", ClickableAt(kCurrentTab), kCurrentTab, nullptr, ""},
      {"league previous again", ClickableAt(kPrevTab), kPrevTab, nullptr, ""},
      {"league previous again shown", [] { return OpenWindow() && OpenWindow()->ShowsPrevious(); },
       "", nullptr, ""},
      {"league close", ClickableAt(kClose), kClose, nullptr, ""},
      {"league closed", [] { return !Shown(kWindow); }, "", nullptr, ""},
      // Window 30: a completed quest forced with too few gems is refused (10004) in one box.
      {"quests open", [] { return HoldsQuest(23); }, "", [] { WindowHelpers::ShowDailyQuests(); },
       ""},
      {"quests shown", ShownAt(kQuests), "",
       [] {
         const auto server = OnlineRun::InProcessServer();
         const std::string user = GameData::Instance().GetUserId().value_or("");
         server->players().Of(user)->gems = 0;
         ASSERT_FALSE(server->Execute("quest " + user + " 23 3"));
       },
       ""},
      {"quests force", ClickableAt(kForce), kForce,
       [&] { prevLeagueAfterQuest = PlayerState::GetPrevLeagueId(); }, ""},
      {"quests refused",
       [&] {
         mostBoxes = std::max(mostBoxes, OpenBoxes());
         return static_cast<bool>(Shown(kRefusal));
       },
       "", nullptr, kRefusal},
      {"quests refused closed", ClickableAt(kRefusalClose), kRefusalClose,
       [] {
         const std::string user = GameData::Instance().GetUserId().value_or("");
         OnlineRun::InProcessServer()->players().Of(user)->gems = 100;
       },
       ""},
      // With the gems the same button renews it (no completed quest is left for the raid's result).
      {"quests force again", [] { return !Shown(kRefusal) && ClickableAt(kForce)(); }, kForce,
       nullptr, ""},
      {"quests forced", [] { return !HoldsQuest(23); }, "", nullptr, ""},
      {"quests close",
       [&] {
         mostBoxes = std::max(mostBoxes, OpenBoxes());
         return !Shown(kRefusal) && ClickableAt(kQuestsClose)();
       },
       kQuestsClose, nullptr, ""},
      {"quests closed", [] { return !Shown(kQuests); }, "", nullptr, ""},
      // A raid round; the season starts while it is fought.
      {"season boss", ClickableAt(kRaidOgre), kRaidOgre, nullptr, ""},
      {"season offer", ClickableAt(kRaidOfferFight), kRaidOfferFight, nullptr, ""},
      {"season battle", ClickableAt(kRaidBattleFight), kRaidBattleFight, nullptr, ""},
      {"season round", ClickableAt(kLeagueWalkRoundFight), kLeagueWalkRoundFight, nullptr, ""},
      {"season start in the fight",
       [] { return ScreenManager::Instance().GetCurrentScreen() == 5; }, "",
       [] { ServerLine("season start gain 5"); }, ""},
      {"season start waits", ShownAt(kLeagueWalkDamagePage), "",
       [&] {
         boxInFight =
             static_cast<bool>(Shown(kLeagueWalkBox)) || NoticeQueue::Instance().Waiting().empty();
       },
       ""},
      {"season continue", ClickableAt(kDamageContinue), kDamageContinue, nullptr, ""},
      // The round completed the renewed quest: its reward page comes before the battle screen.
      {"season quest reward", ClickableAt(kQuestsPageNext), kQuestsPageNext, nullptr, ""},
      {"season quest rewards done", [] { return !Shown(kQuestsPage); }, "", nullptr, ""},
      {"season start shown", ShownAt(kLeagueWalkBox), "", nullptr, kLeagueWalkBox},
      {"season start closed", ClickableAt(kBoxClose), kBoxClose, nullptr, ""},
      {"season back", [] { return Shown(kRaidBattle) && !Shown(kLeagueWalkBox); }, "", nullptr, ""},
  };
  for (auto& step : rest) steps.push_back(std::move(step));
  Walk walk(std::move(steps));
  int requests = 0;
  bool blockerAtEnd = true;
  bool layersAtEnd = true;
  std::size_t noticesAtEnd = 1;
  // The end state and the league requests are read at the watch's end after the last step.
  FollowWalk(walk, "league walk", [&] {
    if (walk.Stuck().empty() && OnlineRun::InProcessServer()) {
      requests = LeagueRequests();
      blockerAtEnd = ScreenManager::Instance().BlockerShown();
      layersAtEnd = testing::AnyInputLayerBlocked();
      noticesAtEnd = NoticeQueue::Instance().Pending().size() + NoticeQueue::Instance().Waiting().size();
    }
  }, kWatchSeconds);
  RunnerOptions options;
  options.online = true;
  options.nickname = "Leaguer_1";
  // The shipped league with the shipped raid bosses.
  const std::string script = (tempDir() / "league_raid.txt").string();
  {
    std::ofstream out(script);
    for (const char* name : {"league.txt", "raid_bosses.txt"}) {
      out << riposte::testing::ReadSourceFile(std::string("server/scripts/") + name) << "\n";
    }
  }
  options.server_script = script;
  options.max_frames = 9000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  EXPECT_LE(placedAt - pushedAt, 10) << "the panel's place moves with the push, without a hub refresh";
  EXPECT_FALSE(reboundWhileHeld) << "no rebind while the finger holds the list";
  const double seconds = static_cast<double>(reboundAt - releasedAt) / 60.0;
  EXPECT_GE(seconds, 5.0) << "the push waits five seconds after the last drag";
  EXPECT_LT(seconds, 5.2);
  EXPECT_EQ(requests, 1) << "the previous league is asked for once";
  EXPECT_EQ(prevLeagueAtLogin, kPrevLeague) << "the script's previous league reaches the player";
  EXPECT_EQ(prevLeagueAfterQuest, kPrevLeague) << "a later record of the player keeps it";
  EXPECT_EQ(mostBoxes, 1) << "the refusal shows one box";
  EXPECT_FALSE(boxInFight) << "the season start waits in the queue while the round is fought";
  EXPECT_FALSE(blockerAtEnd);
  EXPECT_FALSE(layersAtEnd);
  EXPECT_EQ(noticesAtEnd, 0u);
  for (const auto& [name, tree] : walk.Trees()) testing::ExpectWalkGolden("league_walk_", FileName(name), tree);
}

}  // namespace
}  // namespace riposte::app
