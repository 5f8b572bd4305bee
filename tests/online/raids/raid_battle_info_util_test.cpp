// Worked numbers for when a raid battle ends, its last round, who has won and when it is over.
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_battle_info_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace riposte {
namespace {

using protocol::RaidBattleInfo;

// Checks the time, outcome, price and text helpers for a raid battle against battles built in
// memory. The fixture hands the helpers a clock, a round length, a qualifying damage and an own
// player id through the shared online services, and each of these reads a fixture member or
// constant. A test therefore moves time or changes the rules by assigning a member, then asks
// about the same battle again. The tables hold the values on both sides of each limit.
constexpr std::int64_t kRaidBattleInfoUtilOwnId = 77;

class RaidBattleInfoUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The four sources go in by position: clock, round length, qualifying damage by boss id, own
    // player id. Swapping the first two would still compile, since both return a 64-bit count of
    // milliseconds. Boss ids other than 5 get 0, which stands for a boss without a definition.
    OnlineServices::Current().raidBattleSources = {
        [this] { return now_; }, [this] { return roundMs_; },
        [this](std::int32_t bossId) { return bossId == 5 ? qualifying_ : 0.0f; },
        [] { return kRaidBattleInfoUtilOwnId; }};
  }
  // The lambdas hold a pointer to this fixture, while the services outlive it, so they have to be
  // removed before the fixture is destroyed.
  void TearDown() override { OnlineServices::Current().raidBattleSources = {}; }

  // A battle of boss 5 from start to start + duration with the own entry's damage.
  static std::shared_ptr<RaidBattleInfo> Battle(std::int64_t start, std::int64_t duration, std::int32_t bossHp,
                                                std::int32_t ownDamage, bool reward = false, bool finished = false,
                                                std::optional<std::int64_t> expire = std::nullopt) {
    auto info = std::make_shared<RaidBattleInfo>();
    info->set_battle_id(9);
    auto stamp = std::make_shared<protocol::Timestamp>();
    stamp->set_value(start);
    info->set_start_time(stamp);
    info->set_max_duration_ms(duration);
    info->set_finished(finished);
    auto boss = std::make_shared<protocol::RaidBoss>();
    boss->set_boss_id(5);
    boss->set_cur_hp(bossHp);
    boss->set_max_hp(1000);
    info->set_boss(boss);
    auto own = std::make_shared<protocol::RaidBattlePlayer>();
    own->set_player_id(kRaidBattleInfoUtilOwnId);
    own->set_damage_done(ownDamage);
    // The reward sits in the own player's entry, not on the battle, and its presence alone is what
    // the helpers look at; it stays empty here.
    if (reward) own->set_reward(std::make_shared<protocol::BattleReward>());
    info->get_players().push_back(own);
    // Without a value the battle has no expire time at all, which differs from an expiry at 0:
    // that one would already have passed at the times used here.
    if (expire) {
      auto at = std::make_shared<protocol::Timestamp>();
      at->set_value(*expire);
      info->set_expire_time(at);
    }
    return info;
  }

  std::int64_t now_ = 500;
  std::int64_t roundMs_ = 300;
  // The fraction puts the limit between two whole damage values: 100 falls short and 101
  // qualifies.
  float qualifying_ = 100.5f;
};

// The end is start plus duration, 100 + 600 = 700, and the last round starts one round length
// before it, 700 - 300 = 400. The time left and the round time left are those two moments minus
// now, so both turn negative once passed. The last round includes both of its ends: 400 and 700
// are in, 701 is out.
TEST_F(RaidBattleInfoUtilTest, EndTimeLeftAndTheLastRound) {
  struct Case {
    const char* what;
    std::int64_t now;
    std::int64_t roundMs;
    std::int64_t timeLeft;
    std::int64_t lastRoundStart;
    std::int64_t roundTimeLeft;
    bool inLastRound;
  } const cases[] = {
      {"round 300: the last round began at 400", 500, 300, 200, 400, -100, true},
      {"round 100: the last round begins at 600", 500, 100, 200, 600, 100, false},
      {"exactly at the end", 700, 300, 0, 400, -300, true},
      {"exactly at the last round's start", 400, 300, 300, 400, 0, true},
      {"one millisecond past the end", 701, 300, -1, 400, -301, false},
  };
  const auto battle = Battle(100, 600, 50, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.now;
    roundMs_ = c.roundMs;
    EXPECT_EQ(RaidBattleInfoUtil::GetEndTime(*battle), 700);
    EXPECT_EQ(RaidBattleInfoUtil::GetTimeLeftMs(*battle), c.timeLeft);
    EXPECT_EQ(RaidBattleInfoUtil::GetLastRoundStart(*battle), c.lastRoundStart);
    EXPECT_EQ(RaidBattleInfoUtil::GetRoundTimeLeftMs(*battle), c.roundTimeLeft);
    EXPECT_EQ(RaidBattleInfoUtil::IsInLastRound(*battle), c.inLastRound);
  }
}

