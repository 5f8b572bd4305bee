/*
 * Checks windows from opening to result: how the panel and buttons are placed, which result a
 * click, a close or the back key reports, and which window the back key reaches. The fixture
 * registers a prefab built in code and opens it through the window manager as number 15, so a
 * window joins the same stack that the back key reads. Tests collect results through a handler on
 * the result event. Hosts, stack and loading overlay are shared by the process, so teardown
 * removes the hooks and the overlay a test may have left.
 */
#include "ui/windows/window_base.h"

#include <gtest/gtest.h>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "platform/engine/input.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/loading_overlay.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Adds nothing to the base class, so the results and layout seen in the tests are the base's own.
class TestWindow : public WindowBase {};
// Has no prefab registered for it, so that looking it up by type fails.
class UnregisteredWindow : public WindowBase {};

// Used both to register the prefab and to tie the window type to it; the two must name the same
// path.
constexpr const char* kTestWindowPath = "UI/Windows/TestWindow";

engine::Ref<engine::RectTransform> Rect(const engine::Ref<engine::GameObject>& go) {
  return go->GetComponent<engine::RectTransform>();
}

// Builds a button under the window root with its caption on a child object. The width matters to
// the tests, because the layout places buttons by it.
engine::Ref<WindowButton> MakeButton(engine::GameObject& root, const char* name, float width) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, root.transform());
  Rect(go)->set_sizeDelta(engine::Vector2(width, 80.0f));
  auto button = go->AddComponent<WindowButton>();
  auto caption = engine::GameObject::CreateWith<engine::RectTransform>("Caption", go->transform());
  button->caption = caption->AddComponent<LabelAlias>();
  return button;
}

class WindowBaseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builder runs when a window is created and reads bodyHeight at that moment, so a test
    // changes the height by setting the member before it opens a window. It also captures the
    // fixture, which must still exist then.
    engine::Prefabs::Register(kTestWindowPath, "TestWindow", [this](engine::GameObject& root) {
      auto window = root.AddComponent<TestWindow>();
      auto body = engine::GameObject::CreateWith<engine::RectTransform>("Body", root.transform());
      Rect(body)->set_sizeDelta(engine::Vector2(800.0f, bodyHeight));
      window->body = body;
      auto title = engine::GameObject::CreateWith<engine::RectTransform>("Title", root.transform());
      window->titleLabel = title->AddComponent<LabelAlias>();
      window->firstButton = MakeButton(root, "First", 200.0f);
      window->secondButton = MakeButton(root, "Second", 300.0f);
    });
    UiRoot::RegisterWindowPrefab<TestWindow>(WindowManager::WindowTypeFor(15), kTestWindowPath);
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
  }
  void TearDown() override {
    // Hooks set by one test must not answer the back key in another.
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowStack = nullptr; });
    // An overlay left behind would block the back key in the tests that follow.
    LoadingOverlay::Destroy();
    EngineTest::TearDown();
  }
  // Opens window 15 with fixed title and button texts in the given mode. A results vector, if
  // given, is written to by the handler whenever the window reports, so it must outlive the
  // window's last report.
  engine::Ref<TestWindow> Open(int mode, std::vector<WindowResult>* results = nullptr) {
    // Through the manager, as the openers do; then the mode under test.
    auto window = engine::RefCast<TestWindow>(WindowManager::Open(15));
    window->Open("title_alias", "button_ok", "button_cancel", mode);
    if (results) {
      window->AddHandler(WindowBase::kResultEvent,
                         EventMap<WindowResult>::Callback(window.get(), [results](WindowResult r) { results->push_back(r); }));
    }
    Frame();
    return window;
  }
  // Holds the key for one frame and releases it for another. Without the release, a second call
  // would not count as a new press.
  void PressBack() {
    engine::InputDriver::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::InputDriver::SetKey(engine::KeyCode::Escape, false);
    Frame();
  }

  float bodyHeight = 100.0f;
};

