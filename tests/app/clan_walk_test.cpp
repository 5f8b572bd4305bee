// The clan windows walked in the runner against the in-process game server, clicked as a player
// clicks them: without a clan the hub's clan button opens the clan search (36) with the
// recommended clans; a search by name narrows them, a row opens that clan (38) on its clan tab,
// its join button joins, and the own clan's window (37) opens on the clan tab with the join hint;
// the members tab's leave asks, leaves, and the clan search opens again with the notice; its
// found button opens the create-clan window (32). Each step waits for what it needs on screen,
// bounded by the run's frames; the windows' trees and the server's clan requests read as their
// golden texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_notifier.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/ui/input_field.h"
#include "profile/game_data.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/source_files.h"
#include "tools/game_server/game_server.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::Shown;
using testing::Walk;

constexpr const char* kClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
constexpr const char* kSearch = "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)";
constexpr const char* kSearchPanel = "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)";
constexpr const char* kClanWindow = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)";
constexpr const char* kValueDialog = "UiRoot/WindowLayer/Windows/ValueDialogWindow(Clone)";
constexpr const char* kDialog = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kCreate = "UiRoot/WindowLayer/Windows/CreateClanWindow(Clone)";

std::string At(const std::string& root, const char* child) { return root + "/" + child; }

class ClanWalkTest : public testing::RunnerWalkTest {
 protected:
  static std::function<bool()> ClickableAt(const std::string& path) {
    return [path] { return Clickable(path); };
  }
  static std::function<bool()> ShownAt(const std::string& path) {
    return [path] { return static_cast<bool>(Shown(path)); };
  }
  static void ExpectGolden(const std::string& name, const std::string& text) {
    std::string file = name;
    for (char& c : file) {
      if (c == ' ') c = '_';
    }
    const std::string golden = "tests/app/golden/clan_walk_" + file + ".txt";
    if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
      ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / golden).string(), text));
    }
    EXPECT_EQ(text, riposte::testing::ReadSourceFile(golden)) << golden;
  }
};

TEST_F(ClanWalkTest, APlayerFindsAClanJoinsItLeavesItAndComesToFoundOne) {
  const std::string row = At(kSearchPanel, "Clans/Content/ClanRow(Clone)");
  const std::string members = std::string(kClanWindow) + "/MembersTab";
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "", nullptr, ""},
      {"clan button", ClickableAt(kClanButton), kClanButton, nullptr, ""},
      {"recommended", [row] { return Clickable(row); }, "", nullptr, kSearch},
      {"search typed", ClickableAt(At(kSearchPanel, "SearchButton")), "",
       [] {
         if (auto field = engine::GameObject::Find(At(kSearchPanel, "NameInput"))) {
           if (auto input = field->GetComponent<engine::InputField>()) input->set_text("wol");
         }
       },
       ""},
      {"search", ClickableAt(At(kSearchPanel, "SearchButton")), At(kSearchPanel, "SearchButton"), nullptr, ""},
      {"found", [row] { return Clickable(row); }, "", nullptr, kSearch},
      {"open the clan", [row] { return Clickable(row); }, row, nullptr, ""},
      {"other clan", ClickableAt(At(kClanWindow, "Pages/CardPage/Join")), "", nullptr, kClanWindow},
      {"join", ClickableAt(At(kClanWindow, "Pages/CardPage/Join")), At(kClanWindow, "Pages/CardPage/Join"), nullptr, ""},
      {"join hint", ClickableAt(At(kValueDialog, "FirstButton")), "", nullptr, kValueDialog},
      {"hint closed", ClickableAt(At(kValueDialog, "FirstButton")), At(kValueDialog, "FirstButton"), nullptr, ""},
      {"own clan", ClickableAt(members), "", nullptr, kClanWindow},
      {"members", ClickableAt(members), members, nullptr, ""},
      {"members shown", ClickableAt(At(kClanWindow, "Pages/MembersPage/LeaveButton")), "", nullptr, kClanWindow},
      {"leave", ClickableAt(At(kClanWindow, "Pages/MembersPage/LeaveButton")),
       At(kClanWindow, "Pages/MembersPage/LeaveButton"), nullptr, ""},
      {"leave asked", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr, ""},
      // The search waits under the notice (only the top window is drawn).
      {"left",
       [] {
         const auto windows = engine::GameObject::Find("UiRoot/WindowLayer/Windows");
         return windows && windows->transform()->Find("ClanSearchWindow(Clone)") && Clickable(At(kDialog, "FirstButton"));
       },
       "", nullptr, kDialog},
      {"notice closed", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr, ""},
      {"found a clan", ClickableAt(At(kSearch, "CreateButton")), At(kSearch, "CreateButton"), nullptr, ""},
      {"create window", ShownAt(kCreate), "", nullptr, ""},
  };
  Walk walk(std::move(steps));
  std::vector<std::string> requests;
  std::string windows;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "clan walk", [&] {
    walk.OnFrame();
    // What was open when a step waited in vain.
    if (const auto open = engine::GameObject::Find("UiRoot/WindowLayer/Windows")) {
      windows = engine::HierarchyDump::DescribeTree(*open);
    }
    if (auto* server = OnlineRun::InProcessServer()) {
      requests.clear();
      for (const std::string& line : server->request_log()) {
        if (line.find("Clan") != std::string::npos) requests.push_back(line);
      }
    }
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Raider_1";
  options.server_script = (riposte::testing::SourceRoot() / "tools/game_server/scripts/clan_window.txt").string();
  options.max_frames = 4000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << windows.substr(0, 8000);
  for (const auto& [name, tree] : walk.Trees()) ExpectGolden(name, tree);
  std::string lines;
  for (const std::string& line : requests) lines += line + "\n";
  ExpectGolden("requests", lines);
}

}  // namespace
}  // namespace riposte::app
