/*
 * Puts popup tasks through the shared notice queue and checks when each one shows, waits and
 * finishes. A message box holds the queue until its window closes, while the season and status
 * tasks finish as soon as they are shown. The recording services stand in for the game: their
 * screenState decides whether a task may show, and they collect the status messages sent.
 */
#include "online/internal/popup_tasks.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "platform/engine/debug.h"
#include "rules/rules_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/rules_services_fake.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class PopupTasksTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
    // In state 1 tasks show at once; the waiting test changes it.
    services_->screenState = 1;
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
  }
  // The hosts are global, so the services are taken out before the engine is torn down.
  void TearDown() override {
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    EngineTest::TearDown();
  }
  // The last open window as a dialog, or null when none is open.
  static engine::Ref<DialogWindow> OpenBox() {
    const auto open = WindowManager::Instance().OpenWindows();
    return open.empty() ? nullptr : engine::RefCast<DialogWindow>(open.back());
  }
  std::shared_ptr<testing::RecordingRulesServices> services_ = std::make_shared<testing::RecordingRulesServices>();
};

TEST_F(PopupTasksTest, TheMessageBoxTaskKeepsTheQueueBusyUntilItsBoxCloses) {
  auto task = std::make_shared<MessageBoxTask>(7, "Kicked");
  int finished = 0;
  task->AddFinished(task.get(), [&finished](QueuedNotice&) { ++finished; });
  QueuePopupTask(task);
  auto box = OpenBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, WindowHelpers::kMessageTitle);
  EXPECT_TRUE(NoticeQueue::Instance().IsBusy());
  EXPECT_EQ(finished, 0);
  QueuePopupTask(std::make_shared<SeasonFinishTask>(std::make_shared<protocol::SeasonFinishEvent>()));
  // The box being shown still counts as pending, hence two.
  EXPECT_EQ(NoticeQueue::Instance().Pending().size(), 2u) << "the season waits behind the box";
  // Closing runs the whole chain within this call: the box finishes, then the season task shows
  // and finishes, so the checks need no waiting.
  box->CloseWithResult(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(NoticeQueue::Instance().IsBusy()) << "the season task logged and finished at once";
  EXPECT_TRUE(NoticeQueue::Instance().Pending().empty());
}

TEST_F(PopupTasksTest, TasksWaitOutScreenStatesTwoAndFive) {
  for (int state : {2, 5}) {
    services_->screenState = state;
    auto status = std::make_shared<StatusMessageTask>();
    auto box = std::make_shared<MessageBoxTask>(0, "x");
    auto season = std::make_shared<SeasonFinishTask>(nullptr);
    // A null event is accepted and gives no unlocks.
    EXPECT_TRUE(season->Unlocks().empty());
    for (const QueuedNoticePtr& task : std::vector<QueuedNoticePtr>{status, box, season}) QueuePopupTask(task);
    EXPECT_EQ(NoticeQueue::Instance().Waiting().size(), 3u) << state;
    EXPECT_TRUE(services_->statusMessages.empty());
    EXPECT_FALSE(OpenBox());
    // Without this, the three tasks from state 2 would still be queued in state 5 and the count
    // would be six.
    NoticeQueue::Instance().Clear();
  }
  services_->screenState = 1;
  QueuePopupTask(std::make_shared<StatusMessageTask>());
  // Exactly one message also shows that the cleared status tasks did not run later.
  EXPECT_EQ(services_->statusMessages.size(), 1u);
  EXPECT_FALSE(NoticeQueue::Instance().IsBusy()) << "the status message completes within Show";
}

}  // namespace
}  // namespace riposte
