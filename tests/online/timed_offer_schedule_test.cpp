// The timed offers on a server clock the test moves: which packs become offers (start 0, an end
// in the past, an end this second, a future start), starts and ends on the clock's beats in
// order, a rebuild that drops offers and their calls, the offers by state and by product id;
// then against the project's game server, with the server's clock shifted.
#include "online/timed_offer_schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "data/content_tables.h"
#include "online/server_time_scheduler.h"

namespace riposte {
namespace {

using State = TimedOfferSchedule::OfferState;

constexpr std::int64_t kNow = 1'800'000'000;  // seconds of server time

PackDef Pack(std::string id, std::int64_t start, std::int64_t end) {
  PackDef pack;
  pack.id = std::move(id);
  pack.title = pack.id + " title";
  pack.startTime = start;
  pack.endTime = end;
  return pack;
}

class TimedOfferScheduleTest : public ::testing::Test {
 protected:
  TimedOfferScheduleTest() {
    scheduler_ = std::make_shared<ServerTimeScheduler>([this] { return nowMs_; });
    TimedOfferSchedule::Clock clock;
    clock.scheduler = [this] { return scheduler_; };
    clock.nowSeconds = [this] { return nowMs_ / 1000; };
    schedule_ = std::make_unique<TimedOfferSchedule>(clock);
    schedule_->OfferStarted().Add(this, [this](const ShopItemPtr& item) { events_.push_back("start " + item->Id); });
    schedule_->OfferEnded().Add(this, [this](const ShopItemPtr& item) { events_.push_back("end " + item->Id); });
  }

  // The server clock moves to the second given; a ping answer is the beat that runs what is due.
  void Beat(std::int64_t seconds) {
    nowMs_ = seconds * 1000;
    scheduler_->OnPingResult(true);
  }
  void Rebuild(std::vector<PackDef> packs) {
    index_.packs = std::move(packs);
    schedule_->Rebuild(&index_);
  }
  std::vector<std::string> Ids(State state) const { return schedule_->ProductIds(state); }

