// One error dialog per code: its aliases by code, the stack of shown codes, the close actions,
// and the closes that find nothing to release.
#include "online/common_ui/server_error_dialog.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "device/build_config.h"
#include "fight/fighter/cheat_switches.h"
#include "support/recorded_window_host.h"
#include "tests/support/localized_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using D = ServerErrorDialog;

// The error dialog opens window 41; message boxes window 13.
const DialogArgs* ArgsOf(const std::any& args) {
  // any_cast matches the exact stored type, so arguments held as Dialog41Args are not found as
  // DialogArgs and need a cast of their own. The pointer leads into the given any and lives no
  // longer than it; other contents give null.
  if (const auto* box = std::any_cast<DialogArgs>(&args)) return box;
  return std::any_cast<Dialog41Args>(&args);
}

class ServerErrorDialogTableTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // The shown codes live in one shared instance, so they are cleared before and after each test;
    // a code left over would make ShowOnce refuse it in the next one.
    D::ResetForTests();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    // The recording host takes the place of real windows and keeps the arguments each was opened
    // with, which OpenBoxes and CloseTop read.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows_; });
  }
  void TearDown() override {
    // The console and debug mode are switched through static calls and would outlast the test that
    // turned them on.
    CheatConsole::Reset();
    BuildConfig::SetDebugMode(false);
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    D::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
  static std::size_t OpenBoxes() {
    std::size_t boxes = 0;
    for (const auto& window : WindowManager::Instance().OpenWindows()) {
      auto recorded = engine::RefCast<testing::RecordedWindow>(window);
      // Windows of other kinds, or with other arguments, are not counted.
      if (recorded && ArgsOf(recorded->args)) ++boxes;
    }
    return boxes;
  }
  static void CloseTop(int result = 1) {
    auto recorded = engine::RefCast<testing::RecordedWindow>(WindowManager::Instance().TopWindow());
    // A fatal assertion leaves just this helper, not the test that called it; the test goes on and
    // its later expectations fail.
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(ArgsOf(recorded->args));
    // Copied before the manager hears of the close, so the callback can still be run whatever
    // closing does to the window.
    const DialogArgs args = *ArgsOf(recorded->args);
    // The manager is told first and the callback runs second, so an action finds its box already
    // closed.
    WindowManager::Instance().OnWindowClosed(recorded);
    if (args.callback) args.callback(WindowResult(result));
  }
  std::shared_ptr<testing::RecordedWindowHost> windows_;
};

TEST_F(ServerErrorDialogTableTest, EachCodeHasItsTitleAndTextAliases) {
  const std::string common = D::kTitleAlias;
  // Codes with a text of their own use the error_text prefix and the rest are composed as
  // error_code plus the number, so -3 gives "online.error_code.-3". 10113 and 10114 stand on
  // either side of that edge.
  struct Case {
    int code;
    std::string title;
    std::string text;
  } const cases[] = {
      {1, common, common},  // the generic error: the title stands for the text too
      {10000, common, "online.error_text.10000"},
      {10001, common, "online.error_code.10001"},
      {10003, common, "online.error_code.10003"},
      {10004, common, D::kNotEnoughGemsAlias},
      {10699, common, D::kNotEnoughGemsAlias},  // the same text as 10004
      {10005, common, "online.error_text.10005"},
      {10101, common, "online.error_text.10101"},
      {10113, common, "online.error_text.10113"},
      {10114, common, "online.error_code.10114"},  // past the clan texts: composed
      {10690, common, "online.error_text.10690"},
      {10698, D::kConnectionLostTitleAlias, "online.error_text.10698"},
      {10007, common, "online.error_code.10007"},
      {202, common, "online.error_code.202"},
      {-3, common, "online.error_code.-3"},
  };
  for (const Case& c : cases) {
    // The aliases are asked for directly, so no box opens and no code is recorded.
    const D::Texts texts = D::TextsFor(c.code);
    EXPECT_EQ(texts.title, c.title) << c.code;
    EXPECT_EQ(texts.text, c.text) << c.code;
  }
}

