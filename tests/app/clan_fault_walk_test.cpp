// A clan join whose answer is lost (dropped, later than its time-out) or cannot be read, walked
// in the runner against the in-process server's injected faults: within the time-out the player
// reads that the request may still have been taken, never a refusal, in one box whose button
// closes it and leaves the clan window to close or try again; the request went once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_notifier.h"
#include "platform/engine/frame_phases.h"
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

constexpr const char* kClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
constexpr const char* kRow =
    "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)/Clans/Content/ClanRow(Clone)";
constexpr const char* kJoin = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/CardPage/Join";
constexpr const char* kBox = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";

class ClanFaultWalkTest : public testing::RunnerWalkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClanFaultWalkTest, AJoinWithoutAReadableAnswerEndsWithinItsTimeOutWithAMessageAndAWayOut) {
  const std::string script = (tempDir() / "clan_fault.txt").string();
  std::ofstream(script) << riposte::testing::ReadSourceFile("server/scripts/clan_window.txt") << "\n"
                        << GetParam() << "\n";
  long long sentAt = -1, toldAt = -1;
  int boxes = 0;
  const auto told = [] {
    const auto shown = Shown(kBox);
    return shown && Clickable(std::string(kBox) + "/FirstButton") &&
           engine::HierarchyDump::DescribeTree(*shown).find("No answer") != std::string::npos;
  };
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "", nullptr, ""},
      {"clan button", ClickableAt(kClanButton), kClanButton, nullptr, ""},
      {"open the clan", ClickableAt(kRow), kRow, nullptr, ""},
      {"join", ClickableAt(kJoin), kJoin, nullptr, ""},
      {"no answer", told, "",
       [&] {
         toldAt = engine::Time::frameCount();
         // The boxes open at once: one, however the answer went astray.
         const auto open = engine::GameObject::Find("UiRoot/WindowLayer/Windows");
         for (int i = 0; open && i < open->transform()->childCount(); ++i) {
           if (open->transform()->GetChild(i)->gameObject()->name() == "DialogWindow(Clone)") ++boxes;
         }
       },
       ""},
      {"closed", told, std::string(kBox) + "/FirstButton", nullptr, ""},
      // The clan window stays, to close or to join again.
      {"way out", [] { return !Shown(kBox) && Clickable(kJoin); }, "", nullptr, ""},
  };
  Walk walk(std::move(steps));
  std::vector<std::string> joins;
  std::string windows;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "clan fault walk", [&] {
    walk.OnFrame();
    if (const auto open = engine::GameObject::Find("UiRoot/WindowLayer/Windows")) {
      windows = engine::HierarchyDump::DescribeTree(*open);
    }
    if (OnlineRun::InProcessServer()) {
      joins = testing::ServerRequestsWith("JoinClan");
      if (sentAt < 0 && !joins.empty()) sentAt = engine::Time::frameCount();
    }
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Raider_1";
  options.server_script = script;
  options.max_frames = 4000;
  RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << windows.substr(0, 6000);
  EXPECT_EQ(boxes, 1);
  ASSERT_GE(sentAt, 0);
  // The session's time-out is 10 s of game time, 600 frames; the box follows in a few more.
  EXPECT_LE(toldAt - sentAt, 600 + 60) << "told " << toldAt << ", sent " << sentAt;
  EXPECT_EQ(joins.size(), 1u) << testing::Lines(joins);
}

INSTANTIATE_TEST_SUITE_P(Faults, ClanFaultWalkTest,
                         ::testing::Values("fault drop on JoinClan times 1", "fault delay 15000 on JoinClan times 1",
                                           "fault corrupt on JoinClan times 1"));

}  // namespace
}  // namespace riposte::app
