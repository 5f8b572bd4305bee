/*
 * Drives one toast through showing, answering, closing and moving aside, frame by frame, with a
 * stub as its host. The fixture hands the stub over, so a test can set the screen and the
 * special-fight answer in it and read the window-stack balance back. Callbacks are recorded in
 * vectors, which shows both the answer (1 for the button, 0 for the other endings tested) and how
 * often it came. Opening and closing take time, so frames have to run between an action and a
 * check of IsShowing. The last test compares a rendered frame with a stored picture.
 */
#include "ui/widgets/toast_panel.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/label_alias.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// The stack field is a balance, not a count of pushes: a show and its close bring it back to 0.
// The default screen 2 is one where the toast appears even in a special fight, so tests that leave
// the stub alone are not refused.
class StubHost : public ToastHost {
 public:
  bool special = false;
  int screen = 2;
  int stack = 0;
  int CurrentScreen() override { return screen; }
  bool InSpecialFight() override { return special; }
  void PushOnWindowStack() override { ++stack; }
  void PopFromWindowStack() override { --stack; }
};

class Window : public engine::MonoBehaviour {};

class ToastPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<StubHost>();
    Frame();
    toast = ToastPanel::Instance();
    toast->host = host;
  }
  // The returned callback keeps a reference, so the vector must outlive any call the toast may
  // still make. The cast throws unless the answer holds exactly an int, so the type is checked
  // along with the value.
  ToastPanel::Callback Record(std::vector<int>& into) {
    return [&into](const std::any& v) { into.push_back(std::any_cast<int>(v)); };
  }
  // A frame is a sixtieth of a second here, so 40 of them last about 0.67 s. Tests also use this
  // after a dismissal, to let the closing slide finish.
  void Open() { Frames(40); }  // past the 0.5 s slide

  std::shared_ptr<StubHost> host;
  engine::Ref<ToastPanel> toast;
};

TEST_F(ToastPanelTest, TheRootedAccessorMakesTheWindowRootAndGivesTheOneToast) {
  // Starting without a root makes the later non-null check prove that WithRoot created it.
  UiRoot::ResetForTests();
  ASSERT_EQ(UiRoot::Existing(), nullptr);
  EXPECT_EQ(ToastPanel::WithRoot().get(), toast.get());
  EXPECT_NE(UiRoot::Existing(), nullptr);
  // A second call makes neither a second root nor a second toast.
  UiRoot* root = UiRoot::Existing();
  EXPECT_EQ(ToastPanel::WithRoot().get(), toast.get());
  EXPECT_EQ(UiRoot::Existing(), root);
  UiRoot::ResetForTests();
}

TEST_F(ToastPanelTest, TheButtonAnswersOneAndTheToastCloses) {
  std::vector<int> outcomes;
  toast->Show("ui/toasts/coin|x", {"You got", "10 coins\n"}, Record(outcomes), "Take", 2);
  // Lines are joined by a newline and the one at the very end is dropped. The text is in place as
  // soon as Show returns, while IsShowing stays false until the slide is over.
  EXPECT_EQ(toast->bodyText(), "You got\n10 coins");
  EXPECT_FALSE(toast->IsShowing());
  Open();
  ASSERT_TRUE(toast->IsShowing());
  EXPECT_EQ(host->stack, 1);
  // The answer arrives inside Invoke; only the slide out and the pop from the window stack need
  // the frames that follow.
  toast->button()->onClick().Invoke();
  EXPECT_EQ(outcomes, (std::vector<int>{1}));
  Open();
  EXPECT_FALSE(toast->IsShowing());
  EXPECT_FALSE(toast->panelRoot()->activeSelf());
  EXPECT_EQ(host->stack, 0);
  EXPECT_EQ(outcomes, (std::vector<int>{1}));  // exactly once
}

TEST_F(ToastPanelTest, ASecondShowAnswersTheFirstAtOnceAndOpensAfterTheClose) {
  std::vector<int> first, second;
  int closed = 0;
  toast->Closed().Add(static_cast<const engine::Object*>(nullptr), [&] { ++closed; });
  toast->Show("a", {"one"}, Record(first), "Ok");
  Open();
  toast->Show("b", {"two"}, Record(second), "Ok");
  // The first callback gets its 0 inside the second Show, before any frame has run. The second
  // toast waits until the first has slid out, so nothing has answered it yet.
  EXPECT_EQ(first, (std::vector<int>{0}));
  EXPECT_TRUE(second.empty());
  Frames(15);  // half-way through the 0.5 s close
  EXPECT_EQ(closed, 0);
  // 15 + 20 = 35 frames make about 0.58 s, which is past the 0.5 s close but leaves the second
  // toast still sliding in.
  Frames(20);
  EXPECT_EQ(closed, 1);
  Open();
  EXPECT_TRUE(toast->IsShowing());
  EXPECT_EQ(toast->bodyText(), "two");
}

