// The scheduler runs what is due on each beat of the server clock, in the order of addition,
// and keeps its walk steady while actions add and remove entries.
#include "online/raids/server_time_scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace riposte {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // Owners for delegates that compare by owner and method.
  struct Target {
    std::vector<std::string>* ran;
    std::string name;
    void Run() { ran->push_back(name); }
  };
  engine::Delegate<void()> Of(Target& target) { return engine::Delegate<void()>::Of(&target, &Target::Run); }

  std::int64_t now_ = 1000;
  ServerTimeScheduler scheduler_{[this] { return now_; }};
  std::vector<std::string> ran_;
  Target a_{&ran_, "a"};
  Target b_{&ran_, "b"};
  Target c_{&ran_, "c"};
};

TEST_F(SchedulerTest, DueEntriesRunOnTheBeatInTheOrderAddedNeverBefore) {
  struct Case {
    const char* what;
    std::int64_t dueA;
    std::int64_t dueB;
    std::vector<std::string> ranAtNow;
  } const cases[] = {
      {"a moment in the past runs at the next beat", 10, 5000, {"a"}},
      {"exactly now is due", 1000, 1000, {"a", "b"}},
      {"added order, not time order", 999, 1, {"a", "b"}},
      {"one millisecond ahead waits", 1001, 1000, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran_.clear();
    scheduler_.Add(c.dueA, Of(a_));
    scheduler_.Add(c.dueB, Of(b_));
    EXPECT_TRUE(ran_.empty()) << "adding runs nothing";
    scheduler_.Tick();
    EXPECT_EQ(ran_, c.ranAtNow);
    // What ran is gone; the rest runs when its time comes, once.
    now_ += 10000;
    scheduler_.Tick();
    scheduler_.Tick();
    EXPECT_EQ(ran_.size(), 2u);
    EXPECT_EQ(scheduler_.size(), 0u);
    now_ = 1000;
  }
}

TEST_F(SchedulerTest, TheSameActionTwiceRunsTwiceAndOneRemoveClearsBoth) {
  scheduler_.Add(1000, Of(a_));
  scheduler_.Add(1000, Of(a_));
  scheduler_.Tick();
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "a"}));

  ran_.clear();
  scheduler_.Add(1000, Of(a_));
  scheduler_.Add(500, Of(b_));
  scheduler_.Add(1000, Of(a_));
  // A delegate built again for the same owner and method is the same action.
  scheduler_.Remove(engine::Delegate<void()>::Of(&a_, &Target::Run));
  EXPECT_EQ(scheduler_.size(), 1u);
  EXPECT_EQ(scheduler_.SlotCount(), 1u) << "outside a beat the removal compacts at once";
  scheduler_.Tick();
  EXPECT_EQ(ran_, std::vector<std::string>{"b"});
}

TEST_F(SchedulerTest, ActionsThatAddOrRemoveDuringABeat) {
  struct Case {
    const char* what;
    // What the first entry's action does besides recording itself.
    int change;  // 0 add c due now, 1 add c due later, 2 remove b (later in the list), 3 remove itself
    std::vector<std::string> ranFirstBeat;
    std::size_t slotsDuringBeat;
    std::size_t leftAfter;
  } const cases[] = {
      {"an entry added due now runs in the same beat", 0, {"a", "b", "c"}, 3, 0},
      {"an entry added for later waits", 1, {"a", "b"}, 3, 1},
      {"an entry removed later in the list does not run", 2, {"a"}, 2, 0},
      {"removing itself while running changes nothing else", 3, {"a", "b"}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerTimeScheduler scheduler([this] { return now_; });
    ran_.clear();
    std::size_t slotsSeen = 0;
    engine::Delegate<void()> first(static_cast<const void*>(nullptr), [&] {
      ran_.push_back("a");
      switch (c.change) {
        case 0: scheduler.Add(now_, Of(c_)); break;
        case 1: scheduler.Add(now_ + 1, Of(c_)); break;
        case 2: scheduler.Remove(Of(b_)); break;
        default: break;
      }
      EXPECT_TRUE(scheduler.IsTicking());
      slotsSeen = scheduler.SlotCount();
    });
    if (c.change == 3) {
      first = engine::Delegate<void()>(static_cast<const void*>(nullptr), [&] {
        ran_.push_back("a");
        scheduler.Remove(first);
        slotsSeen = scheduler.SlotCount();
      });
    }
    scheduler.Add(now_, first);
    scheduler.Add(now_, Of(b_));
    scheduler.Tick();
    EXPECT_EQ(ran_, c.ranFirstBeat);
    EXPECT_EQ(slotsSeen, c.slotsDuringBeat) << "cleared entries stay in place until the beat ends";
    EXPECT_FALSE(scheduler.IsTicking());
    EXPECT_EQ(scheduler.size(), c.leftAfter);
    EXPECT_EQ(scheduler.SlotCount(), c.leftAfter) << "the beat's end compacts";
  }
}

TEST_F(SchedulerTest, HandlesCancelOnceAndAThrowingActionSparesTheRest) {
  std::vector<int> order;
  const int first = scheduler_.Schedule(1000, [&] { order.push_back(1); });
  scheduler_.Schedule(1000, [&] { throw std::runtime_error("broken action"); });
  const int third = scheduler_.Schedule(1000, [&] { order.push_back(3); });
  EXPECT_TRUE(scheduler_.Cancel(first));
  EXPECT_FALSE(scheduler_.Cancel(first)) << "a handle is cancelled once";
  scheduler_.Tick();
  EXPECT_EQ(order, std::vector<int>{3});
  EXPECT_FALSE(scheduler_.Cancel(third)) << "a handle that ran cannot be cancelled";
  EXPECT_EQ(scheduler_.size(), 0u);
}

}  // namespace
}  // namespace riposte
