// A raid battle walked in the runner against the in-process game server, whose clock moves with
// the frames: a player online opens screen 4's online list, picks the ogre, waits in window 23
// until the battle starts, fights a round (both sides under the AI) while a scripted player's
// round lowers the shared boss, reads the damage page, is back on the battle screen with the new
// health and a cool-down, skips the cool-down for gems in window 29 and fights again; the battle
// then ends by time, or by a scripted player's kill, and the player leaves. Each step waits for
// what it needs on screen, bounded by the run's frames; the screens' trees and the server's raid
// requests read as their golden texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_services.h"
#include "foundation/random/random_utils.h"
#include "online/connecting_overlay.h"
#include "online/online_notifier.h"
#include "online/quests/daily_quest_service.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_boss_panel.h"
#include "online/raids/raid_client.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/raid_walk_paths.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::ShownAt;
using testing::Shown;
using testing::Walk;

constexpr const char* kTab = testing::kRaidTab;
constexpr const char* kSwitch = testing::kRaidSwitch;
constexpr const char* kOgre = testing::kRaidOgre;
constexpr const char* kOfferFight = testing::kRaidOfferFight;
constexpr const char* kMatcher = "UiRoot/WindowLayer/Windows/RaidMatcherWindow(Clone)";
constexpr const char* kBattle = testing::kRaidBattle;
constexpr const char* kBattleFight = testing::kRaidBattleFight;
constexpr const char* kBattleExit = testing::kRaidBattleExit;
constexpr const char* kRoundWindow = testing::kRaidRoundWindow;
constexpr const char* kRoundFight = testing::kRaidRoundFight;
constexpr const char* kRoundSkip = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/SecondButton";
constexpr const char* kDamagePage = "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)";
constexpr const char* kWindows = "UiRoot/WindowLayer/Windows/";
constexpr const char* kRaidWalkDamageContinue =
    "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)/Panel/Button";

// Whether the daily quests the client holds include the quest.
bool HoldsQuest(std::int32_t id) {
  const auto service = OnlineServices::Current().Quests();
  if (!service || !service->Quests()) return false;
  for (const auto& quest : service->Quests()->get_quests()) {
    if (quest && quest->get_id() == id) return true;
  }
  return false;
}

using testing::ClickableAt;
using testing::FileName;
using testing::Lines;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

