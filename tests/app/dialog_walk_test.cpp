// A walk through the runner on the manual clock: from the boot over the shipped data to screen 2,
// then the paged dialog, the choice dialog and the nickname window opened through their
// openers, each closed once by its button (a click through the event system) and once by the
// back key, each callback once; each window's tree reads as its golden one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/app/runner_walk_fixture.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/support/source_files.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

constexpr long long kDialogWalkHubFrame = 400;
constexpr const char* kDialogWalkWindows = "UiRoot/WindowLayer/Windows/";

struct Family {
  const char* name;  // the window's object, and its golden tree's name
  const char* firstButton;
  std::function<WindowRef(std::function<void(const WindowResult&)>)> open;
};

class DialogWalkTest : public testing::RunnerWalkTest {
 protected:
  std::vector<Family> families = {
      {"PagedDialogWindow", "FirstButton",
       [](auto cb) {
         return WindowHelpers::ShowPagedDialog("guide", "reward_title", {DisplayItem("dialog_sample_page", "")}, cb,
                                               "button_cancel", true, "button_ok", 1, 0, true, false);
       }},
      {"ChoiceDialogWindow", "RightChoice",
       [](auto cb) {
         return WindowHelpers::ShowListWindow8("host", "reward_title", {DisplayItem("dialog_sample_page", "")}, cb,
                                               "choice_continue", "choice_back", "", 1, 15.0f, 0, 0, true, false, false,
                                               false, "");
       }},
      {"NicknameWindow", "SecondButton", [](auto cb) {
         WindowRef window = WindowHelpers::ShowNickname();
         // The nickname reports through its own record; the window's result event stands in.
         if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
           base->AddHandler(WindowBase::kResultEvent,
                            WindowBase::Callback(base, [cb](WindowResult r) { cb(r); }));
         }
         return window;
       }}};
};

TEST_F(DialogWalkTest, EachDialogOpensThroughItsOpenerAndClosesOnceByButtonAndBackKey) {
  StartWalkClock();
  // Per window family two openings 20 frames apart: the first closed by a click, the second by
  // the back key.
  std::map<std::string, std::vector<WindowResult>> results;
  std::map<std::string, std::string> trees;
  std::vector<std::string> problems;
  RunnerOptions options;
  options.paced = false;
  // The hub as a player who finished the tutorial sees it: no greeting stays open.
  options.skip_tutorial = true;
  options.home_dir = tempDir().string();
  options.max_frames = kDialogWalkHubFrame + 20 * 2 * static_cast<long long>(families.size()) + 10;
  for (std::size_t f = 0; f < families.size(); ++f) {
    PointerAction click;
    click.kind = PointerAction::Kind::ClickOn;
    click.path =
        std::string(kDialogWalkWindows) + families[f].name + "(Clone)/" + families[f].firstButton;
    click.frame = kDialogWalkHubFrame + 40 * static_cast<long long>(f) + 5;
    options.pointer_actions.push_back(click);
  }
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long frame = engine::Time::frameCount();
    if (frame < kDialogWalkHubFrame) return;
    const long long step = frame - kDialogWalkHubFrame;
    const std::size_t f = static_cast<std::size_t>(step / 40);
    if (f >= families.size()) return;
    const Family& family = families[f];
    const long long at = step % 40;
    auto record = [&results, name = family.name](const WindowResult& r) { results[name].push_back(r); };
    if (at == 0 || at == 20) {
      if (!family.open(record)) problems.push_back(std::string(family.name) + " did not open");
    }
    if (at == 2) {
      if (auto go =
              engine::GameObject::Find(std::string(kDialogWalkWindows) + family.name + "(Clone)")) {
        trees[family.name] = engine::HierarchyDump::DescribeTree(*go);
      } else {
        problems.push_back(std::string(family.name) + " not on screen");
      }
    }
    if (at == 25) engine::InputDriver::SetKey(engine::KeyCode::Escape, true);
    if (at == 26) engine::InputDriver::SetKey(engine::KeyCode::Escape, false);
    if ((at == 19 || at == 39) && !WindowManager::Instance().OpenWindows().empty()) {
      problems.push_back(std::string(family.name) + " still open at step " + std::to_string(at));
    }
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  const std::map<std::string, std::vector<WindowResult>> expected = {
      {"PagedDialogWindow", {1, 0}}, {"ChoiceDialogWindow", {1, 0}}, {"NicknameWindow", {0, 0}}};
  EXPECT_EQ(results, expected);
  for (const Family& family : families) {
    const std::string golden = std::string("tests/app/golden/") + family.name + "_tree.txt";
    if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
      ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / golden).string(), trees[family.name]));
    }
    EXPECT_EQ(trees[family.name], riposte::testing::ReadSourceFile(golden)) << family.name;
  }
}

}  // namespace
}  // namespace riposte::app
