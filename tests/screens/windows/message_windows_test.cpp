// The message windows (2, 5, 6) and the purchase confirmation (3) opened through their
// openers: their texts, their buttons and back key reporting once, a foreign record, and the
// confirmation's durations (whole days counted into the hours).
#include "screens/windows/message_windows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "platform/engine/application.h"
#include "platform/render/png_codec.h"
#include "tests/support/golden_picture.h"
#include "platform/render/screen_capture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Each test opens a window, acts on it and then checks it from two sides: the callback given to
// the opener, and the count of windows on the stack. Recorder supplies that callback and writes
// into calls and last, which the fixture owns, so a test that opens several windows sets calls
// back to zero first. The duration and effects texts are checked through static functions, with no
// window open. The last test instead draws the window, decodes the screenshot and judges it by its
// pixels.
class MessageWindowsTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    RegisterMessageWindows();
  }
  // A callback that counts its calls and keeps the last result.
  std::function<void(const WindowResult&)> Recorder() {
    // The lambda holds a bare pointer to the fixture, so a window must not report through it after
    // the test object is gone.
    return [this](const WindowResult& r) {
      ++calls;
      last = r;
    };
  }
  // Tests assert on the returned Ref before reading fields, so a window of an unexpected type
  // fails there and not at a null access.
  template <class T>
  static engine::Ref<T> As(const WindowRef& window) {
    return engine::RefCast<T>(window);
  }
  int calls = 0;
  WindowResult last;
};

TEST_F(MessageWindowsTest, ThePurchaseDurationCountsWholeDaysIntoTheHours) {
  // Hours are not wrapped at a day: 90000 / 3600 gives 25 hours and leaves nothing over. Below one
  // hour the text drops the hours part, so 3599 reads 59:59 while 3600 reads 1:00:00.
  struct Case {
    std::int64_t seconds;
    std::int64_t h, m, s;
    const char* text;
  } cases[] = {{5400, 1, 30, 0, "1:30:00"}, {3599, 0, 59, 59, "59:59"}, {3600, 1, 0, 0, "1:00:00"},
               {90000, 25, 0, 0, "25:00:00"}};
  for (const Case& c : cases) {
    const auto parts = PurchaseConfirmWindow::Split(c.seconds);
    EXPECT_EQ(parts.hours, c.h) << c.seconds;
    EXPECT_EQ(parts.minutes, c.m) << c.seconds;
    EXPECT_EQ(parts.seconds, c.s) << c.seconds;
    EXPECT_EQ(PurchaseConfirmWindow::DurationText(c.seconds), c.text);
  }
}

TEST_F(MessageWindowsTest, ThePurchaseConfirmationStatesThePriceAndReportsOnce) {
  // The texts depend on the variant and the duration together: variant 0 takes the texts numbered
  // 0 without a duration but those numbered 2 with 5400 seconds. Variant 2 has no title and uses
  // the general confirm caption. A null durationPart means the body is not searched for one.
  struct Case {
    int variant;
    std::int64_t duration;
    const char* title;
    const char* caption;
    const char* durationPart;
  } cases[] = {
      {0, 0, "purchase_confirm_title_0", KindMessageWindow::kFirstCaption, nullptr},
      {0, 5400, "purchase_confirm_title_2", "purchase_confirm_caption_2", "Lasts 1:30:00"},
      {1, 90000, "purchase_confirm_title_1", "purchase_confirm_caption_1", "Unlocked for 25:00:00"},
      {2, 0, "", WindowBase::kConfirmCaption, nullptr},
  };
  for (const Case& c : cases) {
    calls = 0;
    auto window = As<PurchaseConfirmWindow>(WindowHelpers::ShowWindow3(c.variant, 1, 250, Recorder(), c.duration));
    ASSERT_TRUE(window) << c.variant;
    Frame();
    EXPECT_EQ(window->title, c.title);
    EXPECT_EQ(window->firstCaption, c.caption);
    const std::string body = window->bodyLabel->GetText();
    EXPECT_NE(body.find("Price: 250 gems"), std::string::npos) << body;
    if (c.durationPart) EXPECT_NE(body.find(c.durationPart), std::string::npos) << body;
    // Both buttons are clicked with no frame between them. The first click must settle the result,
    // so the second neither calls back again nor replaces the 1 with its own 0.
    window->firstButton->Click();
    window->secondButton->Click();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, WindowResult(1));
  }
}

