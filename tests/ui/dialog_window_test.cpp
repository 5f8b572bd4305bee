/*
 * Opens the dialog windows through the window manager and checks their layout, their results and
 * how they leave the screen. A window is created by id with a DialogArgs record and does its
 * layout in the following frame, so tests adjust it between Open and Frame. Results come back
 * through the record's callback or the window's result event. The prefabs and the window host have
 * to be in place before the first Open. The fixture sets them up in global registries, so whatever
 * a test changes there is put back in TearDown.
 */
#include "ui/windows/dialog_window.h"

#include <gtest/gtest.h>

#include "core/core_hosts.h"
#include "core/screens/screen_manager.h"
#include "core/system/debug_dialog.h"
#include "foundation/event_hub.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class DialogWindowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DialogWindow::RegisterPrefab();
    OnlineDialogWindow::RegisterPrefab();
    ValueDialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
  }
  // The offline event is a local variable of one test, so the global pointer to it must not
  // survive that test. Resetting the cover pass undoes the emptied list of partial windows set by
  // another.
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.offlineEvent = nullptr; });
    WindowCoverPass::ResetForTests();
    EngineTest::TearDown();
  }
  // Opens a window, sets the width of both buttons and runs the frame that lays them out. The
  // result is null if nothing opened or the window is not a T. The default widths of 200 and 300
  // are the numbers behind the button row test.
  template <class T = DialogWindow>
  engine::Ref<T> Open(int id, DialogArgs args, float firstWidth = 200.0f, float secondWidth = 300.0f) {
    auto window = engine::RefCast<T>(WindowManager::Open(id, args));
    if (!window) return nullptr;
    // The layout runs when the window starts, so the prefab's sizes can still change here.
    window->firstButton->gameObject()->template GetComponent<engine::RectTransform>()->set_sizeDelta(
        engine::Vector2(firstWidth, 100.0f));
    window->secondButton->gameObject()->template GetComponent<engine::RectTransform>()->set_sizeDelta(
        engine::Vector2(secondWidth, 100.0f));
    Frame();
    return window;
  }
  // Positions are local to the button's parent. In the rows checked below, x = 0 is the middle of
  // the dialog.
  static float X(const engine::Ref<WindowButton>& b) { return b->transform()->localPosition().x; }
  static float Y(const engine::Ref<WindowButton>& b) { return b->transform()->localPosition().y; }
};

// Button mode 3 together with two captions gives a dialog that shows both buttons; the tests with
// a single button pass mode 1.
DialogArgs TwoButtons(DialogArgs::Callback callback = nullptr) {
  return DialogArgs("title", "body", 3, "ok", "cancel", 1, 0, false, false, "", std::move(callback));
}

TEST_F(DialogWindowTest, TheButtonRowSplitsTheDialogWidthInThreeGaps) {
  auto window = Open(13, TwoButtons());
  ASSERT_TRUE(window);
  EXPECT_FLOAT_EQ(window->dialogWidth, 1100.0f);
  // The buttons take 200 + 300 of 1100, which leaves 600, or three gaps of 200. From the left edge
  // at -550, the second button spans -350 to -50 with its centre at -200. After the next gap the
  // first button spans 150 to 350, centred at 250.
  EXPECT_FLOAT_EQ(X(window->secondButton), -200.0f);
  EXPECT_FLOAT_EQ(X(window->firstButton), 250.0f);
}

TEST_F(DialogWindowTest, OneButtonKeepsTheWidthBetween1100And1680) {
  struct Case {
    float width;
    float dialog;
  };
  // Widths 300 and 980 both stay at the lower bound of 1100, and 1600 reaches the upper bound of
  // 1680. A single button sits in the middle whatever the width.
  for (const Case& c : {Case{300.0f, 1100.0f}, Case{980.0f, 1100.0f}, Case{1600.0f, 1680.0f}}) {
    DialogArgs args("t", "b", 1, "ok", "", 1, 0, false, false, "", nullptr);
    auto window = Open(13, args, c.width);
    EXPECT_FLOAT_EQ(window->dialogWidth, c.dialog) << c.width;
    EXPECT_FLOAT_EQ(X(window->firstButton), 0.0f);
    // Closed before the next round, so that each width is measured with no earlier dialog still
    // open.
    window->CloseWithResult(1);
  }
}

