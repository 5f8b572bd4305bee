// A clan join whose answer is lost (dropped, later than its time-out, its connection closed
// with the reconnect's first handshake unanswered) or cannot be read, walked in the runner
// against the in-process server's injected faults, added as the join is pressed: the server
// took it, so within the time-out the player is in the clan once and the own clan window shows
// it, never a refusal nor a retry; the request went once. A join the server refused (the clan full)
// with its answer dropped ends within the time-out in a box that says it was not taken; once the
// clan has room again the player's second press joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/clans/clan_manager.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "server/game_server.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::Shown;
using testing::Walk;

constexpr const char* kClanFaultWalkClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
constexpr const char* kRow =
    "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)/Clans/Content/ClanRow(Clone)";
constexpr const char* kJoin = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/CardPage/Join";
constexpr const char* kMembersTab = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/MembersTab";
constexpr const char* kWindows = "UiRoot/WindowLayer/Windows";
constexpr const char* kBoxButton = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton";
constexpr const char* kNotJoined = "You have not joined the clan";
constexpr int kWolves = 1;

// Times the player is listed in the own clan's members.
int SelfInOwnClan() {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return 0;
  const auto& members = clans->OwnClan()->get_members();
  return static_cast<int>(std::count_if(members.begin(), members.end(), [](const auto& m) {
    return m && m->get_player_id() == PlayerState::GetPlayerId();
  }));
}

struct Fault {
  const char* what;
  const char* clauses;  // added to the server as the join is pressed
  bool taken = true;    // false: the clan is full as the join comes, and has room after the box
};

void Server(const std::string& line) {
  if (auto failed = OnlineRun::InProcessServer()->Execute(line)) ADD_FAILURE() << line << ": " << failed->Text();
}

// The Wolves filled to their level's capacity by players of the script's own.
void FillTheWolves() {
  // Level 2 holds 20 members; the script gives them 4.
  for (int i = 0; i < 16; ++i) {
    const std::string user = "wolf-filler-" + std::to_string(i);
    Server("player " + user + " Filler_" + std::to_string(i) + " dan 1");
    Server("clan member " + std::to_string(kWolves) + ' ' + user);
  }
}

class ClanFaultWalkTest : public testing::RunnerWalkTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ClanFaultWalkTest, AJoinWithoutAReadableAnswerEndsWithinItsTimeOutInTheClanOnce) {
  const std::string script = (tempDir() / "clan_fault.txt").string();
  std::ofstream(script) << riposte::testing::ReadSourceFile("server/scripts/clan_window.txt") << "\n";
  long long sentAt = -1, toldAt = -1;
  bool noAnswerBox = false;
  std::string faultError;
  const auto inClan = [] {
    return PlayerState::GetClanId() > 0 && SelfInOwnClan() == 1 && Clickable(kMembersTab) && !Shown(kJoin);
  };
  const bool taken = GetParam().taken;
  std::string windows;
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "", nullptr, ""},
      {"clan button", ClickableAt(kClanFaultWalkClanButton), kClanFaultWalkClanButton, nullptr, ""},
      {"open the clan", ClickableAt(kRow), kRow, nullptr, ""},
      {"join", ClickableAt(kJoin), kJoin,
       [&] {
         if (!taken) FillTheWolves();
         if (auto failed = OnlineRun::InProcessServer()->AddFaults(GetParam().clauses)) faultError = failed->message;
       },
       ""},
  };
  if (!taken) {
    // Not in the clan, and told so with a way to try again; the clan then makes room.
    steps.push_back({"told not joined",
                     [&] {
                       return windows.find(kNotJoined) != std::string::npos && Clickable(kBoxButton) &&
                              PlayerState::GetClanId() == 0;
                     },
                     kBoxButton,
                     [&] {
                       toldAt = engine::Time::frameCount();
                       Server("clan leave wolf-filler-0");
                     },
                     ""});
    steps.push_back({"try again", [] { return Clickable(kJoin) && !Shown(kBoxButton); }, kJoin, nullptr, ""});
  }
  // The own clan window says so: its members tab, the player among the members once.
  steps.push_back({"in the clan", inClan, "",
                   [&] {
                     if (taken) toldAt = engine::Time::frameCount();
                   },
                   ""});
  steps.push_back({"way out", [] { return Clickable(kMembersTab); }, kMembersTab, nullptr, ""});
  Walk walk(std::move(steps));
  std::vector<std::string> joins;
  // The joins are counted through the watch after the last step, when a retry or a late answer
  // would have come.
  FollowWalk(walk, "clan fault walk", [&] {
    if (const auto open = engine::GameObject::Find(kWindows)) {
      windows = engine::HierarchyDump::DescribeTree(*open);
      if (windows.find("No answer") != std::string::npos) noAnswerBox = true;
    }
    if (OnlineRun::InProcessServer()) {
      joins = testing::ServerRequestsWith("JoinClan");
      if (sentAt < 0 && !joins.empty()) sentAt = engine::Time::frameCount();
    }
  }, kWatchSeconds);
  RunnerOptions options;
  options.online = true;
  options.nickname = "Raider_1";
  options.server_script = script;
  options.max_frames = 4000;
  RunOnWalkClock(std::move(options));
  ASSERT_EQ(faultError, "");
  ASSERT_EQ(walk.Stuck(), "") << windows.substr(0, 6000);
  if (taken) EXPECT_FALSE(noAnswerBox) << "the join was taken: no box asks to try again";
  ASSERT_GE(sentAt, 0);
  // The session's time-out is 10 s of game time, 600 frames; the re-read follows in a few more.
  EXPECT_LE(toldAt - sentAt, 600 + 60) << "told " << toldAt << ", sent " << sentAt;
  // A join the server took went once; one it refused, once more by the player's hand.
  EXPECT_EQ(joins.size(), taken ? 1u : 2u) << testing::Lines(joins);
  if (const auto clans = ClanManager::Current(); clans && clans->OwnClan()) {
    EXPECT_EQ(clans->OwnClan()->get_clan_id(), kWolves);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ClanFaultWalkTest,
    ::testing::Values(Fault{"dropped", "drop on JoinClan times 1"}, Fault{"late", "delay 15000 on JoinClan times 1"},
                      Fault{"unreadable", "corrupt on JoinClan times 1"},
                      Fault{"silent_handshake", "close-after 0 on JoinClan times 1; silent-handshake times 1"},
                      Fault{"refused_and_dropped", "drop on JoinClan times 1", false}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace riposte::app
