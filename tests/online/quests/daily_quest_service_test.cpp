/*
 * Drives the daily quest service against a recording host that keeps requests, toasts and errors
 * and gives answers when a test asks for them. Lists enter through Apply or through an answer and
 * are compared with the list before, which decides the new-quest count, the completed quests and
 * the toast. The clock is a field of the host, so refresh times, free renewals and forced prices
 * are tested at their exact limits. Toasts pass through the process-wide notice queue, which has
 * to be reset between tests. Going offline drops the list, and the next one then counts as a first
 * list again.
 */
#include "online/quests/daily_quest_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "protocol/command_table.h"
#include "rules/notice_queue.h"
#include "rules/rules_hosts.h"
#include "tests/support/daily_quest_host_fake.h"
#include "tests/support/daily_quest_records.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

namespace p = protocol;
using protocol::Command;

// A whole number of seconds, so dividing by 1000 loses nothing when limits are worked out in
// seconds.
constexpr std::int64_t kF = 1'800'000'000'000;  // a finish time, ms

// A finish time of 0 makes an open quest and any other a completed one. A renewal time of 0 means
// never renewed.
std::shared_ptr<p::DailyQuest> Quest(std::int32_t id, std::int64_t finishMs = 0, std::int64_t renewMs = 0) {
  return testing::MakeQuest({.id = id, .finishMs = finishMs, .renewMs = renewMs});
}

DailyQuestsPtr List(std::vector<std::shared_ptr<p::DailyQuest>> quests) { return testing::MakeQuests(std::move(quests)); }

class DailyQuestServiceTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventHub::Instance();
    rules_->screenState = 1;
    // The service is installed as the toast host too, so that the queue can come back to it when a
    // toast's turn arrives.
    RulesHosts::Modify([&](RulesHosts& hosts) {
      hosts.services = rules_;
      hosts.dailyQuestToasts = service_;
    });
    auto table = std::make_shared<DailyQuestTable>();
    table->RenewIntervalSeconds = 3600;
    table->RefreshDelaySeconds = 3600;
    table->ForceStepSeconds = 3600;
    table->ForceGemsPerStep = 10;
    // Kept in a form that can be changed, so a test can alter prices in the very table the content
    // service holds.
    table_ = table;
    GameContent::Service()->SetDailyQuests(table);
  }
  void TearDown() override {
    RulesHosts::Modify([&](RulesHosts& hosts) {
      hosts.services = nullptr;
      hosts.dailyQuestToasts = nullptr;
    });
    // A toast left unanswered keeps the queue busy, and the next test's toasts would wait behind
    // it.
    NoticeQueue::ResetForTests();
    EngineTest::TearDown();
  }
  int Count(std::string_view command) const {
    int n = 0;
    for (const auto& s : host_->sent) n += s.command == command ? 1 : 0;
    return n;
  }

  std::shared_ptr<testing::RecordingRulesServices> rules_ = std::make_shared<testing::RecordingRulesServices>();
  std::shared_ptr<testing::RecordingDailyQuestHost> host_ = std::make_shared<testing::RecordingDailyQuestHost>();
  // Built from host_, which must therefore be declared above it.
  std::shared_ptr<DailyQuestService> service_ = std::make_shared<DailyQuestService>(host_);
  std::shared_ptr<DailyQuestTable> table_;
};

