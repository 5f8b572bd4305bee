// Expiry reminders by the time left, posted once even when the battle is set again, and the
// boss's fall seen once.
#include "online/raids/raid_battle_reminders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/raids/server_time_scheduler.h"

namespace riposte {
namespace {

// Runs expiry reminders on a scheduler whose clock is a plain member, so forty minutes pass in a
// loop. Schedule sets a reminder for 30, 5, 1 and 0 minutes before the expiry, and ticking the
// scheduler posts those that have come due into a list. The boss watch is separate and only
// compares successive health values.
constexpr std::int64_t kMinute = 60000;

class RaidBattleRemindersTest : public ::testing::Test {
 protected:
  static protocol::RaidBattleInfo Expiring(std::int64_t expireMs) {
    protocol::RaidBattleInfo info;
    auto at = std::make_shared<protocol::Timestamp>();
    at->set_value(expireMs);
    info.set_expire_time(at);
    return info;
  }
  // Runs the clock to the expiry and a little past, a beat each second.
  void RunTo(std::int64_t endMs) {
    // The loop goes on from the current time and leaves the clock past the end, so a test that
    // wants to start over has to set it back itself.
    for (; now_ <= endMs; now_ += 1000) scheduler_.Tick();
  }

  std::int64_t now_ = 0;
  ServerTimeScheduler scheduler_{[this] { return now_; }};
  std::vector<std::string> posted_;
  // The reminders keep working with the scheduler and the list, so both are declared before them:
  // members are built in this order and destroyed in reverse.
  RaidBattleReminders reminders_{scheduler_, [this](const std::string& alias, const std::vector<std::string>& args) {
                                   posted_.push_back(args.empty() ? alias : alias + " " + args.front());
                                 }};
};

// Only moments strictly later than now are scheduled. With the expiry 40 minutes ahead the first
// is due at minute 10; with 3 minutes ahead the 30 and 5 minute moments lie in the past and are
// dropped, not posted late.
TEST_F(RaidBattleRemindersTest, RemindersStillAheadOfTheExpiryAreScheduledAndPostedInTurn) {
  const std::string in = RaidBattleReminders::kExpiryAlias;
  const std::string over = RaidBattleReminders::kExpiredAlias;
  struct Case {
    const char* what;
    std::int64_t expiresIn;
    std::vector<int> waiting;
    std::vector<std::string> posted;
  } const cases[] = {
      {"40 minutes ahead: four", 40 * kMinute, {30, 5, 1, 0}, {in + " 30", in + " 5", in + " 1", over}},
      {"3 minutes ahead: two", 3 * kMinute, {1, 0}, {in + " 1", over}},
      {"exactly 5 minutes: that moment is now, it has passed", 5 * kMinute, {1, 0}, {in + " 1", over}},
      {"expiry passed: none", -1000, {}, {}},
      {"0 minutes: the expiry itself has passed too", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = 0;
    posted_.clear();
    const auto battle = Expiring(c.expiresIn);
    reminders_.Schedule(battle, now_);
    EXPECT_EQ(reminders_.Waiting(), c.waiting);
    RunTo(c.expiresIn + 2000);
    EXPECT_EQ(posted_, c.posted);
    EXPECT_TRUE(reminders_.Waiting().empty());
    EXPECT_EQ(scheduler_.size(), 0u);
  }
}

TEST_F(RaidBattleRemindersTest, ABattleSetTwicePostsEachReminderOnce) {
  const auto battle = Expiring(40 * kMinute);
  reminders_.Schedule(battle, now_);
  // The clock jumps without a tick, so the 30-minute reminder, due at minute 10, is not posted.
  // Those due at minutes 35, 39 and 40 remain.
  now_ = 20 * kMinute;
  reminders_.Schedule(battle, now_);
  EXPECT_EQ(scheduler_.size(), 3u) << "the waiting ones were stopped, the 30-minute one has passed";
  RunTo(41 * kMinute);
  EXPECT_EQ(posted_.size(), 3u);
  // A battle without expiry stops what waited and schedules nothing.
  now_ = 0;
  // Back at 0 all four moments lie ahead again, so there is something waiting for the battle
  // without expiry to stop.
  reminders_.Schedule(battle, now_);
  reminders_.Schedule(protocol::RaidBattleInfo(), now_);
  EXPECT_EQ(scheduler_.size(), 0u);
}

// Health of 0 or less is dead, and only the change from alive to dead reports a fall. The 500 arms
// the watch again, so the following -1 counts as a second death.
TEST_F(RaidBattleRemindersTest, TheBossFallIsSeenOncePerDeath) {
  struct Step {
    std::int32_t hp;
    bool fell;
  } const steps[] = {
      {10, false}, {0, true}, {0, false}, {-5, false}, {500, false}, {-1, true},
  };
  RaidBossWatch watch;
  for (const Step& s : steps) EXPECT_EQ(watch.Update(s.hp), s.fell) << s.hp;
  RaidBossWatch fresh;
  EXPECT_TRUE(fresh.Update(0)) << "a first update that already shows a dead boss";
}

}  // namespace
}  // namespace riposte
