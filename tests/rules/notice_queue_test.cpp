/*
 * Checks how a queue shows one notice at a time and what becomes of those that must wait. An added
 * notice is either parked as waiting or goes to pending, where it is tried at once if nothing is
 * showing; one that cannot show moves to waiting and stays there until its group is released.
 * Finish on the shown notice frees the queue and brings up the next pending one in the same call.
 * Scripted notices that log their names cover the queue itself, and the status and daily quest
 * notices then run through it against recording services installed in RulesHosts.
 */
#include "rules/notice_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/debug.h"
#include "rules/rules_hosts.h"
#include "rules/status_notice.h"
#include "rules/daily_quest_notice.h"
#include "tests/support/daily_quest_toasts_fake.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

// A notice that answers CanShow as told and records its showing in a shared log.
class ScriptedNotice : public QueuedNotice {
 public:
  // The log is held by reference and shared by the notices of a test, so its order is the order of
  // showing across all of them.
  ScriptedNotice(std::string name, int group, bool canShow, std::vector<std::string>& log)
      : QueuedNotice(group), name(std::move(name)), canShow(canShow), log_(log) {}
  bool CanShow() override { return canShow; }
  void Show() override {
    // The name is logged before the notice finishes or throws, so even a broken showing leaves a
    // trace. With both flags set it finishes first and throws afterwards.
    log_.push_back(name);
    if (finishInShow) Finish();
    if (throwInShow) throw std::runtime_error("broken notice");
  }
  std::string name;
  bool canShow;
  bool finishInShow = false;
  bool throwInShow = false;

 private:
  std::vector<std::string>& log_;
};

class NoticeQueueTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedNotice> Make(const char* name, bool canShow, int group = 0) {
    return std::make_shared<ScriptedNotice>(name, group, canShow, shown_);
  }
  static std::vector<std::string> Names(const std::vector<QueuedNoticePtr>& list) {
    std::vector<std::string> names;
    // The cast is unchecked, so this may only be given lists that hold nothing but ScriptedNotice.
    // Tests that queue other notices compare the list's size instead.
    for (const auto& n : list) names.push_back(static_cast<ScriptedNotice&>(*n).name);
    return names;
  }
  NoticeQueue queue_;
  std::vector<std::string> shown_;
};

TEST_F(NoticeQueueTest, NoticesThatCannotShowWaitInOrderAndTheFirstThatCanIsShown) {
  auto a = Make("a", false), b = Make("b", false), c = Make("c", true);
  queue_.Add(a, true);  // parked first
  queue_.Add(b, true);
  // c could show, but the true flag parks it without trying it, so it stays behind a and b.
  queue_.Add(c, true);
  queue_.Release(1);  // another group: nothing moves
  EXPECT_EQ(Names(queue_.Waiting()), (std::vector<std::string>{"a", "b", "c"}));
  queue_.Clear();
  queue_.Add(a, false);
  queue_.Add(b, false);
  EXPECT_EQ(Names(queue_.Waiting()), (std::vector<std::string>{"a", "b"}));
  queue_.Add(c, false);
  EXPECT_EQ(shown_, std::vector<std::string>{"c"});
  EXPECT_TRUE(queue_.IsBusy());
  EXPECT_EQ(Names(queue_.Pending()), std::vector<std::string>{"c"}) << "the shown notice stays pending";
}

TEST_F(NoticeQueueTest, ANoticeAddedWhileAnotherShowsWaitsForItsFinish) {
  auto first = Make("first", true), second = Make("second", true);
  queue_.Add(first, false);
  queue_.Add(second, false);
  EXPECT_EQ(shown_, std::vector<std::string>{"first"});
  // Finish itself shows the second notice before it returns; no further call on the queue is
  // needed.
  first->Finish();
  EXPECT_EQ(shown_, (std::vector<std::string>{"first", "second"}));
  second->Finish();
  EXPECT_FALSE(queue_.IsBusy());
  EXPECT_TRUE(queue_.Pending().empty());
  first->Finish();  // a second finish of a gone notice changes nothing
  EXPECT_FALSE(queue_.IsBusy());
}

TEST_F(NoticeQueueTest, FinishingInsideShowMovesOnInTheSameCall) {
  auto quick = Make("quick", true), next = Make("next", true);
  quick->finishInShow = true;
  // Parked, so the end of quick does not pull it in: only the Release below brings it up.
  queue_.Add(next, true);
  queue_.Add(quick, false);
  EXPECT_EQ(shown_, std::vector<std::string>{"quick"});
  EXPECT_FALSE(queue_.IsBusy());
  queue_.Release(0);
  EXPECT_EQ(shown_, (std::vector<std::string>{"quick", "next"}));
}