TEST_F(MessageWindowsTest, EachWindowClosesByItsButtonsAndTheBackKeyWithOneCallback) {
  // The openers take the callback at different positions, so each is wrapped into one signature
  // and the loop can treat them alike.
  const std::function<WindowRef(std::function<void(const WindowResult&)>)> openers[] = {
      [](auto cb) { return WindowHelpers::ShowFightNotice(cb, 7); },
      [](auto cb) { return WindowHelpers::ShowWindow3(0, 0, 10, cb, 0); },
      [](auto cb) { return WindowHelpers::ShowWindow5({}, 0, cb); },
      [](auto cb) { return WindowHelpers::ShowWindow6(0, cb, {}); },
  };
  for (const auto& open : openers) {
    // Way 0 is the first button and reports 1, way 1 is the second and reports 0, way 2 is the
    // back key and reports whatever the window names as its default. Four openers and three ways
    // make twelve openings.
    for (int way = 0; way < 3; ++way) {
      calls = 0;
      WindowRef window = open(Recorder());
      ASSERT_TRUE(window);
      Frame();
      EXPECT_EQ(WindowStack::Instance().Count(), 1u);
      auto base = As<WindowBase>(window);
      ASSERT_TRUE(base);
      // The name and the expected result are read while the window is still open, before any of
      // the three ways closes it.
      const std::string type = base->TypeName();
      const WindowResult expected = way == 0 ? WindowResult(1) : way == 1 ? WindowResult(0) : base->GetDefaultResult();
      if (way == 0) base->get_FirstButton()->Click();
      if (way == 1) base->get_SecondButton()->Click();
      if (way == 2) WindowStack::Instance().Back();
      Frame();
      EXPECT_EQ(calls, 1) << type << " " << way;
      EXPECT_EQ(last, expected) << type << " " << way;
      // An empty stack here is also what lets the next round expect exactly one window after
      // opening.
      EXPECT_EQ(WindowStack::Instance().Count(), 0u);
    }
  }
}

TEST_F(MessageWindowsTest, TheFightNoticeTagsItsButtons) {
  auto window = As<NoticeWindow>(WindowHelpers::ShowFightNotice(Recorder(), 7));
  ASSERT_TRUE(window);
  Frame();
  EXPECT_EQ(window->firstButton->tag, 7);
  EXPECT_EQ(window->secondButton->tag, 7);
  EXPECT_EQ(window->title, WindowHelpers::kFightNoticeTitle);
}