// Each list is compared with the one just before it: ids not in the old list are new, and a quest
// that gained a finish time has completed.
TEST_F(DailyQuestServiceTest, ListsAreComparedForNewAndCompletedQuests) {
  int changes = 0;
  int countChanges = 0;
  service_->QuestsChanged().Add(this, [&] { ++changes; });
  service_->NewQuestCountChanged().Add(this, [&] { ++countChanges; });

  service_->Apply(List({Quest(1), Quest(2), Quest(3)}));
  EXPECT_EQ(changes, 1) << "the first list is announced";
  EXPECT_EQ(service_->NewQuestCount(), 0) << "but nothing in it counts as new";
  EXPECT_FALSE(service_->HasCompletedQuests());
  EXPECT_TRUE(host_->toasts.empty());

  service_->Apply(List({Quest(1), Quest(4), Quest(5)}));
  EXPECT_EQ(service_->NewQuestCount(), 2);
  ASSERT_EQ(host_->toasts.size(), 1u) << "the new quests' toast runs once the queue lets it";

  // Quest 1 now has a finish time and joins the completed ones. The ids are the same as before, so
  // the count of 2 stays.
  service_->Apply(List({Quest(1, kF), Quest(4), Quest(5)}));
  EXPECT_EQ(service_->NewQuestCount(), 2) << "an update without new ids keeps the count";
  ASSERT_EQ(service_->CompletedQuests().size(), 1u);
  // Only 6 is new against {1, 4, 5}, so the count becomes 1 and not 3. Quest 1 was already
  // completed and is not added a second time.
  service_->Apply(List({Quest(1, kF), Quest(4), Quest(6)}));
  EXPECT_EQ(service_->CompletedQuests().size(), 1u) << "a quest completes once";
  EXPECT_EQ(service_->NewQuestCount(), 1) << "the count is replaced, not added to";
  // The count was announced when it went from 0 to 2 and from 2 to 1. The first list and the
  // update without new ids left it alone and announced nothing.
  EXPECT_EQ(countChanges, 2);
  EXPECT_TRUE(service_->HasActiveQuest());

  service_->ResetNewQuestCount();
  EXPECT_EQ(service_->NewQuestCount(), 0);
  // A negative count is held at 0.
  service_->SetNewQuestCount(-3);
  EXPECT_EQ(service_->NewQuestCount(), 0);

  service_->OnWentOffline();
  EXPECT_FALSE(service_->Quests());
  EXPECT_FALSE(service_->HasCompletedQuests());
  EXPECT_FALSE(service_->HasActiveQuest());
  // Answers the toast shown earlier, after its list is gone. The callback has to cope with that
  // and end its turn in the queue.
  host_->toasts.front()(0);
  service_->Apply(List({Quest(9)}));
  EXPECT_EQ(service_->NewQuestCount(), 0) << "after going offline the next list is a first one again";
}

TEST_F(DailyQuestServiceTest, ACompletedQuestIsRefreshedOnceAfterItsDelay) {
  service_->Apply(List({Quest(1, kF), Quest(2)}));
  // The refresh delay of 3600 seconds after the finish time, in milliseconds. The limit itself is
  // not yet late enough; one millisecond more is.
  host_->nowMs = kF + 3'600'000;
  service_->CheckExpired();
  EXPECT_EQ(Count(Command::GetDailyQuests), 0) << "at the limit itself nothing is sent";
  host_->nowMs += 1;
  // The first call sends and sets the pending flag, and the second finds the flag set and sends
  // nothing.
  service_->CheckExpired();
  service_->CheckExpired();
  EXPECT_EQ(Count(Command::GetDailyQuests), 1) << "one request until its answer";
  EXPECT_TRUE(service_->RefreshPending());

  host_->Answer(0, nullptr, 10692);
  EXPECT_FALSE(service_->RefreshPending()) << "a failure frees the next tick";
  service_->CheckExpired();
  ASSERT_EQ(Count(Command::GetDailyQuests), 2);
  bool done = false;
  // A function carried as the request's state is run once the answer has been handled, which is
  // how a caller learns that its refresh is over.
  host_->sent.back().state = std::function<void()>([&] { done = true; });
  host_->Answer(1, std::const_pointer_cast<p::DailyQuests>(List({Quest(2), Quest(3)})));
  EXPECT_TRUE(done);
  EXPECT_FALSE(service_->RefreshPending());
  // The answer is compared with {1, 2}, so only quest 3 is new.
  EXPECT_EQ(service_->NewQuestCount(), 1);

  // A request the session cannot send would never clear the flag.
  host_->refuseSend = true;
  service_->Request();
  EXPECT_FALSE(service_->RefreshPending());
}