TEST_F(NoticeQueueTest, ReleaseMovesOnlyItsGroupsNoticesThatCanShow) {
  auto a = Make("a", false, 2), b = Make("b", true, 1), c = Make("c", true, 2), d = Make("d", false, 2);
  for (const auto& n : {a, b, c, d}) queue_.Add(n, true);
  EXPECT_TRUE(queue_.HasWaiting(1));
  queue_.Release(2);
  EXPECT_EQ(shown_, std::vector<std::string>{"c"});
  EXPECT_EQ(Names(queue_.Waiting()), (std::vector<std::string>{"a", "b", "d"}));
  // While c is shown a new notice stays pending, and pending does not count as waiting.
  queue_.Clear();
  queue_.Add(Make("e", false, 2), false);
  EXPECT_FALSE(queue_.HasWaiting(2));
  // Clear dropped c from pending although it is still on show, so e stands alone here; without a
  // Clear the shown notice would be listed too.
  EXPECT_EQ(Names(queue_.Pending()), std::vector<std::string>{"e"});
  c->Finish();
  EXPECT_TRUE(queue_.HasWaiting(2)) << "tried after c finished, it could not show";
  queue_.Clear();
  EXPECT_FALSE(queue_.HasWaiting(2));
}

// Clear empties the lists but does not end the showing. The queue must still hear the finish of
// the cleared notice, or later would never get its turn.
TEST_F(NoticeQueueTest, ClearWhileShownKeepsBusyUntilThatNoticeFinishes) {
  auto shown = Make("shown", true), later = Make("later", true);
  queue_.Add(shown, false);
  queue_.Clear();
  queue_.Add(later, false);
  EXPECT_EQ(shown_, std::vector<std::string>{"shown"});
  EXPECT_TRUE(queue_.IsBusy());
  shown->Finish();
  EXPECT_EQ(shown_, (std::vector<std::string>{"shown", "later"}));
}

TEST_F(NoticeQueueTest, ANoticeWhoseShowThrowsIsFinishedAndTheQueueGoesOn) {
  engine::LogCapture log;
  auto broken = Make("broken", true), next = Make("next", true);
  broken->throwInShow = true;
  // The exception must not leave Add: the queue catches it and counts the notice as finished,
  // otherwise it would stay busy for good.
  queue_.Add(broken, false);
  EXPECT_FALSE(queue_.IsBusy());
  queue_.Add(next, false);
  EXPECT_EQ(shown_, (std::vector<std::string>{"broken", "next"}));
  // Finished inside Show, then thrown: finished once only.
  auto both = Make("both", true);
  both->finishInShow = true;
  both->throwInShow = true;
  // next is still on show and has to finish first, or both would only sit in pending and its Show
  // would not run.
  next->Finish();
  queue_.Add(both, false);
  EXPECT_FALSE(queue_.IsBusy());
}

TEST_F(NoticeQueueTest, TheStatusNoticeWaitsOutFightsAndLoadingThenOpensItsMessage) {
  auto services = std::make_shared<testing::RecordingRulesServices>();
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services; });
  for (int state : {2, 5}) {
    services->screenState = state;
    EXPECT_FALSE(StatusNotice().CanShow()) << state;
  }
  // The loop left state 5 behind. In state 2 the notice is refused when added and goes to waiting
  // without opening its message.
  services->screenState = 2;
  queue_.Add(std::make_shared<StatusNotice>(), false);
  EXPECT_TRUE(services->statusMessages.empty());
  EXPECT_EQ(queue_.Waiting().size(), 1u);
  services->screenState = 1;
  queue_.Release(0);
  EXPECT_EQ(services->statusMessages, std::vector<int>{StatusNotice::kMessage});
  EXPECT_FALSE(queue_.IsBusy());  // finished at once
  // The hosts are shared beyond this test, so the local services are taken out again.
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
}

TEST_F(NoticeQueueTest, AGroupSetLaterIsTheOneReleased) {
  auto moved = Make("moved", true, 0);
  EXPECT_EQ(moved->Order, 0);
  queue_.Add(moved, true);
  // The group is changed after the notice was queued: Release has to compare the group it has now,
  // not the one it had when added.
  moved->SetGroup(2);
  queue_.Release(0);
  EXPECT_TRUE(shown_.empty());
  queue_.Release(2);
  EXPECT_EQ(shown_, std::vector<std::string>{"moved"});
}