TEST_F(ToastPanelTest, WithoutAButtonKeepCallbackDecidesWhenTheCallbackHears) {
  std::vector<int> now, later;
  // The last argument is what differs between the two shows: 0 answers within Show, 1 holds the
  // callback back until the toast closes.
  toast->Show("a", {"x"}, Record(now), "", 1, 0, 0);
  EXPECT_EQ(now, (std::vector<int>{0}));  // no caption: no button, answered at once
  Open();
  ToastPanel::Dismiss();
  Open();
  toast->Show("a", {"y"}, Record(later), "", 1, 0, 1);
  Open();
  EXPECT_TRUE(later.empty());
  ToastPanel::Dismiss();
  Open();
  EXPECT_EQ(later, (std::vector<int>{0}));
  // Still a single entry: dismissing the first toast did not answer its callback a second time.
  EXPECT_EQ(now, (std::vector<int>{0}));
}

TEST_F(ToastPanelTest, OpeningAWindowDismissesTheToastWithZero) {
  class OneWindow : public WindowHost {
   public:
    // The requested name is ignored and a new object with an empty component is returned, so the
    // window manager can open something without a real window.
    WindowRef CreateWindow(const std::string&) override {
      return engine::GameObject::Create("w")->AddComponent<Window>();
    }
  };
  UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = std::make_shared<OneWindow>(); });
  std::vector<int> outcomes;
  toast->Show("a", {"x"}, Record(outcomes), "Ok");
  Open();
  WindowManager::Open(13);
  // The 0 is there as soon as the window has been opened; the toast itself still needs frames to
  // slide out.
  EXPECT_EQ(outcomes, (std::vector<int>{0}));
  Open();
  EXPECT_FALSE(toast->IsShowing());
}

TEST_F(ToastPanelTest, ARefusedToastAnswersZeroOnceAndShowsNothing) {
  // Screens 0 and 9 refuse even outside a special fight. Screen 5 refuses only during one, and
  // screen 2 shows the toast in spite of it.
  struct Case {
    int screen;
    bool special;
    bool shown;
  } cases[] = {{0, false, false}, {9, false, false}, {5, true, false}, {5, false, true}, {2, true, true}};
  for (const auto& c : cases) {
    host->screen = c.screen;
    host->special = c.special;
    std::vector<int> outcomes;
    toast->Show("a", {"x"}, Record(outcomes), "Ok");
    Open();
    EXPECT_EQ(toast->IsShowing(), c.shown) << c.screen;
    // A toast that is up has not been answered yet, so its vector is still empty; a refused one
    // has received its single 0.
    EXPECT_EQ(outcomes, c.shown ? std::vector<int>{} : std::vector<int>{0}) << c.screen;
    // This has to run before the end of the loop body, because an open toast's callback still
    // refers to the local vector. It also gives the next case a closed toast to start from.
    ToastPanel::CloseNow();
  }
}

// Where a touch that begins at the object's centre lands on the screen.
void TouchAt(const engine::Ref<engine::GameObject>& object) {
  // World x and y are used as screen coordinates without conversion, which holds only while the
  // canvas has world units equal to screen pixels.
  const engine::Vector3 at = object->transform()->position();
  engine::InputDriver::AddTouch(engine::Touch(0, {at.x, at.y}, engine::TouchPhase::Began));
}