class RaidWalkTest : public testing::RunnerWalkTest {
 protected:
  // The first steps of both walks: online, screen 4's online list, the ogre, window 23, the
  // battle screen once the battle started.
  static std::vector<Walk::Step> ToTheBattle(int players) {
    return {
        {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
         // A player past the tutorial has screen 4's switch.
         [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
        {"tab", ClickableAt(kTab), kTab, nullptr, ""},
        {"online list", ClickableAt(kSwitch), kSwitch, nullptr, ""},
        {"boss", ClickableAt(kOgre), kOgre, nullptr, ""},
        {"offer", ClickableAt(kOfferFight), kOfferFight, nullptr, ""},
        {"matcher", ShownAt(kMatcher), "", nullptr, kMatcher},
        // Once the players' names came, however late the server answers.
        {"battle start", [players] {
           const auto screen = RaidBattleScreen::Current();
           return Shown(kBattle) && screen && screen->PlayerList() && screen->PlayerList()->Count() == players;
         },
         "", nullptr, kBattle},
    };
  }
  // A round from the battle screen's fight button to the battle screen again.
  static std::vector<Walk::Step> Round(const std::string& name, const std::string& startButton, bool dumpWindow) {
    return {
        {name + " window", ClickableAt(kBattleFight), kBattleFight, nullptr, ""},
        {name + " window shown", ShownAt(kRoundWindow), "", nullptr,
         dumpWindow ? kRoundWindow : ""},
        {name + " start", ClickableAt(startButton), startButton, nullptr, ""},
        {name + " damage page", ShownAt(kDamagePage), "", nullptr, kDamagePage},
        {name + " continue", ClickableAt(kRaidWalkDamageContinue), kRaidWalkDamageContinue, nullptr,
         ""},
        {name + " back", ClickableAt(kBattleFight), "", nullptr, kBattle},
    };
  }

  // The dialog the battle's end brings, read with the battle screen under it, then closed.
  static std::vector<Walk::Step> EndDialog(const std::string& how, const std::string& window) {
    const std::string dialog = kWindows + window;
    const std::string close = dialog + "/FirstButton";
    return {
        {"end dialog by " + how, ShownAt(dialog), "", nullptr, dialog},
        // The health bar's fall has run out: how far it ran moves with the frame the answer landed on.
        {"ended by " + how,
         [] {
           const auto panel = engine::GameObject::Find(std::string(kBattle) + "/BossPanel");
           const auto boss = panel ? panel->GetComponent<RaidBossPanel>() : engine::Ref<RaidBossPanel>();
           return boss && !boss->BarMoving();
         },
         "", nullptr, kBattle},
        {"end dialog by " + how + " closed", ClickableAt(close), close, nullptr, ""},
    };
  }

  // Runs the walk; its output, the server's raid requests, and whether the walk got through. A walk
  // that counts requests a retry or a late answer would add watches the time they would come in.
  std::string RunWalk(Walk& walk, RunnerOptions options, std::vector<std::string>& raidRequests,
                      int watchSeconds = 0) {
    FollowWalk(walk, "raid walk", [&] {
      // The requests while the server still runs.
      if (auto* server = OnlineRun::InProcessServer()) {
        raidRequests.clear();
        for (const std::string& line : server->request_log()) {
          if (line.find("Raid") != std::string::npos) raidRequests.push_back(line);
        }
      }
    }, watchSeconds);
    options.online = true;
    options.nickname = "Raider_1";
    return RunOnWalkClock(std::move(options));
  }

  static void ExpectGolden(const std::string& name, const std::string& text) {
    testing::ExpectWalkGolden("raid_walk_", name, testing::WithoutTimeLeft(text));
  }
};

TEST_F(RaidWalkTest, ABattleFoughtTwiceWithASkipForGemsThenEndedByTimeAndLeft) {
  std::vector<Walk::Step> steps = ToTheBattle(3);
  for (auto& step : Round("first round", kRoundFight, false)) steps.push_back(std::move(step));
  for (auto& step : Round("second round", kRoundSkip, true)) steps.push_back(std::move(step));
  // The battle's hour goes by at once on the server.
  // The exit shows once the battle is over: the end's dialog tells it.
  steps.push_back({"the hour gone", [] { return true; }, "",
                   [] { OnlineRun::InProcessServer()->AdvanceClock(3600000); }, ""});
  for (auto& step : EndDialog("time", "OnlineDialogWindow(Clone)")) steps.push_back(std::move(step));
  steps.push_back({"leave", ClickableAt(kBattleExit), kBattleExit, nullptr, ""});
  steps.push_back({"left", [] { return !Shown(kBattle); }, "", nullptr, ""});
  Walk walk(std::move(steps));
  RunnerOptions options;
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/raid_bosses.txt").string();
  options.max_frames = 12000;
  std::vector<std::string> requests;
  const std::string text = RunWalk(walk, std::move(options), requests);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  for (const auto& [name, tree] : walk.Trees()) ExpectGolden(FileName(name), tree);
  ExpectGolden("requests_by_time", Lines(requests));
}

// The round's report whose answer is lost (dropped, later than its time-out, or unreadable) never freezes
// the fight screen: within the time-out the player reads that the result may still count, with
// the one way out, which leads back to the battle; the request went once, and a late answer
// changes nothing.
class RaidLostAnswerWalkTest : public RaidWalkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaidLostAnswerWalkTest, ALostRoundAnswerEndsWithinItsTimeOutWithAMessageAndAWayOut) {
  {
    const char* fault = GetParam();
    const std::string script = (tempDir() / "lost_round.txt").string();
    std::ofstream(script) << "raid wait 1000\nraid participant 11 Brute\n" << fault << "\n";
    std::vector<Walk::Step> steps = ToTheBattle(2);
    long long sentAt = -1, toldAt = -1;
    int boxes = 0;
    const std::string box = std::string(kWindows) + "DialogWindow(Clone)";
    const auto told = [box] {
      const auto shown = Shown(box);
      return shown && Clickable(box + "/FirstButton") &&
             engine::HierarchyDump::DescribeTree(*shown).find("No answer") != std::string::npos;
    };
    steps.push_back({"round window", ClickableAt(kBattleFight), kBattleFight, nullptr, ""});
    steps.push_back({"round start", ClickableAt(kRoundFight), kRoundFight, nullptr, ""});
    steps.push_back({"no answer", told, "",
                     [&] {
                       toldAt = engine::Time::frameCount();
                       ++boxes;
                     },
                     box});
    steps.push_back({"way out", told, box + "/FirstButton", nullptr, ""});
    steps.push_back({"back at the battle", [box] { return !Shown(box) && Clickable(kBattleFight); }, "", nullptr, ""});
    Walk walk(std::move(steps));
    RunnerOptions options;
    options.server_script = script;
    options.max_frames = 9000;
    std::vector<std::string> requests;
    // The frame the report went: the server answered (or dropped) it then.
    const auto watch = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2, "round sent", [&] {
      if (sentAt < 0 && !testing::ServerRequestsWith("FinishRaidRound").empty()) sentAt = engine::Time::frameCount();
    });
    const std::string text = RunWalk(walk, std::move(options), requests, kWatchSeconds);
    engine::FramePhases::Remove(watch);
    ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
    EXPECT_EQ(boxes, 1);
    ExpectGolden("no_answer", walk.Trees().at("no answer"));
    ASSERT_GE(sentAt, 0);
    // The session's time-out is 10 s of game time, 600 frames; the box follows in a few more.
    EXPECT_LE(toldAt - sentAt, 600 + 60) << "told " << toldAt << ", sent " << sentAt;
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "FinishRaidRound 0"), 1) << Lines(requests);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, RaidLostAnswerWalkTest,
                         ::testing::Values("fault drop on FinishRaidRound times 1",
                                           "fault delay 15000 on FinishRaidRound times 1",
                                           "fault corrupt on FinishRaidRound times 1"));