TEST_F(WindowBaseTest, ModeThreePlacesBothButtonsBesideEachOther) {
  auto window = Open(3);
  // A body of 100 is small enough for the half height to stay at its lower bound, 272, and the
  // buttons sit 60 below that edge: y = -332.
  const float y = -(272.0f + 60.0f);
  // Each button is placed by half its width plus 32 from the middle: 200 / 2 + 32 = 132 to the
  // right and 300 / 2 + 32 = 182 to the left. That leaves a gap of 64 between them.
  EXPECT_FLOAT_EQ(window->firstButton->transform()->localPosition().x, 132.0f);
  EXPECT_FLOAT_EQ(window->secondButton->transform()->localPosition().x, -182.0f);
  EXPECT_FLOAT_EQ(window->firstButton->transform()->localPosition().y, y);
  EXPECT_FLOAT_EQ(window->secondButton->transform()->localPosition().y, y);
  EXPECT_EQ(window->shownButtons.size(), 2u);
  EXPECT_FLOAT_EQ(window->titleLabel->transform()->localPosition().y, 272.0f + 64.0f);
}

TEST_F(WindowBaseTest, TheHalfHeightIsClampedBetween272And544) {
  struct Case {
    float body;
    float half;
  };
  // Only the middle case falls inside the bounds: 360 is 60 more than half of its body of 600. The
  // other two stop at 272 and 544.
  for (const Case& c : {Case{100.0f, 272.0f}, Case{600.0f, 360.0f}, Case{1200.0f, 544.0f}}) {
    bodyHeight = c.body;
    auto window = Open(1);
    EXPECT_FLOAT_EQ(window->GetPanelHalfHeight(), c.half) << c.body;
    EXPECT_FLOAT_EQ(window->firstButton->transform()->localPosition().x, 0.0f);
    EXPECT_FALSE(window->secondButton->gameObject()->activeSelf());
    // Closed so that the next round opens a window built with its own body height.
    window->CloseWithResult(1);
  }
}

TEST_F(WindowBaseTest, AClickClosesOnceWithTheButtonsValueAndTheWindowIsGoneAtOnce) {
  std::vector<WindowResult> results;
  auto window = Open(3, &results);
  ASSERT_EQ(WindowStack::Instance().Count(), 1u);
  window->secondButton->Click();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(WindowStack::Instance().Count(), 0u);
  // The window is already closed, so this second close is ignored: the results stay {0} and do not
  // become {0, 1}.
  window->CloseWithResult(1);
  EXPECT_EQ(results, (std::vector<WindowResult>{0}));
  Frame();
  // The closed flag and the stack change at once, but the object itself goes later; after a frame
  // the reference tests as empty.
  EXPECT_FALSE(window);
}

TEST_F(WindowBaseTest, TheManagersCloseAllReportsOneToABaseWindow) {
  std::vector<WindowResult> results;
  auto opened = WindowManager::Open(15);
  auto window = engine::RefCast<TestWindow>(opened);
  // Empty if the manager had opened some other type under this number, in which case the rest
  // could not run.
  ASSERT_TRUE(window);
  window->AddHandler(WindowBase::kResultEvent,
                     EventMap<WindowResult>::Callback(window.get(), [&results](WindowResult r) { results.push_back(r); }));
  Frame();
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 1u);
  EXPECT_TRUE(UiRoot::Instance().windowLayer->activeSelf());
  // No mode was set and no button was clicked, so the 1 comes from the closing itself.
  WindowManager::Instance().CloseAll();
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  EXPECT_EQ(WindowStack::Instance().Count(), 0u);
}

TEST_F(WindowBaseTest, TheBaseCloseRequestReportsOne) {
  std::vector<WindowResult> results;
  auto window = Open(3, &results);
  // The argument 0 is not what gets reported: the base class closes with 1 whatever it is given
  // here.
  window->RequestClose(0);
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
}

TEST_F(WindowBaseTest, TheBackKeyClosesTheTopWindowWithItsDefaultResult) {
  struct Case {
    int mode;
    bool removeButtons;
    WindowResult expected;
  };
  // With buttons present the back key gives 0 in modes 3 and 1. With both references removed it
  // gives 1.
  for (const Case& c : {Case{3, false, 0}, Case{1, false, 0}, Case{0, true, 1}}) {
    // Made anew for each round. The window closes within the round, so its handler does not write
    // to a vector that is gone.
    std::vector<WindowResult> results;
    auto window = Open(c.mode, &results);
    if (c.removeButtons) window->firstButton = nullptr, window->secondButton = nullptr;
    PressBack();
    EXPECT_EQ(results, (std::vector<WindowResult>{c.expected})) << c.mode;
  }
}