// Winning takes a dead boss and enough own damage. A won battle stays open until the reward
// arrives, even when it is marked finished, so the player can still receive it. A battle that is
// not won is over once it is finished, expired, rewarded, the boss is dead, or 10000 ms have gone
// by since its end: 100000 + 10000 = 110000.
TEST_F(RaidBattleInfoUtilTest, WonAndOverForThePlayer) {
  // The battle runs from 0 to 100000; qualifying damage is 100.5.
  struct Case {
    const char* what;
    std::int64_t now;
    std::int32_t bossHp;
    std::int32_t ownDamage;
    bool reward;
    bool finished;
    std::optional<std::int64_t> expire;
    bool won;
    bool over;
  } const cases[] = {
      {"running, boss alive", 50000, 10, 0, false, false, std::nullopt, false, false},
      {"a reward in the own entry is over", 50000, 10, 0, true, false, std::nullopt, false, true},
      {"killed without qualifying (99 below 100.5)", 50000, 0, 99, false, false, std::nullopt, false, true},
      {"killed, qualified, no reward yet", 50000, 0, 101, false, false, std::nullopt, true, false},
      {"killed, qualified, finished, no reward yet", 50000, 0, 101, false, true, std::nullopt, true, false},
      {"killed, qualified, reward there", 50000, 0, 101, true, true, std::nullopt, true, true},
      {"boss alive 9999 ms after the end: grace", 109999, 10, 500, false, false, std::nullopt, false, false},
      {"boss alive 10000 ms after the end: over", 110000, 10, 500, false, false, std::nullopt, false, true},
      {"expiry equal to now is expired", 50000, 10, 500, false, false, 50000, false, true},
      {"expiry a moment ahead", 50000, 10, 500, false, false, 50001, false, false},
      {"finished and not won", 50000, 10, 500, false, true, std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.now;
    const auto battle = Battle(0, 100000, c.bossHp, c.ownDamage, c.reward, c.finished, c.expire);
    EXPECT_EQ(RaidBattleInfoUtil::HasWon(battle.get()), c.won);
    EXPECT_EQ(RaidBattleInfoUtil::IsOver(battle.get()), c.over);
  }
  // No battle counts as over but not as won, so callers that ask about a battle that is gone need
  // no null check of their own.
  EXPECT_TRUE(RaidBattleInfoUtil::IsOver(nullptr));
  EXPECT_FALSE(RaidBattleInfoUtil::HasWon(nullptr));
  EXPECT_FALSE(RaidBattleInfoUtil::IsBossDead(nullptr));
}

TEST_F(RaidBattleInfoUtilTest, QualifyingDamageComesFromTheBossDefinition) {
  auto battle = Battle(0, 100000, 0, 100);
  // The battle is already built, yet the new limit applies, because the qualifying damage is read
  // through the source on each question and not stored in the battle.
  qualifying_ = 100.0f;
  EXPECT_TRUE(RaidBattleInfoUtil::HasWon(battle.get())) << "equal to the qualifying damage wins";
  EXPECT_FALSE(RaidBattleInfoUtil::IsBelowQualifyingDamage(*battle));
  // A boss this game has no definition for: 0, so any damage qualifies once it is dead.
  battle->get_boss()->set_boss_id(6);
  // With a limit of 0 even a damage of 0 is enough, since the comparison accepts equality.
  battle->get_players().front()->set_damage_done(0);
  EXPECT_FLOAT_EQ(RaidBattleInfoUtil::GetQualifyingDamage(*battle), 0.0f);
  EXPECT_TRUE(RaidBattleInfoUtil::HasWon(battle.get()));
  // A missing own entry counts as no damage.
  battle->get_boss()->set_boss_id(5);
  // With the entry gone the damage of 0 is below the limit of 100 for boss 5. The boss is dead and
  // the battle is not won, so it is over.
  battle->get_players().clear();
  EXPECT_EQ(RaidBattleInfoUtil::GetOwnDamage(*battle), 0);
  EXPECT_TRUE(RaidBattleInfoUtil::IsOver(battle.get()));
}

// The price is the gem price times the number of steps, rounded up: 130000 ms at 60 s a step is 3
// steps, so 3 * 5 = 15. Remaining time is in milliseconds but the step is in seconds. A remaining
// time, gem price or step of 0 gives a price of 0.
TEST_F(RaidBattleInfoUtilTest, SkipPriceIsOneStepPerStartedStep) {
  struct Case {
    std::int64_t remainingMs;
    std::int32_t gems;
    std::int32_t stepSeconds;
    std::int64_t price;
  } const cases[] = {
      {60000, 5, 60, 5},     // exactly one step
      {60001, 5, 60, 10},    // a millisecond more starts a second one
      {130000, 5, 60, 15},   // 2 steps and 10000 ms over
      {1, 7, 60, 7},
      {0, 5, 60, 0},         // the cool-down is over
      {-5000, 5, 60, 0},
      {130000, 0, 60, 0},    // no gem price: no skip
      {130000, 5, 0, 0},     // no step: no skip
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaidBattleInfoUtil::SkipPrice(c.remainingMs, c.gems, c.stepSeconds), c.price)
        << c.remainingMs << " ms, " << c.gems << " gems per " << c.stepSeconds << " s";
  }
}

TEST_F(RaidBattleInfoUtilTest, DescribeNamesEveryField) {
  const auto battle = Battle(100, 600, 50, 0, false, true, 900);
  const std::string text = RaidBattleInfoUtil::Describe(battle.get());
  // Only the fragments are looked for, so their order and the separators between them may change
  // without breaking the test.
  for (const char* part : {"battle 9", "boss 5 hp 50", "start 100", "duration 600", "finished true", "expires 900"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(RaidBattleInfoUtil::Describe(nullptr), "");
}

}  // namespace
}  // namespace riposte