TEST_F(RaidWalkTest, ABattleWhoseBossAScriptedPlayerKillsEndsForAllAndIsLeft) {
  const std::string script = (tempDir() / "kill.txt").string();
  std::ofstream(script) << "raid wait 1000\nraid participant 11 Brute\nraid round 11 Brute 10000 6000\n";
  std::vector<Walk::Step> steps = ToTheBattle(2);
  steps.push_back({"killed", [] {
                     const auto& battle = RaidClient::Instance().Battle();
                     return battle && battle->get_boss() && battle->get_boss()->get_cur_hp() == 0;
                   },
                   "", nullptr, ""});
  for (auto& step : EndDialog("kill", "DialogWindow(Clone)")) steps.push_back(std::move(step));
  steps.push_back({"leave after the kill", ClickableAt(kBattleExit), kBattleExit, nullptr, ""});
  steps.push_back({"left after the kill", [] { return !Shown(kBattle); }, "", nullptr, ""});
  Walk walk(std::move(steps));
  RunnerOptions options;
  options.server_script = script;
  options.max_frames = 4000;
  std::vector<std::string> requests;
  const std::string text = RunWalk(walk, std::move(options), requests);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  for (const char* name : {"end dialog by kill", "ended by kill"}) {
    ASSERT_EQ(walk.Trees().count(name), 1u) << name;
    ExpectGolden(FileName(name), walk.Trees().at(name));
  }
  ExpectGolden("requests_by_kill", Lines(requests));
}