TEST_F(WindowBaseTest, TheBackKeyIsIgnoredWhileOverlayBackLockOrLoadingOverlay) {
  std::vector<WindowResult> results;
  auto window = Open(3, &results);
  window->SetOverlayVisible(true);
  EXPECT_TRUE(window->IsOverlayVisible());
  // The three blocks are tried one at a time, and each is lifted before the next is set; otherwise
  // an earlier block could hide that a later one does not work.
  PressBack();
  window->SetOverlayVisible(false);
  window->backDisabled = true;
  PressBack();
  window->backDisabled = false;
  // Asking for the instance creates the overlay, and its existence alone holds the back key off.
  LoadingOverlay::Instance();
  PressBack();
  EXPECT_TRUE(results.empty());
  LoadingOverlay::Destroy();
  // With all the blocks lifted the same key press closes the window, which proves that the earlier
  // presses were held back and not merely lost.
  PressBack();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(WindowBaseTest, TheStackKeepsEachEntryOnceAndBackReachesTheUpperOfTwo) {
  std::vector<WindowResult> lower;
  std::vector<WindowResult> upper;
  auto a = Open(3, &lower);
  auto b = Open(3, &upper);
  auto& stack = WindowStack::Instance();
  EXPECT_EQ(stack.Count(), 2u);
  // Pushing the lower one again moves it to the top.
  stack.Push(WindowStack::Entry::Of(a.get(), &WindowBase::OnBack));
  EXPECT_EQ(stack.Count(), 2u);
  PressBack();
  EXPECT_EQ(lower.size(), 1u);
  EXPECT_TRUE(upper.empty());
  PressBack();
  EXPECT_EQ(upper.size(), 1u);
}

TEST_F(WindowBaseTest, WithNothingOpenTheBackKeyActsByScreen) {
  // Counts the two actions the stack can ask for when no window is open. The test and the hosts
  // share ownership, so the counters stay readable here.
  struct Hooks : WindowStack::Hooks {
    void ShowNotice() override { ++notices; }
    void ToggleFightPause() override { ++pauses; }
    int notices = 0;
    int pauses = 0;
  };
  auto hooks = std::make_shared<Hooks>();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.windowStack = hooks; });
  auto& stack = WindowStack::Instance();
  // State() gives read-only access, so the cast lets the test name the current screen without
  // running a real screen change.
  auto& state = const_cast<ScreenState&>(ScreenManager::Instance().State());
  // Screen 2 answers the back key with a notice. Screen 5 toggles the fight pause, and does so
  // again on a second press.
  state.current = 2;
  stack.Back();
  state.current = 5;
  stack.Back();
  stack.Back();
  EXPECT_EQ(hooks->notices, 1);
  EXPECT_EQ(hooks->pauses, 2);
  // During a screen change nothing happens.
  stack.backSuppressed = true;
  // This screen raised a notice before, so the count staying at 1 is the work of the flag and not
  // of the screen.
  state.current = 2;
  stack.Back();
  EXPECT_EQ(hooks->notices, 1);
}

TEST_F(WindowBaseTest, AClassWithoutPrefabLogsItsNameAndGivesNothing) {
  auto window = UiRoot::Instance().GetWindow<UnregisteredWindow>();
  EXPECT_FALSE(window);
  // The log names the class itself, which tells a maintainer which window lacks its prefab.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "UnregisteredWindow"));
}

TEST_F(WindowBaseTest, ASecondDismissReplacesTheFirst) {
  int first = 0;
  int second = 0;
  auto& overlay = LoadingOverlay::Instance();
  overlay.DismissAfter([&first] { ++first; }, 0.5f);
  // Replaces both the waiting action and its delay, so the first action is dropped and does not
  // run early or late.
  overlay.DismissAfter([&second] { ++second; }, 0.5f);
  // At 60 frames to a second this is twice the delay of 0.5 seconds, enough for either action to
  // have run. The overlay has then removed itself.
  Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(LoadingOverlay::Exists());
  LoadingOverlay::Destroy();  // nothing left: no effect
}

}  // namespace
}  // namespace riposte
