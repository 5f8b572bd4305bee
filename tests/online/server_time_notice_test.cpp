// The restart notice: whole minutes left on the server clock, worked out when it shows (toward
// zero, kept within 32 bits); it waits while the hub or a fight is on screen until its group is
// released at a better time; its toast finishes it exactly once, by the button or by closing,
// and keeps no subscription of it afterwards. The error boxes open once per code.
#include "online/server_time_notice.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "online/online_texts.h"
#include "online/server_error_dialog.h"
#include "rules/notice_queue.h"
#include "support/recorded_window_host.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/dialog_window.h"

namespace riposte {
namespace {

constexpr std::int64_t kServerTimeNoticeNow = 1900000000000;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ServerTimeNoticeMinutes, WholeMinutesTowardZeroWithin32Bits) {
  struct Case {
    std::int64_t ahead;
    std::int32_t minutes;
  } cases[] = {
      {10 * 60000 + 30000, 10}, {59999, 0},  {60000, 1},        {0, 0},
      {-1, 0},                  {-60001, -1}, {-3600000, -60},
      {std::int64_t{kMax} * 60000 + 59999, kMax},  // the last minute that fits
      {(std::int64_t{kMax} + 1) * 60000, kMax},    // beyond: saturated, not wrapped
      {(std::int64_t{kMin} - 1) * 60000, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServerTimeNotice::MinutesLeft(kServerTimeNoticeNow + c.ahead, kServerTimeNoticeNow),
              c.minutes)
        << c.ahead;
  }
  // A server time far in the future and a clock near the other end: no overflow of the difference.
  EXPECT_EQ(ServerTimeNotice::MinutesLeft(std::numeric_limits<std::int64_t>::max(), -1), kMin);
}

class ServerTimeNoticeTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    Frame();
  }
  std::shared_ptr<ServerTimeNotice> Notice(std::int64_t ahead) {
    auto notice =
        std::make_shared<ServerTimeNotice>(kServerTimeNoticeNow + ahead, [this] { return now_; });
    notice->AddFinished(this, [this](QueuedNotice&) { ++finished_; });
    return notice;
  }
  // Frames until the toast is fully open; bounded.
  bool ToastOpen() {
    for (int i = 0; i < 120; ++i) {
      auto toast = ToastPanel::Existing();
      if (toast && toast->IsShowing()) return true;
      Frame();
    }
    return false;
  }
  bool ToastClosed() {
    for (int i = 0; i < 120; ++i) {
      auto toast = ToastPanel::Existing();
      if (!toast || (!toast->IsShowing() && toast->openness() == 0.0f)) return true;
      Frame();
    }
    return false;
  }
  // The toast's lines: the title, then the minutes' text.
  static std::string Body(std::int32_t minutes) {
    return Localization::Get(online_texts::kRestartTitle) + "\n" + ServerTimeNotice::Text(minutes);
  }
  std::int64_t now_ = kServerTimeNoticeNow;
  int finished_ = 0;
};

TEST_F(ServerTimeNoticeTest, TheToastTellsTheMinutesLeftWhenItShows) {
  auto notice = Notice(10 * 60000 + 30000);
  now_ += 2 * 60000;  // it waited two minutes before its turn
  NoticeQueue::Instance().Enqueue(notice);
  ASSERT_TRUE(ToastOpen());
  EXPECT_EQ(ToastPanel::Existing()->bodyText(), Body(8));
  EXPECT_NE(ServerTimeNotice::Text(8).find('8'), std::string::npos);
  EXPECT_NE(ServerTimeNotice::Text(8), "8") << "the lead and trail texts are there";
  EXPECT_NE(Localization::Get(online_texts::kRestartTitle), online_texts::kRestartTitle) << "a translated title";
  // The button's caption is the alias the toast translates.
  EXPECT_EQ(ToastPanel::Existing()->caption(), online_texts::kRestartButton);
}

TEST_F(ServerTimeNoticeTest, AButtonOrACloseFinishesItOnceAndLeavesNoSubscription) {
  for (bool button : {true, false}) {
    SCOPED_TRACE(button ? "button" : "closed");
    finished_ = 0;
    auto past = Notice(-5 * 60000);  // a time already past still shows
    auto next = Notice(60000);
    NoticeQueue::Instance().Enqueue(past);
    NoticeQueue::Instance().Enqueue(next);
    ASSERT_TRUE(ToastOpen());
    EXPECT_EQ(ToastPanel::Existing()->bodyText(), Body(-5));
    const std::size_t before = ToastPanel::Existing()->Closed().Count();
    if (button) {
      ToastPanel::Existing()->CloseWithOutcome(true);
    } else {
      ToastPanel::CloseNow();
    }
    ASSERT_TRUE(ToastClosed());
    EXPECT_EQ(finished_, 1);
    // The queue went on with the next notice, which holds the toast's one subscription now.
    ASSERT_TRUE(ToastOpen());
    EXPECT_EQ(ToastPanel::Existing()->bodyText(), Body(1));
    EXPECT_EQ(ToastPanel::Existing()->Closed().Count(), before);
    ToastPanel::CloseNow();
    ASSERT_TRUE(ToastClosed());
    EXPECT_EQ(finished_, 2);
    EXPECT_EQ(ToastPanel::Existing()->Closed().Count(), before - 1);
    EXPECT_FALSE(NoticeQueue::Instance().IsBusy());
  }
}