  std::int64_t nowMs_ = kNow * 1000;
  std::shared_ptr<ServerTimeScheduler> scheduler_;
  std::unique_ptr<TimedOfferSchedule> schedule_;
  ItemIndexTable index_;
  std::vector<std::string> events_;
};

TEST_F(TimedOfferScheduleTest, WhichPacksBecomeOffersAndInWhichState) {
  const struct {
    const char* what;
    std::int64_t start, end;
    bool offer;
    State state;
    std::vector<std::string> events;  // while rebuilding
  } cases[] = {
      {"start 0", 0, kNow + 60, false, State::NotStarted, {}},
      {"negative start", -5, kNow + 60, false, State::NotStarted, {}},
      {"end 0", kNow - 60, 0, false, State::NotStarted, {}},
      {"end past", kNow - 60, kNow - 1, false, State::NotStarted, {}},
      {"end now", kNow - 60, kNow, true, State::Ended, {"end p"}},
      {"end now, start later", kNow + 60, kNow, true, State::Ended, {"end p"}},
      {"running", kNow - 60, kNow + 60, true, State::Running, {}},
      {"starts now", kNow, kNow + 60, true, State::Running, {}},
      {"future", kNow + 60, kNow + 120, true, State::NotStarted, {}},
  };
  for (const auto& c : cases) {
    events_.clear();
    Rebuild({Pack("p", c.start, c.end)});
    EXPECT_EQ(schedule_->All().size(), c.offer ? 1u : 0u) << c.what;
    EXPECT_EQ(events_, c.events) << c.what;
    for (State state : {State::NotStarted, State::Running, State::Ended}) {
      const bool here = c.offer && state == c.state;
      EXPECT_EQ(Ids(state), here ? std::vector<std::string>{"p"} : std::vector<std::string>{}) << c.what;
    }
    // Only a pending or running offer waits for a call.
    const bool waits = c.offer && c.state != State::Ended;
    EXPECT_EQ(scheduler_->size(), waits ? 1u : 0u) << c.what;
  }
}

TEST_F(TimedOfferScheduleTest, AFutureOfferStartsThenEndsOnTheBeatsAfterItsTimes) {
  Rebuild({Pack("spring", kNow + 60, kNow + 120), Pack("starter", kNow - 60, kNow + 90)});
  ASSERT_EQ(Ids(State::NotStarted), std::vector<std::string>{"spring"});
  Beat(kNow + 59);
  EXPECT_TRUE(events_.empty());
  Beat(kNow + 65);  // a beat a little after the start, as pings come
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring"}));
  EXPECT_EQ(Ids(State::Running), (std::vector<std::string>{"starter", "spring"}));
  EXPECT_TRUE(Ids(State::NotStarted).empty());
  Beat(kNow + 200);  // both ends are due: the earlier first
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring", "end starter", "end spring"}));
  EXPECT_EQ(Ids(State::Ended), (std::vector<std::string>{"starter", "spring"}));
  EXPECT_TRUE(Ids(State::Running).empty());
  EXPECT_EQ(scheduler_->size(), 0u);
  EXPECT_EQ(schedule_->StatusLine(), "offers not started: -; running: -; ended: starter, spring");
}

// A rebuild forgets the old offers; their calls go with them, so none of them moves into the new
// lists or raises an event later.
TEST_F(TimedOfferScheduleTest, ARebuildCancelsTheCallsOfTheOffersItDrops) {
  Rebuild({Pack("old_future", kNow + 10, kNow + 20), Pack("old_running", kNow - 10, kNow + 15)});
  ASSERT_EQ(scheduler_->size(), 2u);
  Rebuild({Pack("new", kNow + 30, kNow + 40)});
  EXPECT_EQ(scheduler_->size(), 1u);
  Beat(kNow + 50);
  EXPECT_EQ(events_, (std::vector<std::string>{"start new"}));
  Beat(kNow + 51);
  EXPECT_EQ(events_, (std::vector<std::string>{"start new", "end new"}));
  EXPECT_EQ(Ids(State::Ended), std::vector<std::string>{"new"});
  EXPECT_TRUE(Ids(State::Running).empty());

  Rebuild({Pack("again", kNow + 100, kNow + 200)});
  schedule_->Clear();
  EXPECT_EQ(scheduler_->size(), 0u) << "a clear cancels too";
  EXPECT_TRUE(schedule_->All().empty());
  schedule_->Rebuild(nullptr);
  EXPECT_TRUE(schedule_->All().empty());
}

TEST_F(TimedOfferScheduleTest, AHandlerThatRebuildsEndsTheWorkOfTheCallThatRaisedIt) {
  schedule_->OfferStarted().Add(this, [this](const ShopItemPtr& item) {
    if (item->Id == "first") Rebuild({Pack("second", kNow + 500, kNow + 600)});
  });
  Rebuild({Pack("first", kNow + 10, kNow + 20)});
  Beat(kNow + 10);
  EXPECT_EQ(Ids(State::NotStarted), std::vector<std::string>{"second"});
  EXPECT_TRUE(Ids(State::Running).empty()) << "the dropped offer never entered the new lists";
  Beat(kNow + 30);
  EXPECT_EQ(events_, (std::vector<std::string>{"start first"}));
}

TEST_F(TimedOfferScheduleTest, OffersAreFoundByProductIdWithTheirRecord) {
  Rebuild({Pack("starter", kNow - 60, kNow + 60), Pack("spring", kNow + 60, kNow + 120), Pack("gone", 0, 5)});
  const SaleOfferPtr starter = schedule_->Find("starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->StartTime, kNow - 60);
  EXPECT_EQ(starter->EndTime, kNow + 60);
  EXPECT_EQ(starter->Label, "starter title");
  ASSERT_NE(schedule_->Find("spring"), nullptr) << "pending offers too";
  EXPECT_EQ(schedule_->Find("gone"), nullptr);
  EXPECT_EQ(schedule_->Find(""), nullptr);

  // The slot's schedule answers OfferIndex.
  ServiceLocator::ResetForTests();
  EXPECT_EQ(OfferIndex::Find("starter"), nullptr) << "no schedule in the slot";
  ServiceLocator::ResetForTests();
  TimedOfferSchedule* made = nullptr;
  ServiceLocator::SetService13Factory([&] {
    TimedOfferSchedule::Clock clock;
    clock.nowSeconds = [] { return kNow; };
    auto schedule = std::make_shared<TimedOfferSchedule>(clock);
    made = schedule.get();
    return schedule;
  });
  ServiceLocator::EnsureInitialized();
  ASSERT_NE(made, nullptr);
  made->Rebuild(&index_);
  EXPECT_EQ(OfferIndex::Find("starter")->EndTime, kNow + 60);
  ServiceLocator::ResetForTests();
}

}  // namespace
}  // namespace riposte