// Four threads each keep 200 handlers and remove 200 others, so one Finish must count exactly 4 *
// 200 = 800. A removed handler that survived would add 1000000 and stand out from a lost one,
// which lowers the count.
TEST_F(NoticeQueueTest, FinishedHandlersAddedAndRemovedFromManyThreadsAreAllKept) {
  auto notice = Make("n", true);
  std::atomic<int> calls{0};
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        auto kept = notice->AddFinished(notice.get(), [&calls](QueuedNotice&) { ++calls; });
        auto dropped = notice->AddFinished(notice.get(), [&calls](QueuedNotice&) { calls += 1000000; });
        EXPECT_TRUE(notice->RemoveFinished(dropped));
        (void)kept;
      }
    });
  }
  // All threads are joined before Finish, so the handler list is complete when it is raised.
  for (auto& t : threads) t.join();
  notice->Finish();
  EXPECT_EQ(calls.load(), kThreads * kEach);
  calls = 0;
  notice->Finished.Clear();
  notice->Finish();  // without handlers raising does nothing
  EXPECT_EQ(calls.load(), 0);
}

// Adds the two hosts a daily quest notice needs to the queue fixture. Screen state 1 lets the
// notice show; TearDown removes both hosts so that later tests do not meet them.
class DailyQuestNoticeTest : public NoticeQueueTest {
 protected:
  void SetUp() override {
    services_->screenState = 1;
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.dailyQuestToasts = toasts_; });
  }
  void TearDown() override {
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.dailyQuestToasts = nullptr; });
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
  }
  std::shared_ptr<testing::RecordingRulesServices> services_ = std::make_shared<testing::RecordingRulesServices>();
  std::shared_ptr<testing::RecordingDailyQuestToasts> toasts_ =
      std::make_shared<testing::RecordingDailyQuestToasts>();
  DailyQuestList quests_{std::make_shared<protocol::DailyQuest>()};
};

// If no toast comes up, the notice finishes inside Show and later closes add nothing. If one does,
// the first close finishes it and further closes are ignored: {true, 3, 0} goes from 0 finishes to
// 1, not 3.
TEST_F(DailyQuestNoticeTest, FinishesOnceOnEveryPath) {
  struct Case {
    bool shows;      // the service shows a toast
    int closes;      // toast closes raised after the showing
    int finishedAt;  // finishes counted right after Show
  };
  const Case cases[] = {{false, 0, 1}, {false, 2, 1}, {true, 0, 0}, {true, 1, 0}, {true, 3, 0}};
  for (const Case& c : cases) {
    toasts_->shows = c.shows;
    auto notice = std::make_shared<DailyQuestNotice>(quests_);
    int finished = 0;
    notice->AddFinished(notice.get(), [&finished](QueuedNotice&) { ++finished; });
    auto next = Make("next", true);
    // A fresh queue for each case, since {true, 0, 0} ends with its notice still on show and would
    // block the following ones.
    NoticeQueue queue;
    queue.Add(notice, false);
    queue.Add(next, false);
    EXPECT_EQ(finished, c.finishedAt) << c.shows;
    ASSERT_FALSE(toasts_->asked.empty());
    EXPECT_EQ(toasts_->asked.back(), quests_);
    for (int i = 0; i < c.closes; ++i) toasts_->Close();
    const int expected = c.shows ? (c.closes > 0 ? 1 : 0) : 1;
    EXPECT_EQ(finished, expected) << c.shows << " " << c.closes;
    EXPECT_EQ(shown_.size(), static_cast<size_t>(expected)) << "the next notice shows once this one is done";
    shown_.clear();
  }
  // A notice gone while its toast is up leaves no handler behind.
  toasts_->shows = true;
  { DailyQuestNotice(quests_).Show(); }
  // The count also covers the loop's {true, 0, 0} case, whose toast was never closed.
  EXPECT_EQ(toasts_->ToastClosed().Count(), 0u);
}

TEST_F(DailyQuestNoticeTest, ScreenStatesTwoAndFiveSetItAside) {
  for (int state : {2, 5}) {
    services_->screenState = state;
    // Drops the notice of the previous state, so one notice waits each time and the Release below
    // asks for a single toast.
    queue_.Clear();
    queue_.Add(std::make_shared<DailyQuestNotice>(quests_), false);
    EXPECT_EQ(queue_.Waiting().size(), 1u) << state;
    EXPECT_TRUE(toasts_->asked.empty());
  }
  services_->screenState = 1;
  // With no toast to wait for, the released notice finishes within Show, which leaves the queue
  // idle.
  toasts_->shows = false;
  queue_.Release(0);
  EXPECT_EQ(toasts_->asked.size(), 1u);
  EXPECT_FALSE(queue_.IsBusy());
}

}  // namespace
}  // namespace riposte