// The daily quests on the way to a raid: window 30 opened as its button would, a free renewal
// through its message box, a scripted completion and its forced renewal, then a second
// completion before a round whose result shows both completed quests' rewards, one per press.
TEST_F(RaidWalkTest, DailyQuestsRenewedAndForcedThenARoundShowsTheCompletedQuestsRewards) {
  const std::string quests = std::string(kWindows) + "DailyQuestWindow(Clone)";
  const std::string first = quests + "/Slot0/DailyQuestView(Clone)";
  const std::string renew = first + "/Active/RenewButton";
  const std::string yes = std::string(kWindows) + "DialogWindow(Clone)/FirstButton";
  const std::string force = quests + "/Slot2/DailyQuestView(Clone)/Completed/ForceRenewButton";
  const std::string close = quests + "/FirstButton";
  const std::string page = "FightScreenRoot/ResultPanelC(Clone)/DailyQuestsPage(Clone)";
  const std::string next = page + "/Panel/Button";
  const auto progress = [](std::int32_t id, int amount) {
    const std::string user = GameData::Instance().GetUserId().value_or("");
    ASSERT_FALSE(OnlineRun::InProcessServer()->Execute("quest " + user + " " + std::to_string(id) + " " +
                                                       std::to_string(amount)));
  };
  std::vector<Walk::Step> steps = {
      {"quests online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && HoldsQuest(21); }, "",
       [] {
         GameData::Profile()->SetRaidListSwitch(true);
         WindowHelpers::ShowDailyQuests();
       },
       ""},
      {"quests window", ShownAt(quests), "", nullptr, quests},
      // Each quest's rewards as icons with their counts.
      {"quests window picture", [] { return true; }, "",
       [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/raid_walk_quests_window.png"); }, ""},
      {"quests renew", ClickableAt(renew), renew, nullptr, ""},
      {"quests renew box", ClickableAt(yes), yes, nullptr, ""},
      {"quests renewed", [] { return HoldsQuest(24) && !HoldsQuest(21); }, "", nullptr, quests},
      {"quests completed", [] { return true; }, "", [progress] { progress(23, 3); }, ""},
      {"quests force", ClickableAt(force), force, nullptr, ""},
      {"quests forced", [] { return !HoldsQuest(23); }, "", nullptr, quests},
      {"quests closed", ClickableAt(close), close, [progress] { progress(24, 2); }, ""},
  };
  std::vector<Walk::Step> battle = ToTheBattle(3);
  for (std::size_t i = 1; i < battle.size(); ++i) steps.push_back(std::move(battle[i]));
  std::vector<Walk::Step> round = Round("quest round", kRoundFight, false);
  round.pop_back();
  for (auto& step : round) steps.push_back(std::move(step));
  steps.push_back({"quests first reward", ShownAt(page), "", nullptr, page});
  steps.push_back({"quests next reward", ClickableAt(next), next, nullptr, page});
  steps.push_back({"quests rewards done", ClickableAt(next), next, nullptr, ""});
  steps.push_back({"quests back", ClickableAt(kBattleFight), "", nullptr, ""});
  // Read while the run's services live: they go with the run.
  bool completed = true;
  steps.push_back({"quests none completed", [] { return true; }, "",
                   [&completed] { completed = OnlineServices::Current().Quests()->HasCompletedQuests(); }, ""});
  Walk walk(std::move(steps));
  RunnerOptions options;
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/raid_bosses.txt").string();
  options.max_frames = 12000;
  std::vector<std::string> requests;
  const std::string text = RunWalk(walk, std::move(options), requests);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  for (const auto& [name, tree] : walk.Trees()) {
    if (name.rfind("quests", 0) == 0) ExpectGolden(FileName(name), tree);
  }
  EXPECT_FALSE(completed);
}

// A daily quest renewal whose answer is lost (dropped, later than its time-out, its connection
// closed with the reconnect's first handshake unanswered) or cannot be read, free from its
// message box or forced for gems: within the time-out one box tells that it may still have been made, never a refusal; its button closes it, the window shows the
// server's list and closes; the request went once.
struct QuestFault {
  const char* what;
  const char* clauses;  // added to the server as the renewal is pressed
  bool forced;
};

class QuestLostAnswerWalkTest : public RaidWalkTest, public ::testing::WithParamInterface<QuestFault> {};

TEST_P(QuestLostAnswerWalkTest, ARenewalWithoutAReadableAnswerEndsWithinItsTimeOutWithAMessageAndAWayOut) {
  const QuestFault& fault = GetParam();
  const std::string quests = std::string(kWindows) + "DailyQuestWindow(Clone)";
  const std::string renew = quests + "/Slot0/DailyQuestView(Clone)/Active/RenewButton";
  const std::string force = quests + "/Slot2/DailyQuestView(Clone)/Completed/ForceRenewButton";
  const std::string box = std::string(kWindows) + "DialogWindow(Clone)";
  const std::string close = quests + "/FirstButton";
  const char* command = fault.forced ? "ForceRenewDailyQuest" : "RenewDailyQuest";
  const auto told = [box] {
    const auto shown = Shown(box);
    return shown && Clickable(box + "/FirstButton") &&
           engine::HierarchyDump::DescribeTree(*shown).find("No answer") != std::string::npos;
  };
  std::string faultError;
  const auto addFault = [&] {
    if (auto failed = OnlineRun::InProcessServer()->AddFaults(fault.clauses)) faultError = failed->message;
  };
  long long sentAt = -1, toldAt = -1;
  int boxes = 0;
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && HoldsQuest(21); }, "",
       [] { WindowHelpers::ShowDailyQuests(); }, ""},
      {"quests window", ShownAt(quests), "", nullptr, ""},
  };
  if (fault.forced) {
    const auto progress = [] {
      const std::string user = GameData::Instance().GetUserId().value_or("");
      ASSERT_FALSE(OnlineRun::InProcessServer()->Execute("quest " + user + " 23 3"));
    };
    steps.push_back({"completed", [] { return true; }, "", progress, ""});
    steps.push_back({"force", ClickableAt(force), force, addFault, ""});
  } else {
    const std::string yes = box + "/FirstButton";
    steps.push_back({"renew", ClickableAt(renew), renew, nullptr, ""});
    steps.push_back({"renew box", ClickableAt(yes), yes, addFault, ""});
  }
  steps.push_back({"no answer", told, "",
                   [&] {
                     toldAt = engine::Time::frameCount();
                     const auto open = engine::GameObject::Find("UiRoot/WindowLayer/Windows");
                     for (int i = 0; open && i < open->transform()->childCount(); ++i) {
                       if (open->transform()->GetChild(i)->gameObject()->name() == "DialogWindow(Clone)") ++boxes;
                     }
                   },
                   ""});
  // A connection that ended is connected again first: its overlay lies over the box till then.
  const auto pressable = [told] {
    const auto overlay = ConnectingOverlay::Existing();
    return told() && !(overlay && overlay->IsShown());
  };
  steps.push_back({"closed", pressable, box + "/FirstButton", nullptr, ""});
  // The server took it: its list, read again, is shown; the window closes.
  steps.push_back({"the server's list",
                   [&] {
                     return !Shown(box) && Clickable(close) && (fault.forced ? !HoldsQuest(23) : !HoldsQuest(21));
                   },
                   close, nullptr, ""});
  steps.push_back({"way out", [quests] { return !Shown(quests); }, "", nullptr, ""});
  Walk walk(std::move(steps));
  RunnerOptions options;
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/raid_bosses.txt").string();
  options.max_frames = 4000;
  std::vector<std::string> requests;
  std::vector<std::string> renewals;
  const auto watch = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2, "renewal sent", [&] {
    if (!OnlineRun::InProcessServer()) return;
    renewals = testing::ServerRequestsWith(command);
    if (sentAt < 0 && !renewals.empty()) sentAt = engine::Time::frameCount();
  });
  const std::string text = RunWalk(walk, std::move(options), requests, kWatchSeconds);
  engine::FramePhases::Remove(watch);
  ASSERT_EQ(faultError, "");
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  EXPECT_EQ(boxes, 1);
  ASSERT_GE(sentAt, 0);
  // The session's time-out is 10 s of game time, 600 frames; the box follows in a few more.
  EXPECT_LE(toldAt - sentAt, 600 + 60) << "told " << toldAt << ", sent " << sentAt;
  EXPECT_EQ(renewals.size(), 1u) << Lines(renewals);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, QuestLostAnswerWalkTest,
    ::testing::Values(QuestFault{"free_dropped", "drop on RenewDailyQuest times 1", false},
                      QuestFault{"free_late", "delay 15000 on RenewDailyQuest times 1", false},
                      QuestFault{"free_unreadable", "corrupt on RenewDailyQuest times 1", false},
                      QuestFault{"free_silent_handshake",
                                 "close-after 0 on RenewDailyQuest times 1; silent-handshake times 1", false},
                      QuestFault{"forced_dropped", "drop on ForceRenewDailyQuest times 1", true},
                      QuestFault{"forced_unreadable", "corrupt on ForceRenewDailyQuest times 1", true},
                      QuestFault{"forced_silent_handshake",
                                 "close-after 0 on ForceRenewDailyQuest times 1; silent-handshake times 1", true}),
    [](const ::testing::TestParamInfo<QuestFault>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace riposte::app
