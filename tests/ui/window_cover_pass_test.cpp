/*
 * Checks which open windows and which screen stay active once others lie over them. The fixture
 * registers a prefab for one covering and one partial window type and points the interface hosts
 * at the real window host, so opening or closing through WindowManager leads to a cover pass. The
 * screen reaches the pass through a callback that reads a fixture field, which each test fills
 * before it opens anything. The partial kinds are static state shared between tests, so teardown
 * resets them.
 */
#include "ui/windows/window_cover_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class FullWindow : public WindowBase {};
class PartialWindow : public WindowBase {};

// Both numbers are window ids that WindowTypeFor turns into the type names the prefabs are
// registered under. Id 13 is partial under the default setting: the table below expects a window
// under it to stay active without setting anything.
constexpr int kFull = 20;
constexpr int kPartial = 13;

class WindowCoverPassTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefabs::Register("UI/Windows/FullWindow", "FullWindow",
                              [](engine::GameObject& root) { root.AddComponent<FullWindow>(); });
    engine::Prefabs::Register("UI/Windows/PartialWindow", "PartialWindow",
                              [](engine::GameObject& root) { root.AddComponent<PartialWindow>(); });
    UiRoot::RegisterWindowPrefab<FullWindow>(WindowManager::WindowTypeFor(kFull), "UI/Windows/FullWindow");
    UiRoot::RegisterWindowPrefab<PartialWindow>(WindowManager::WindowTypeFor(kPartial), "UI/Windows/PartialWindow");
    UiHosts::Modify([this](UiHosts& hosts) {
      hosts.windows = UiRoot::MakeWindowHost();
      // The callback reads the field when it is called, so a case can swap the screen, or set it
      // to null, without touching the hosts again.
      hosts.coveredScreen = [this] { return screen; };
    });
    EventHub::Instance();
  }
  void TearDown() override {
    // The callback holds the fixture's address, so it must be gone before the fixture is.
    UiHosts::Modify([](UiHosts& hosts) { hosts.coveredScreen = nullptr; });
    WindowCoverPass::ResetForTests();
    EngineTest::TearDown();
  }

  engine::Ref<engine::GameObject> screen;
};

struct CoverCase {
  const char* name;
  bool withScreen;
  std::vector<int> opened;
  // How many windows to close from the newest down. It must not exceed the number opened, since
  // each step reads the back of the list.
  int closedFromTop;
  bool screenActive;
  // Expected state of the windows still open, oldest first. For full over full that is {false,
  // true}: the newer one hides the older.
  std::vector<bool> windowsActive;
};

TEST_F(WindowCoverPassTest, KeepsOnlyWhatCanBeSeen) {
  const std::vector<CoverCase> cases = {
      {"full over the screen", true, {kFull}, 0, false, {true}},
      {"partial over full over the screen", true, {kFull, kPartial}, 0, false, {true, true}},
      {"full over full", true, {kFull, kFull}, 0, false, {false, true}},
      {"partial straight over the screen", true, {kPartial}, 0, true, {true}},
      {"last window closed", true, {kFull}, 1, true, {}},
      {"no screen, one window", false, {kFull}, 0, false, {true}},
      {"top closed shows the one below", true, {kFull, kFull}, 1, false, {true}},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    screen = c.withScreen ? engine::GameObject::Create("Screen") : nullptr;
    std::vector<WindowRef> windows;
    for (int id : c.opened) windows.push_back(WindowManager::Open(id));
    for (int i = 0; i < c.closedFromTop; ++i) {
      engine::RefCast<WindowBase>(windows.back())->RequestClose(WindowResult{});
      windows.pop_back();
    }
    if (c.withScreen) {
      EXPECT_EQ(screen->activeSelf(), c.screenActive);
    }
    // A fatal check, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(windows.size(), c.windowsActive.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      EXPECT_EQ(windows[i]->gameObject()->activeSelf(), c.windowsActive[i]) << "window " << i;
    }
    WindowManager::Instance().CloseAll();
    Frame();
    if (screen) engine::Object::DestroyImmediate(screen);
  }
}

// The partial kinds are a setting: without any, a dialog covers what lies below it.
TEST_F(WindowCoverPassTest, PartialKindsAreASetting) {
  screen = engine::GameObject::Create("Screen");
  WindowCoverPass::SetPartialWindows({});
  const WindowRef full = WindowManager::Open(kFull);
  const WindowRef dialog = WindowManager::Open(kPartial);
  EXPECT_FALSE(full->gameObject()->activeSelf());
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(WindowCoverPass::IsPartialType(WindowManager::WindowTypeFor(kPartial)));
  // The new list replaces the earlier one, and it takes ids while IsPartialType takes type names.
  // An empty name belongs to no kind.
  WindowCoverPass::SetPartialWindows({kFull});
  EXPECT_TRUE(WindowCoverPass::IsPartialType(WindowManager::WindowTypeFor(kFull)));
  EXPECT_FALSE(WindowCoverPass::IsPartialType(""));
}

// A window already closed (or going with its scene) is neither shown nor hidden.
TEST_F(WindowCoverPassTest, LeavesAClosedWindowAsItIs) {
  const WindowRef closed = WindowManager::Open(kFull);
  const WindowRef top = WindowManager::Open(kFull);
  engine::RefCast<WindowBase>(closed)->RequestClose(WindowResult{});
  ASSERT_TRUE(engine::RefCast<WindowBase>(closed)->get_IsClosed());
  // Switched on by hand under an open full window, which would hide it if the pass still treated
  // it as open. Staying active therefore shows that the pass skipped it, while its entry is still
  // counted below.
  closed->gameObject()->SetActive(true);
  WindowCoverPass pass;
  pass.Apply({closed, top});
  EXPECT_TRUE(closed->gameObject()->activeSelf());
  EXPECT_TRUE(top->gameObject()->activeSelf());
  EXPECT_EQ(pass.Entries().size(), 2u);
}

}  // namespace
}  // namespace riposte