// A renewal is free once the whole interval has passed: 3,600,000 ms after the last one is
// allowed, 3,599,999 ms is not.
TEST_F(DailyQuestServiceTest, FreeRenewalWaitsForTheInterval) {
  host_->nowMs = kF;
  struct Case {
    const char* what;
    std::int64_t renewedMs;
    bool allowed;
  } const cases[] = {
      {"never renewed", 0, true},
      {"exactly one interval ago", kF - 3'600'000, true},
      {"a millisecond short", kF - 3'599'999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->sent.clear();
    const auto quest = Quest(7, 0, c.renewedMs);
    EXPECT_EQ(service_->CanRenew(*quest), c.allowed);
    // Renew makes the same check itself, so a call that comes too early sends nothing.
    service_->Renew(*quest);
    ASSERT_EQ(host_->sent.size(), c.allowed ? 1u : 0u);
    if (c.allowed) {
      EXPECT_EQ(host_->sent[0].command, Command::RenewDailyQuest);
      EXPECT_EQ(host_->sent[0].questId, 7);
    }
  }
  // If a renewal set this flag, it would hold back the refresh that CheckExpired sends.
  EXPECT_FALSE(service_->RefreshPending()) << "a renewal is not a refresh";
}

// The price is the number of whole steps left plus one, times the gems per step. With 5400 seconds
// left, 5400 / 3600 gives 1, so 2 steps cost 20. Exactly 3600 also gives 1 and costs 20, while 1
// second gives 0 and costs 10. Nothing left, no gems per step or a step of 0 gives a price of 0.
// In the last case 3 steps at 1,500,000,000 make 4,500,000,000, which does not fit 32 bits and
// becomes 0 with an error.
TEST_F(DailyQuestServiceTest, TheForcedPriceCountsStartedStepsUpToTheRefreshTime) {
  // The finish time of the quest plus the table's refresh delay, the moment the countdown runs to.
  const std::int64_t refresh = kF / 1000 + 3600;  // seconds
  struct Case {
    const char* what;
    std::int64_t secondsLeft;
    std::int32_t gemsPerStep;
    std::uint32_t step;
    std::int32_t price;
  } const cases[] = {
      {"a step and a half", 5400, 10, 3600, 20},
      {"exactly one step: one more", 3600, 10, 3600, 20},
      {"one second", 1, 10, 3600, 10},
      {"at the refresh time", 0, 10, 3600, 0},
      {"past it", -5, 10, 3600, 0},
      {"no gems per step", 5400, 0, 3600, 0},
      {"no step", 5400, 10, 0, 0},
      {"a price past 32 bits", 3600 * 2, 1'500'000'000, 3600, 0},
  };
  const auto quest = Quest(3, kF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->sent.clear();
    log().Clear();
    table_->ForceGemsPerStep = c.gemsPerStep;
    table_->ForceStepSeconds = c.step;
    // Puts the clock exactly secondsLeft before the refresh time.
    host_->nowMs = (refresh - c.secondsLeft) * 1000;
    EXPECT_EQ(service_->GetForceRenewPrice(*quest), c.price);
    // A price of 0 means there is nothing to buy, so no request goes out.
    service_->ForceRenew(*quest);
    ASSERT_EQ(host_->sent.size(), c.price > 0 ? 1u : 0u);
    if (c.price > 0) {
      EXPECT_EQ(host_->sent[0].command, Command::ForceRenewDailyQuest);
      EXPECT_EQ(host_->sent[0].gems, c.price);
      EXPECT_EQ(host_->sent[0].questId, 3);
    }
    EXPECT_EQ(log().Contains(engine::LogType::Error, "does not fit"), c.gemsPerStep > 1'000'000);
  }
  table_->ForceGemsPerStep = 10;
  table_->ForceStepSeconds = 3600;
  EXPECT_EQ(service_->GetForceRenewPrice(*Quest(4)), 0) << "an open quest cannot be forced";
  // An open quest has no finish time to count from, and -1 says that it has no refresh time.
  EXPECT_EQ(service_->NextRefreshTime(*Quest(4)), -1);
  // The season's end caps the countdown and the price.
  host_->seasonFinishMs = (refresh - 1000) * 1000;
  // The season ends 1000 seconds before the refresh, and the clock stands 500 seconds before that
  // end. The countdown therefore runs to the season's end, and 500 seconds are one started step,
  // or 10 gems.
  host_->nowMs = (refresh - 1500) * 1000;
  EXPECT_EQ(service_->NextRefreshTime(*quest), refresh - 1000);
  EXPECT_EQ(service_->GetForceRenewPrice(*quest), 10);
}

TEST_F(DailyQuestServiceTest, ForcedRenewalAnswers) {
  service_->Apply(List({Quest(3, kF)}));
  host_->nowMs = kF;
  // Forced renewals do not wait for one another, so all three are sent and can be answered in
  // different ways.
  for (int i = 0; i < 3; ++i) service_->ForceRenew(*Quest(3, kF));
  ASSERT_EQ(host_->sent.size(), 3u);
  host_->Answer(0, nullptr, DailyQuestService::kNotEnoughGems);
  host_->Answer(1, nullptr, 10001);
  // Only the lack of gems keeps its own code. The other refusal, 10001, is shown under the general
  // code 10692.
  EXPECT_EQ(host_->errors, (std::vector<std::int32_t>{10004, 10692}));
  EXPECT_EQ(host_->spendings, 0);
  EXPECT_EQ(service_->Quests()->get_quests().size(), 1u) << "a failure leaves the list";
  host_->Answer(2, std::const_pointer_cast<p::DailyQuests>(List({Quest(8)})));
  // Gems are reported as spent only for the renewal that succeeded, and its answer replaces the
  // list.
  EXPECT_EQ(host_->spendings, 1);
  EXPECT_EQ(service_->Quests()->get_quests().front()->get_id(), 8);
}

// A renewal whose answer was lost or could not be read may have been made: never a refusal, one
// box saying so, the list read again (and for a paid one the gems); a refusal is told as one.
// One its connection's end left unanswered has the same box; the next login's record reads the
// list, as nothing can be asked before it.
TEST_F(DailyQuestServiceTest, ARenewalWhoseAnswerWentAstrayIsReadAgainNotRefused) {
  struct Case {
    const char* what;
    bool forced;
    std::int32_t code;  // 0 with no body: unreadable
    int errors, noAnswers, spendings;
  } const cases[] = {
      {"free, timed out", false, -100, 0, 1, 0},
      {"free, unreadable", false, 0, 0, 1, 0},
      {"free, refused", false, 10001, 1, 0, 0},
      {"forced, timed out", true, -100, 0, 1, 1},
      {"forced, unreadable", true, 0, 0, 1, 1},
      {"free, connection ended", false, -102, 0, 1, 0},
      {"forced, connection ended", true, -102, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->sent.clear();
    host_->errors.clear();
    host_->noAnswers = host_->spendings = 0;
    // Gives each case a list to work on, as the one before may have left another in its place.
    service_->Apply(List({Quest(3, kF)}));
    host_->nowMs = kF;
    if (c.forced) {
      service_->ForceRenew(*Quest(3, kF));
    } else {
      service_->Renew(*Quest(3));
    }
    ASSERT_EQ(host_->sent.size(), 1u);
    host_->Answer(0, nullptr, c.code);
    EXPECT_EQ(static_cast<int>(host_->errors.size()), c.errors);
    EXPECT_EQ(host_->noAnswers, c.noAnswers);
    // A paid renewal without a readable answer may have taken the gems, so they are read again. A
    // free one never touches them.
    EXPECT_EQ(host_->spendings, c.spendings);
    // Nothing more is sent after a plain refusal, which changed nothing, nor after the
    // connection's end.
    if (c.noAnswers == 0 || c.code == -102) {
      EXPECT_EQ(host_->sent.size(), 1u);
      continue;
    }
    ASSERT_EQ(host_->sent.size(), 2u);
    EXPECT_EQ(host_->sent[1].command, Command::GetDailyQuests);
    // The second request is the reading of the list, and its answer settles whether the renewal
    // took place.
    host_->Answer(1, std::const_pointer_cast<p::DailyQuests>(List({Quest(8)})));
    EXPECT_EQ(service_->Quests()->get_quests().front()->get_id(), 8) << "the server's list is shown";
  }
}

// A toast's turn in the queue must end even when no toast appears, or later notices would wait for
// an answer that never comes.
TEST_F(DailyQuestServiceTest, TheToastTaskEndsAtOnceWhenNothingIsShown) {
  struct Case {
    const char* what;
    bool suppressed;
    bool allowed;
    bool answerAtOnce;
    bool addedCompleted;
    bool shown;
  } const cases[] = {
      {"shown", false, true, false, false, true},
      {"window 30 is open", true, true, false, false, false},
      {"the screen shows no toast", false, false, false, false, false},
      {"the toast answered as it was shown", false, true, true, false, false},
      {"every new quest is already done", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a free queue, whatever the case before left in it.
    NoticeQueue::ResetForTests();
    host_->toasts.clear();
    host_->suppressed = c.suppressed;
    host_->allowed = c.allowed;
    host_->answerAtOnce = c.answerAtOnce;
    // Makes the next list a first one, which counts nothing as new. Quest 2 in the list after it
    // is then the only new quest.
    service_->OnWentOffline();
    service_->Apply(List({Quest(1)}));
    service_->Apply(List({Quest(1), Quest(2, c.addedCompleted ? kF : 0)}));
    EXPECT_EQ(host_->toasts.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(NoticeQueue::Instance().IsBusy(), c.shown) << "a toast not shown leaves the queue free";
    if (!c.shown) continue;
    // Answer 1 stands for the toast's button. It ends the turn in the queue and opens the quest
    // window.
    host_->toasts.front()(1);
    EXPECT_FALSE(NoticeQueue::Instance().IsBusy());
    EXPECT_EQ(host_->windowsOpened, 1) << "the toast's button opens window 30";
  }
}

}  // namespace
}  // namespace riposte
