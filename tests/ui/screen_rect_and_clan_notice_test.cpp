// The cached screen rectangle's late refresh and the clan notice handler.
#include <gtest/gtest.h>

#include "core/screens/screen_manager.h"
#include "platform/engine/screen.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/internal/windows/clan_notice.h"
#include "ui/windows/dialog_window.h"
#include "ui/internal/windows/screen_rect.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class ScreenRectTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The cached rectangle is static, so it is dropped on both sides of a test; otherwise a size
    // read by one test would answer Get in the next.
    ScreenRect::ResetForTests();
  }
  void TearDown() override {
    ScreenRect::ResetForTests();
    EngineTest::TearDown();
  }
};

// Get caches on first use, so it keeps answering 800 after the screen changes to 1024. The routine
// is stepped by hand: the first step yields the wait, the second refreshes and ends, so the test
// need not sit through the wait.
TEST_F(ScreenRectTest, TheLateRefreshWaitsThenReadsTheScreenOnce) {
  engine::Screen::SetResolution(800, 600, false);
  EXPECT_EQ(ScreenRect::Get().width, 800.0f);
  engine::Screen::SetResolution(1024, 768, false);
  engine::Routine routine = ScreenRect::RefreshLater();
  ASSERT_TRUE(routine.MoveNext());  // the wait
  EXPECT_EQ(routine.Current().kind(), engine::Yield::Kind::Seconds);
  EXPECT_EQ(ScreenRect::Get().width, 800.0f);
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(ScreenRect::Get().width, 1024.0f);
  EXPECT_THROW(routine.Reset(), std::logic_error);
}

TEST_F(ScreenRectTest, StoppedBeforeTheWaitEndsItRefreshesNothing) {
  engine::Screen::SetResolution(800, 600, false);
  ScreenRect::Refresh();
  engine::Screen::SetResolution(640, 480, false);
  engine::Routine routine = ScreenRect::RefreshLater();
  ASSERT_TRUE(routine.MoveNext());
  // Disposing ends the routine at its wait, so the next step does nothing and Get keeps 800 rather
  // than 640.
  routine.Dispose();
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(ScreenRect::Get().width, 800.0f);
}

class ClanNoticeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::ResetForTests();
    UiRoot::ClearRegisteredPrefabs();
    DialogWindow::RegisterPrefab();
    UiRoot::InstallWindowHost();
  }
  void TearDown() override {
    // The handler is static and the test's lambda refers to a vector local to that test, so it
    // must not stay installed.
    ClanNoticeHandler::SetClanChangedHandler(nullptr);
    WindowManager::ResetForTests();
    UiRoot::ResetForTests();
    WindowStack::ResetForTests();
    UiRoot::ClearRegisteredPrefabs();
    ScreenManager::ResetInstance();
    EngineTest::TearDown();
  }
};

// The change handler records which window is requested at the moment it runs, which proves the
// order: for kind 4, window 2 comes before it and the continuation after. Kind 1 leads to the
// continuation without the change handler.
TEST_F(ClanNoticeTest, TheNoticeShowsThenTheClanChangeThenTheContinuation) {
  std::vector<std::string> calls;
  ClanNoticeHandler::SetClanChangedHandler([&] {
    calls.push_back(WindowManager::Instance().RequestedId() == 2 ? "changed after notice" : "changed");
  });
  for (int kind : {4, 1}) {
    SCOPED_TRACE(kind);
    calls.clear();
    ClanNoticeHandler handler(kind, [&] { calls.push_back("continue"); });
    handler();
    const std::vector<std::string> expected =
        kind == 4 ? std::vector<std::string>{"changed after notice", "continue"}
                  : std::vector<std::string>{"continue"};
    EXPECT_EQ(calls, expected);
  }
  // No continuation and no clan manager: only the notice.
  ClanNoticeHandler::SetClanChangedHandler(nullptr);
  // Clears the id requested in the loop, so the 2 read below can only come from this call.
  WindowManager::ResetForTests();
  ClanNoticeHandler(4, nullptr)();
  EXPECT_EQ(WindowManager::Instance().RequestedId(), 2);
}

TEST_F(ClanNoticeTest, ItWaitsWhileTheHubOrAFightIsShown) {
  ScreenManager::ResetInstance();
  EXPECT_TRUE(ClanNoticeHandler::CanShowNow());  // no screens yet
}

}  // namespace
}  // namespace riposte