TEST_F(MessageWindowsTest, TheItemEffectsBodyListsShownEntriesAndTheDuration) {
  using E = ItemEffectsRecord::Entry;
  // Entries with value 0 are left out, so Power 0 alone gives an empty body and Luck 0 leaves no
  // trailing comma. With no entries the duration stands alone.
  struct Case {
    ItemEffectsRecord effects;
    std::string body;
  } cases[] = {
      {{0, {E{"Power", 0}}}, ""},
      {{0, {E{"Power", 3}, E{"Guard", 2}, E{"Luck", 0}}}, "Power +3, Guard +2"},
      {{3599, {}}, "59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemEffectsWindow::BuildBody(c.effects, ""), c.body);
  // From one hour on only the time itself is searched for, so wording around it may change without
  // breaking this check.
  const std::string hours = ItemEffectsWindow::BuildBody({3600, {}}, "");
  EXPECT_NE(hours.find("1:00:00"), std::string::npos) << hours;
  // The second argument is a text key: its localized sentence comes first and the entries follow
  // on a new line.
  EXPECT_EQ(ItemEffectsWindow::BuildBody({0, {E{"Power", 1}}}, "item_effects_kind_2"),
            "You can use this now.\nPower +1");
}

TEST_F(MessageWindowsTest, TheKindMessageChoosesItsTextsByKind) {
  // The 3 in the body comes from the record's last field, not from the 90 in front. The null
  // callback is accepted, as this test reads only texts and button modes.
  auto timed = As<KindMessageWindow>(WindowHelpers::ShowWindow6(2, nullptr, TimedCountRecord{90, 0, 3}));
  ASSERT_TRUE(timed);
  Frame();
  EXPECT_NE(timed->bodyLabel->GetText().find("for 3"), std::string::npos) << timed->bodyLabel->GetText();
  EXPECT_EQ(timed->buttonMode, 3);
  // Kind 9 is given an empty record and must still open, with the title at index 3 and button mode
  // 1.
  auto other = As<KindMessageWindow>(WindowHelpers::ShowWindow6(9, nullptr, {}));
  ASSERT_TRUE(other);
  Frame();
  EXPECT_EQ(other->buttonMode, 1);
  EXPECT_EQ(other->title, KindMessageWindow::kTitles[3]);
}

TEST_F(MessageWindowsTest, AForeignRecordIsLoggedAndClosesWithZero) {
  WindowRef window = WindowManager::Open(3, std::string("not a record"));
  Frame();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "PurchaseConfirmWindow opened without its record"));
  auto base = As<WindowBase>(window);
  // Either outcome passes, no window at all or one that is already closed; what must hold is that
  // nothing stays on the stack.
  EXPECT_TRUE(!base || base->get_IsClosed());
  EXPECT_EQ(WindowStack::Instance().Count(), 0u);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// What a player sees of the confirmation: the panel, its texts and both buttons.
TEST_F(MessageWindowsTest, TheConfirmationDrawsItsPanelTextsAndButtons) {
  engine::Application::set_isPlaying(true);
  auto window = As<PurchaseConfirmWindow>(WindowHelpers::ShowWindow3(0, 1, 250, nullptr, 5400));
  ASSERT_TRUE(window);
  Frames(3);
  const auto picture = tempDir() / "confirm.png";
  std::string error;
  ASSERT_TRUE(engine::ScreenCapture::WriteScreenshot(picture.string(), &error)) << error;
  testing::ExpectNoTextOverText("confirm.png");
  // When the variable holds a path, the picture is also copied there, replacing an earlier one, so
  // it can be looked at after the run.
  if (const char* keep = std::getenv("RIPOSTE_WINDOW_PICTURE")) {
    std::filesystem::copy_file(picture, keep, std::filesystem::copy_options::overwrite_existing);
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  // Pixels lie row by row from the top, four bytes each. In an image 100 wide, x 2 and y 1 start
  // at byte (100 + 2) * 4 = 408. There is no bounds check, so callers must stay inside the
  // picture.
  auto at = [&](int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  const int cx = image->width / 2;
  const int cy = image->height / 2;
  // The panel's dark blue in the middle, the green first button on the right, the red second
  // on the left; white text pixels somewhere on the panel.
  const auto panel = at(cx - 300, cy);
  // Colours are compared channel against channel, not with exact values, so a small change of
  // shade does not fail the test.
  EXPECT_GT(panel[2], panel[0]);
  // The panel is as tall as its two lines: the buttons' row stands close under them.
  const auto first = at(cx + 130, cy + 170);
  EXPECT_GT(first[1], first[0]);
  const auto second = at(cx - 130 - 80, cy + 170);
  EXPECT_GT(second[0], second[1]);
  int light = 0;
  // The scan covers 350 rows and every second of 680 columns, 119000 samples, and stops above the
  // row where the buttons were sampled. More than 200 near-white ones must be found.
  for (int y = cy - 200; y < cy + 150; ++y) {
    for (int x = cx - 340; x < cx + 340; x += 2) {
      const auto p = at(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
    }
  }
  EXPECT_GT(light, 200);
}

}  // namespace
}  // namespace riposte