TEST_F(ServerTimeNoticeTest, ItWaitsWhileTheHubOrAFightIsShownUntilReleasedLater) {
  for (int screen : {2, 5}) {
    SCOPED_TRACE(screen);
    finished_ = 0;
    ScreenManager::Instance().Show(screen);
    ASSERT_TRUE(ScreenManager::Instance().IsHubOrFight());
    auto notice = Notice(3 * 60000);
    NoticeQueue::Instance().Enqueue(notice);
    EXPECT_TRUE(NoticeQueue::Instance().HasWaiting(0));
    NoticeQueue::Instance().ResumeKind(0);  // still on that screen: it keeps waiting
    EXPECT_TRUE(NoticeQueue::Instance().HasWaiting(0));
    EXPECT_FALSE(ToastPanel::Existing() && ToastPanel::Existing()->IsShowing());
    ScreenManager::Instance().Show(3);
    ASSERT_FALSE(ScreenManager::Instance().IsHubOrFight());
    NoticeQueue::Instance().ResumeKind(0);
    EXPECT_FALSE(NoticeQueue::Instance().HasWaiting(0));
    ASSERT_TRUE(ToastOpen());
    ToastPanel::CloseNow();
    ASSERT_TRUE(ToastClosed());
    EXPECT_EQ(finished_, 1);
  }
}

// The error dialog opens window 41; message boxes window 13.
const DialogArgs* ServerTimeNoticeArgsOf(const std::any& args) {
  if (const auto* box = std::any_cast<DialogArgs>(&args)) return box;
  return std::any_cast<Dialog41Args>(&args);
}

class ServerErrorDialogTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows_; });
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    LocalizedEngineTest::TearDown();
  }
  // The boxes opened so far, their titles in order.
  std::vector<std::string> Titles() const { return Fields(true); }
  std::vector<std::string> Bodies() const { return Fields(false); }
  std::vector<std::string> Fields(bool titles) const {
    std::vector<std::string> fields;
    for (const auto& window : WindowManager::Instance().OpenWindows()) {
      auto recorded = engine::RefCast<testing::RecordedWindow>(window);
      if (const DialogArgs* args = ServerTimeNoticeArgsOf(recorded->args))
        fields.push_back(titles ? args->title : args->body);
    }
    return fields;
  }
  static void CloseTop() {
    auto recorded = engine::RefCast<testing::RecordedWindow>(WindowManager::Instance().TopWindow());
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(ServerTimeNoticeArgsOf(recorded->args));
    const DialogArgs args = *ServerTimeNoticeArgsOf(recorded->args);
    WindowManager::Instance().OnWindowClosed(recorded);
    if (args.callback) args.callback(WindowResult(1));
  }
  std::shared_ptr<testing::RecordedWindowHost> windows_;
};

TEST_F(ServerErrorDialogTest, OneBoxPerCodeWhileOpenEachClosingOnce) {
  int closed = 0;
  EXPECT_TRUE(ServerErrorDialog::ShowOnce(10698, [&] { ++closed; }));
  EXPECT_FALSE(ServerErrorDialog::ShowOnce(10698, [&] { closed += 100; }));
  EXPECT_TRUE(ServerErrorDialog::ShowOnce(202));
  EXPECT_TRUE(ServerErrorDialog::ShowOnce(10005));
  EXPECT_TRUE(ServerErrorDialog::ShowOnce(1));
  const std::vector<std::string> titles = Titles();
  const std::vector<std::string> bodies = Bodies();
  ASSERT_EQ(titles.size(), 4u);
  // Each code its own text; the lost connection its own title, the others the common one.
  EXPECT_NE(bodies[0], bodies[1]);
  EXPECT_NE(bodies[1], bodies[2]);
  EXPECT_NE(bodies[2], bodies[3]);
  EXPECT_NE(titles[0], titles[1]);
  EXPECT_EQ(titles[1], titles[2]);
  EXPECT_EQ(titles[2], titles[3]);
  for (int i = 0; i < 3; ++i) CloseTop();
  EXPECT_TRUE(ServerErrorDialog::IsOpen(10698));
  CloseTop();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ServerErrorDialog::IsOpen(10698));
  EXPECT_TRUE(ServerErrorDialog::ShowOnce(10698)) << "closed, the code may show again";
}

}  // namespace
}  // namespace riposte