TEST_F(DialogWindowTest, TheCheckboxReportsThreeAndFourAndLowersTheButtons) {
  std::vector<WindowResult> seen;
  // A dialog without a checkbox supplies the reference height, so the test checks the shift of 20
  // and not an absolute position.
  auto plain = Open(13, TwoButtons());
  const float plainY = Y(plain->firstButton);
  plain->CloseWithResult(1);
  DialogArgs args = TwoButtons([&seen](const WindowResult& r) { seen.push_back(r); });
  args.checkboxShown = true;
  args.checkboxLabelText = "remember";
  auto window = Open(13, args);
  EXPECT_FLOAT_EQ(Y(window->firstButton), plainY - 20.0f);
  // The initial state reached no one.
  EXPECT_TRUE(seen.empty());
  // Ticking reports 3 and clearing reports 4 through the same callback that hears the closing
  // result. A callback must therefore not take every call to mean that the dialog has closed.
  window->checkbox->set_isOn(true);
  window->checkbox->set_isOn(false);
  EXPECT_EQ(seen, (std::vector<WindowResult>{3, 4}));
  EXPECT_FALSE(window->get_IsClosed());
}

TEST_F(DialogWindowTest, TheOnlineDialogClosesWithOneWhenTheGameGoesOffline) {
  engine::Event<> offline;
  // The event is installed before the window opens, so it is already there whenever the window
  // subscribes.
  UiHosts::Modify([&](UiHosts& hosts) { hosts.offlineEvent = &offline; });
  std::vector<WindowResult> results;
  auto window = Open<OnlineDialogWindow>(41, TwoButtons());
  ASSERT_TRUE(window);
  window->AddHandler(WindowBase::kResultEvent,
                     EventMap<WindowResult>::Callback(window.get(), [&results](WindowResult r) { results.push_back(r); }));
  offline.Invoke();
  // The first call has already closed the window, so this one must not add a second result.
  offline.Invoke();
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
  // Closing does not destroy the window at once. The reference turns empty only after a frame has
  // run.
  Frame();
  EXPECT_FALSE(window);
}

TEST_F(DialogWindowTest, TheValueDialogsButtonsWaitUntilTheTextWasRead) {
  std::string body;
  for (int i = 0; i < 40; ++i) body += "line\n";
  DialogArgs args("t", body, 3, "ok", "no", 1, 0, false, false, "", nullptr);
  args.bodyIsAlias = false;
  auto window = engine::RefCast<ValueDialogWindow>(WindowManager::Open(14, args));
  ASSERT_TRUE(window);
  // Font and size are fixed before the layout frame so that the text is sure to overflow: 40 lines
  // at size 40 need roughly 1600 units of height.
  window->bodyLabel->set_font(Localization::LoadFont("Main"));
  window->bodyLabel->set_fontSize(40);
  Frame();
  ASSERT_TRUE(window->Overflows());
  EXPECT_FALSE(window->firstButton->interactable());
  EXPECT_TRUE(window->scrollBar->gameObject()->activeSelf());
  // Far more than the text's length, so the scroll has to stop at the end, where the bar reads 1.
  // Reaching the end is what releases both buttons.
  window->Scroll(100000.0f);
  EXPECT_FLOAT_EQ(window->scrollBar->normalizedValue(), 1.0f);
  EXPECT_TRUE(window->firstButton->interactable());
  EXPECT_TRUE(window->secondButton->interactable());
}

TEST_F(DialogWindowTest, AShortValueDialogTextNeitherScrollsNorWaits) {
  DialogArgs args("t", "short", 3, "ok", "no", 1, 0, false, false, "", nullptr);
  args.bodyIsAlias = false;
  auto window = engine::RefCast<ValueDialogWindow>(WindowManager::Open(14, args));
  ASSERT_TRUE(window);
  Frame();
  EXPECT_FALSE(window->Overflows());
  EXPECT_FALSE(window->scrollBar->gameObject()->activeSelf());
  EXPECT_TRUE(window->firstButton->interactable());
}

TEST_F(DialogWindowTest, ALiteralBodyIsShownAsItStandsAndOnlyItsFlagMakesItSo) {
  // Holds a rich text tag, a numbered placeholder and an @ token, so any processing of the text
  // would show up as a difference.
  const std::string body = "Remove <b>Rook</b> {0} @gems@ from the raid?";
  // The literal flag sets bodyIsLiteral only, kAllAliases sets bodyIsAlias only, and 0 sets
  // neither. A plain body is thus a third case and not the same as a literal one.
  for (const int flags : {WindowHelpers::kLiteralBody, 0, WindowHelpers::kAllAliases}) {
    auto window = engine::RefCast<DialogWindow>(WindowHelpers::ShowMessageBox(
        "t", body, std::string("ok"), std::nullopt, nullptr, 1, 0, false, false, {}, flags));
    ASSERT_TRUE(window);
    Frame();
    const bool literal = flags == WindowHelpers::kLiteralBody;
    EXPECT_EQ(window->bodyIsLiteral, literal) << flags;
    EXPECT_EQ(window->bodyIsAlias, flags == WindowHelpers::kAllAliases) << flags;
    if (literal) {
      EXPECT_EQ(window->bodyLabel->text(), body);
      EXPECT_EQ(window->bodyLabel->get_Alias(), "");
    }
    window->CloseWithResult(1);
    Frame();
  }
}