TEST_F(ServerErrorDialogTableTest, ZeroNeverShowsAndAShownCodeShowsOnceUntilClosed) {
  EXPECT_FALSE(D::ShowOnce(0));
  EXPECT_TRUE(D::Instance().ShownCodes().empty()) << "0 is not even recorded";
  EXPECT_EQ(OpenBoxes(), 0u);

  EXPECT_TRUE(D::ShowOnce(10104));
  EXPECT_FALSE(D::ShowOnce(10104));
  EXPECT_EQ(OpenBoxes(), 1u);
  CloseTop();
  EXPECT_TRUE(D::ShowOnce(10104)) << "closed, it shows again";
  // Three calls were made, but the refused one does not count as an opening.
  EXPECT_EQ(D::Instance().OpenedCount(), 2);
}

TEST_F(ServerErrorDialogTableTest, ACloseReleasesTheLastCodeAndRunsOnlyItsAction) {
  std::vector<std::string> ran;
  // The two actions write to one list, so its order shows which close ran which action.
  EXPECT_TRUE(D::ShowOnceWithCallback(10101, [&](const WindowResult&) { ran.push_back("10101"); }));
  EXPECT_TRUE(D::ShowOnceWithCallback(10102, [&](const WindowResult& r) {
    // An empty result would be written as -1, so "10102 1" proves that the value of the close
    // reached the action.
    ran.push_back("10102 " + std::to_string(r.value_or(-1)));
  }));
  // Asked again while shown: this action is never stored and never runs.
  EXPECT_FALSE(D::ShowOnceWithCallback(10102, [&](const WindowResult&) { ran.push_back("late"); }));
  EXPECT_EQ(D::Instance().ShownCodes(), (std::vector<int>{10101, 10102}));
  // The box of 10102 was opened last and is on top, so this close must release the last code, not
  // the first.
  CloseTop(1);
  EXPECT_EQ(ran, std::vector<std::string>{"10102 1"});
  EXPECT_EQ(D::Instance().ShownCodes(), std::vector<int>{10101}) << "10101 stays recorded";
  EXPECT_TRUE(D::IsOpen(10101));
  // A result of 0 runs the action just as 1 did.
  CloseTop(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"10102 1", "10101"}));
  EXPECT_FALSE(D::Instance().HasAction(10101));
  EXPECT_FALSE(D::Instance().HasAction(10102));
}

TEST_F(ServerErrorDialogTableTest, ACloseWithNothingShownIsLoggedAndThrowsNothing) {
  // Called without any box, so the list of codes is empty and there is nothing to take from it.
  EXPECT_NO_THROW(D::OnDialogClosed(WindowResult(1)));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "closed with no code shown"));
  // A throwing action is caught too, and the code is released all the same.
  D::ShowOnceWithCallback(10006, [](const WindowResult&) { throw std::runtime_error("broken"); });
  // CloseTop runs the dialog's callback itself, so an exception let through would come out here.
  EXPECT_NO_THROW(CloseTop());
  EXPECT_FALSE(D::IsOpen(10006));
}

TEST_F(ServerErrorDialogTableTest, WithTheConsoleOnCodesAreRecordedButNoBoxOpens) {
  // The tests are a developer build: its debug mode lets the console act.
  ASSERT_TRUE(BuildConfig::DeveloperBuild());
  BuildConfig::SetDebugMode(true);
  CheatConsole::SetEnabled(true);
  ASSERT_TRUE(CheatConsole::IsEnabled());
  bool ran = false;
  // The return value tells whether a box opened, not whether the code was recorded: here it is
  // false although the code is kept.
  EXPECT_FALSE(D::ShowOnceWithCallback(10696, [&](const WindowResult&) { ran = true; }));
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_TRUE(D::IsOpen(10696)) << "recorded, so it stays quiet";
  // Refused both by the console and because the code is already recorded.
  EXPECT_FALSE(D::ShowOnce(10696));
  EXPECT_FALSE(D::Instance().HasAction(10696)) << "no box, no action";
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace riposte