TEST_F(ToastPanelTest, ATouchOnTheButtonIsLeftToTheButtonAndATouchOnThePlateAnswersZero) {
  ASSERT_TRUE(toast->GetComponent<engine::Canvas>()) << "a canvas of its own";
  EXPECT_EQ(toast->GetComponent<engine::Canvas>()->sortingOrder(), ToastPanel::kSortingOrder);
  struct Case {
    const char* where;
    bool onButton;
    bool stillShowing;
    std::vector<int> outcomes;
  } cases[] = {{"on the button", true, true, {}}, {"on the plate", false, false, {0}}};
  for (const Case& c : cases) {
    std::vector<int> outcomes;
    toast->Show("", {"x"}, Record(outcomes), "Take");
    Open();
    Frames(150);  // past the display time: a tap may close it now
    TouchAt(c.onButton ? toast->button()->gameObject() : toast->panelRoot());
    Frame();
    // The touch exists for one frame only; otherwise the frames below and the next case would
    // still see it.
    engine::InputDriver::ClearTouches();
    Open();
    EXPECT_EQ(toast->IsShowing(), c.stillShowing) << c.where;
    // Only a raw touch is sent, never a click, so the button case ends with no answer at all: the
    // toast neither closes itself nor reports a 1 on the button's behalf.
    EXPECT_EQ(outcomes, c.outcomes) << c.where;
    ToastPanel::CloseNow();
  }
}

TEST_F(ToastPanelTest, ACoveredLeftSideMovesTheToastIntoTheRestShrunkToFit) {
  toast->Show("", {"x"}, nullptr, "", 1, 0, 1);
  Open();
  auto* root = dynamic_cast<engine::RectTransform*>(toast->transform().get());
  auto* panel = dynamic_cast<engine::RectTransform*>(toast->panelRoot()->transform().get());
  ASSERT_TRUE(root && panel);
  const float width = root->rect().width;
  const float height = root->rect().height;
  ASSERT_GT(width, ToastPanel::kWidth);
  // The second case is the exact limit: what is left uncovered equals the toast's width plus a
  // margin on both sides, so it must keep its full size. The last case leaves only 100 units,
  // which forces it to shrink.
  const struct {
    float covered;
    bool shrunk;
  } cases[] = {{0.0f, false},
               {width - ToastPanel::kWidth - 2.0f * ToastPanel::kSideMargin, false},  // just room
               {540.0f, true},
               {width - 100.0f, true}};
  for (const auto& c : cases) {
    ToastPanel::SetCoveredLeft(c.covered);
    // Corner 0 serves as bottom left and corner 2 as top right. Subtracting the root's own corners
    // turns world positions into distances from the root's edges.
    const auto corners = panel->GetWorldCorners();
    const float left = corners[0].x - root->GetWorldCorners()[0].x;
    const float right = corners[2].x - root->GetWorldCorners()[0].x;
    const float top = root->GetWorldCorners()[2].y - corners[2].y;
    EXPECT_GE(left, c.covered) << c.covered;
    EXPECT_LE(right, width) << c.covered;
    // Were the root 1280 wide with 540 covered, the toast's middle would have to lie at (540 +
    // 1280) / 2 = 910.
    EXPECT_NEAR((left + right) / 2.0f, (c.covered + width) / 2.0f, 0.01f) << "the middle of the rest";
    EXPECT_NEAR(top, ToastPanel::kTopMargin, 0.01f) << c.covered;
    EXPECT_EQ(toast->fit() < 1.0f, c.shrunk) << c.covered;
    EXPECT_LT(corners[0].y - root->GetWorldCorners()[0].y, height);
  }
  // Uncovered again, the toast is back in the middle at its size.
  ToastPanel::SetCoveredLeft(0.0f);
  EXPECT_EQ(toast->fit(), 1.0f);
  EXPECT_EQ(panel->anchoredPosition().x, 0.0f);
  EXPECT_EQ(panel->localScale().x, 1.0f);
}

class ToastPictureTest : public testing::LocalizedEngineTest {
 protected:
  void TearDown() override {
    // The toast is reset while the localized fixture is still up, so the base TearDown comes last.
    ToastPanel::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
};

// Over the windows at the top of the screen: the text as it stands (a name's markup shows as
// characters) and the button's caption in the language.
TEST_F(ToastPictureTest, TheToastShowsItsTextAsItStandsAndItsButton) {
  UiRoot::Instance();
  auto toast = ToastPanel::Instance();
  toast->Show("", {"Raid: <b>Rook</b> has started a raid battle."}, [](const std::any&) {}, "online.close");
  Frames(40);
  ASSERT_TRUE(toast->IsShowing());
  EXPECT_EQ(toast->bodyLabel()->text(), "Raid: <b>Rook</b> has started a raid battle.");
  testing::ExpectFrameLooksLikeGolden("tests/ui/golden/toast.png");
}

}  // namespace
}  // namespace riposte