TEST_F(DialogWindowTest, AnArgumentThatIsNotADialogRecordOpensWithoutButtons) {
  // The manager passes the argument on untyped, so the window has to cope with a value of the
  // wrong type: it still opens, but without any button.
  auto window = engine::RefCast<DialogWindow>(WindowManager::Open(13, std::string("not a dialog")));
  ASSERT_TRUE(window);
  Frame();
  EXPECT_TRUE(window->shownButtons.empty());
  EXPECT_FALSE(window->firstButton->gameObject()->activeSelf());
}

// A window destroyed without its close (by hand, or with its scene) hands the screen back: the
// one under it is the top again and shows, as it did before the other opened over it.
TEST_F(DialogWindowTest, AWindowDestroyedWithoutItsCloseShowsTheOneUnderItAgain) {
  // Dialogs leave what lies under them in view; here the upper one covers the lower.
  WindowCoverPass::SetPartialWindows({});
  auto lower = Open(13, DialogArgs("t", "b", 1, "ok", "", 1, 0, false, false, "", nullptr));
  ASSERT_TRUE(lower);
  const engine::render::RgbaImage alone = engine::ScreenCapture::RenderFrame();
  auto upper = Open(13, TwoButtons(), 400.0f, 500.0f);
  ASSERT_TRUE(upper);
  EXPECT_FALSE(lower->gameObject()->activeSelf());
  // The comparison below demands a clear difference from the first picture. Without it, the final
  // check would also pass if the upper dialog had never been drawn.
  const engine::render::RgbaImage covered = engine::ScreenCapture::RenderFrame();
  // Two wide buttons instead of the lower one's one.
  ASSERT_GT(testing::ChannelsOff(covered, alone), 5000u) << "the upper one shows instead";

  // This bypasses CloseWithResult, so the manager has to react to the destruction itself. The
  // checks that follow run before any frame, so the lower window must be back by the time the call
  // returns.
  engine::Object::DestroyImmediate(upper->gameObject());
  EXPECT_EQ(WindowManager::Instance().TopWindow(), lower);
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 1u);
  EXPECT_TRUE(lower->gameObject()->activeSelf());
  Frame();
  testing::ExpectPicturesAlike(engine::ScreenCapture::RenderFrame(), alone, "after the destroy");
  // Its back key closes the lower one, and nothing is left open.
  WindowStack::Instance().Back();
  Frame();
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  EXPECT_FALSE(lower);
}

TEST(DialogArgsTest, CaptionsAndTextsStartAsAliases) {
  // The start value -1 means the callback never ran, and -2 that it ran with an empty result. The
  // expected 1 can therefore only be the first button's style passed through.
  int got = -1;
  DialogArgs args("t", "b", 2, "ok", "cancel", 1, 0, true, false, "again",
                  [&](const WindowResult& r) { got = r.value_or(-2); });
  EXPECT_TRUE(args.titleIsAlias && args.bodyIsAlias && args.firstCaptionIsAlias &&
              args.secondCaptionIsAlias);
  EXPECT_EQ(args.buttonMode, 2);
  EXPECT_EQ(args.secondCaption, "cancel");
  EXPECT_TRUE(args.checkboxShown);
  args.callback(WindowResult(args.firstButtonStyle));
  EXPECT_EQ(got, 1);
}

TEST_F(DialogWindowTest, TheDebugDialogOpensAValueDialogWithItsLiteralTextsWhenAFailureIsShown) {
  CoreHosts::Modify([](CoreHosts& hosts) { hosts.debugDialog = &WindowHelpers::OpenDebugDialog; });
  // The first argument says whether there is a failure to show, the reverse of a usual assert
  // condition. With false, nothing opens and the call returns false.
  EXPECT_FALSE(DebugDialog::ShowAssert(false, "checks", "all fine"));
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  ASSERT_TRUE(DebugDialog::ShowAssert(true, "button_ok", "2 errors\nstage A"));
  auto window = engine::RefCast<ValueDialogWindow>(WindowManager::Instance().TopWindow());
  ASSERT_TRUE(window);
  Frame();
  // Title and text are shown as they are, even when they look like an alias.
  EXPECT_EQ(window->titleLabel->GetText(), "button_ok");
  EXPECT_EQ(window->bodyLabel->GetText(), "2 errors\nstage A");
  // With the gate off, the button can be pressed straight away, however long the message is.
  EXPECT_FALSE(window->scrollGate);
  ASSERT_EQ(window->shownButtons.size(), 1u);
  window->firstButton->Click();
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  // Takes the global hook out again, which also sets up the last check: a failure that nobody can
  // display returns false.
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = nullptr; });
  EXPECT_FALSE(DebugDialog::ShowAssert(true, "checks", "nobody listens"));
}

}  // namespace
}  // namespace riposte
