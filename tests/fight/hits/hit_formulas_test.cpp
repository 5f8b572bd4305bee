/*
 * Checks the hit arithmetic one function at a time: hit point, killing blow, damage kind, critical
 * chance, damage value, knockdown, healing, check order and messages. Stat lists and a fake rule
 * set replace the game's configuration, so an expected number can be worked out from the values
 * set in the same test. Knockdown rolls read from a scripted generator installed in the engine,
 * which shows both how many draws are made and which roll takes which word. The stagger meter is
 * passed by reference and carries over from call to call, so tests that need a fresh one reset it.
 * Float results compared with EXPECT_EQ must match exactly.
 */
#include "fight/hits/hit_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "content/fight/attack_data.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"
#include "support/fake_fight_rules.h"

namespace riposte {
namespace {

using testing::FakeFightRules;

// Feeds the engine generator fixed words and counts the draws.
class ScriptedWords : public engine::RandomSourceBase {
 public:
  explicit ScriptedWords(std::deque<uint32_t> words) : words_(std::move(words)) {}
  // The draw is counted before the script is looked at, so a call past the end of the script still
  // shows in draws and answers 0.
  uint32_t NextUInt() override {
    ++draws;
    if (words_.empty()) return 0;
    uint32_t w = words_.front();
    words_.pop_front();
    return w;
  }
  int draws = 0;

 private:
  std::deque<uint32_t> words_;
};
constexpr uint32_t kDrawZero = 0;
// The low 23 bits are all set. In the knockdown tests this word makes a roll fail where the zero
// word makes the same roll succeed.
constexpr uint32_t kDrawOne = 0x007FFFFFu;

// Installs the scripted words as the engine-wide source for the length of a scope. The tests open
// these scopes one after another, since the destructor resets the source for everyone. The shared
// pointer kept here lets draws() read the count after the engine has taken its own reference.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<uint32_t> words)
      : source_(std::make_shared<ScriptedWords>(std::move(words))) {
    engine::Random::SetSource(source_);
  }
  ~ScriptedRandom() { engine::Random::ResetSource(); }
  int draws() const { return source_->draws; }

 private:
  std::shared_ptr<ScriptedWords> source_;
};

// The first case gives x = 0.5 * -1 * 2 = -1. The second faces the other way and scales each axis
// on its own: 0.5 * 2 = 1, 1 * 3 = 3 and 3 * 0.5 = 1.5.
TEST(HitFormulasTest, HitPointMirrorsByFacingThenScales) {
  EXPECT_EQ(HitPointFor(Point3(0.5f, 1, 0), -1.0f, Point3(2, 1, 1)), Point3(-1, 1, 0));
  EXPECT_EQ(HitPointFor(Point3(0.5f, 1, 3), 1.0f, Point3(2, 3, 0.5f)), Point3(1, 3, 1.5f));
}

TEST(HitFormulasTest, KillingBlowOnlyWhenDamageExceedsHealth) {
  struct Case {
    float health, raw, damage;
    bool killing;
  };
  // Raw damage equal to the health does not kill. Above it, the damage is cut to just over the
  // health: health 9.5 against raw 10 gives 9.5 + 0.01 = 9.51, and health 0 gives 0.01.
  for (const Case& c : {Case{10, 10, 10, false}, Case{9.5f, 10, 9.51f, true},
                        Case{0, 0.5f, 0.01f, true}, Case{20, 5, 5, false}}) {
    const KillingBlow k = ApplyKillingBlow(c.health, c.raw);
    EXPECT_EQ(k.damage, c.damage) << c.health << " vs " << c.raw;
    EXPECT_EQ(k.killing, c.killing) << c.health << " vs " << c.raw;
  }
}

TEST(HitFormulasTest, DamageKindFallsBackFromAttackToBlockToLinkToDefault) {
  FakeFightRules rules;
  AttackData withKinds;
  withKinds.damageKinds = {"fire", "ice"};
  AttackData bare;
  const std::string tag = "torso";
  const std::string empty;
  // The first kind listed by the attack wins, even though this hit is also blocked and has a tag.
  // Each following line takes one source away.
  EXPECT_EQ(DamageKindFor(&withKinds, true, &tag, rules), "fire");
  EXPECT_EQ(DamageKindFor(&bare, true, &tag, rules), "blocked");
  EXPECT_EQ(DamageKindFor(&bare, false, &tag, rules), "torso");
  EXPECT_EQ(DamageKindFor(&bare, false, &empty, rules), "normal");
  EXPECT_EQ(DamageKindFor(&bare, false, nullptr, rules), "normal");
}

// The attack's own part is used whether or not there is a link to read, and a null link must be
// accepted in both cases.
TEST(HitFormulasTest, TargetPartOfTheAttackWinsOverTheLink) {
  AttackData aimed;
  aimed.targetPart = "head";
  AttackData bare;
  const std::string leg = "leg";
  EXPECT_EQ(TargetPartFor(&aimed, &leg), "head");
  EXPECT_EQ(TargetPartFor(&aimed, nullptr), "head");
  EXPECT_EQ(TargetPartFor(&bare, &leg), "leg");
  EXPECT_EQ(TargetPartFor(&bare, nullptr), "");
}

TEST(HitFormulasTest, CriticalChanceCases) {
  FakeFightRules rules;
  // The chance is the base times the stat, so luck 30 gives 0.01 * 30 = 0.3. A stat the list lacks
  // leaves the bare 0.01 instead of turning the chance to 0.
  rules.criticalChance = {0.01f, "luck"};
  const StatList lucky{{"luck", 30}};
  const StatList unlucky;
  struct Case {
    const char* what;
    CriticalChanceInput in;
    float chance;
  };
  // The cases differ by one condition at a time. Forced wins over the state that would otherwise
  // give 0, and that 0 needs the raid kind, the player side and a missing budget all together.
  const Case cases[] = {
      {"forced", {true, 21, true, false, &lucky}, 100.0f},
      {"raid, player side, no budget", {false, 21, true, false, &lucky}, 0.0f},
      {"raid, boss side, no budget", {false, 21, false, false, &lucky}, 0.3f},
      {"other kind, no budget", {false, 1, true, false, &lucky}, 0.3f},
      {"stat", {false, 1, false, true, &lucky}, 0.3f},
      {"missing stat", {false, 1, false, true, &unlucky}, 0.01f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CriticalChance(c.in, rules), c.chance) << c.what;

  rules.criticalChance = {0.25f, ""};
  EXPECT_FLOAT_EQ(CriticalChance({false, 1, false, true, &lucky}, rules), 0.25f) << "empty key";
}

TEST(HitFormulasTest, ChanceOfOneOrMoreIsCertainWithoutADraw) {
  FightRulesSource stand_in;
  // Seeding twice with the same number gives the same first value, so a hidden draw inside
  // Chance(1.5f) would shift the sequence and make the later comparison differ.
  RandomUtils::SetSeed(7);
  const float before = RandomUtils::Value();
  RandomUtils::SetSeed(7);
  EXPECT_TRUE(stand_in.Chance(1.5f));
  EXPECT_EQ(RandomUtils::Value(), before) << "a certain chance must not draw";
  EXPECT_FALSE(stand_in.Chance(0.0f));
}

class DamageTest : public ::testing::Test {
 protected:
  // The input borrows pointers to the fixture's members, so stats changed afterwards are seen by
  // the next computation, and the input must not outlive the test.
  DamageInput Input() {
    DamageInput in;
    in.attack = &attack_;
    in.attackerStats = &attacker_;
    in.defenderStats = &defender_;
    return in;
  }
  FakeFightRules rules_;
  AttackData attack_;
  StatList attacker_;
  StatList defender_;
  // Captures the log from the construction of the fixture, which gtest builds anew for each test.
  engine::LogCapture log_;
};

TEST_F(DamageTest, PlainFactorsGiveTheBaseValue) {
  attack_.baseValue = 10.0f;
  EXPECT_EQ(ComputeDamageValue(Input(), rules_), 10.0f);
  // A hit that is neither blocked nor critical asks the rules for a hit factor exactly once.
  ASSERT_EQ(rules_.hitFactorCalls.size(), 1u);
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(DamageTest, LevelIsCappedWithTheCapTruncated) {
  attack_.baseValue = 10.0f;
  rules_.damageLevelStat = "level";
  rules_.damageExponent = 1.0f;
  // The level is an exponent of 2. Level 5 is held to the cap, 3.9 cut to 3, so 10 * 2^3 = 80,
  // while an untruncated cap would give about 149. Level 2 is below the cap and gives 10 * 2^2 =
  // 40.
  rules_.damageLevelCap = 3.9f;
  attacker_.Set("level", 5);
  EXPECT_EQ(ComputeDamageValue(Input(), rules_), 80.0f);
  attacker_.Set("level", 2);
  EXPECT_EQ(ComputeDamageValue(Input(), rules_), 40.0f);
}

TEST_F(DamageTest, BlockFollowsTheDefenderAndCriticalTheAttacker) {
  attack_.baseValue = 8.0f;
  rules_.blockTable = {"guard", -1.0f};
  rules_.criticalTable = {"power", 1.0f};
  // Both sides hold both stats with different values, so reading the wrong side changes the
  // result. The block uses the defender's guard 1: 8 * 2^-1 = 4. The critical uses the attacker's
  // power 1: 8 * 2^1 = 16.
  attacker_.Set("guard", 3);
  attacker_.Set("power", 1);
  defender_.Set("guard", 1);
  defender_.Set("power", 4);
  DamageInput in = Input();
  in.blocked = true;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 4.0f);
  in.blocked = false;
  in.critical = true;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 16.0f);
}

TEST_F(DamageTest, NegativeProductIsClampedBeforeTagAndSideFactors) {
  attack_.baseValue = -5.0f;
  DamageInput in = Input();
  // An added 1 reveals the order: -5 is first raised to 0 and then becomes 1. Clamping after the
  // tag factor would turn -4 into 0.
  in.applyTagFactor = [](float x) { return x + 1.0f; };
  EXPECT_EQ(ComputeDamageValue(in, rules_), 1.0f);
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(DamageTest, SideEntryScaleAndFactorMultiplyLast) {
  attack_.baseValue = 10.0f;
  attack_.sideFactor1.value = 0.5f;
  attack_.sideFactor2.value = 0.25f;
  DamageInput in = Input();
  // The bonus is added before the side factor: (10 + 2) * 0.5 * 2 * 3 = 36 on the player side, and
  // with 0.25 on the other side 18. Adding it after the side factor would give 42 for the first.
  in.damageBonus = 2.0f;
  in.damageScale = 2.0f;
  in.damageFactor = 3.0f;
  in.attackerPlayerSide = true;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 36.0f);
  in.attackerPlayerSide = false;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 18.0f);
}

TEST_F(DamageTest, OutOfRangeDamageIsLoggedOnceAndKept) {
  struct Case {
    float base;
    size_t logs;
  };
  // The bound itself, 100000, is still in range. A larger value is reported but returned
  // unchanged, so the log is a warning and not a limit.
  for (const Case& c : {Case{150000.0f, 1}, Case{100000.0f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    // The capture lives as long as the test, so the count has to start again for each case.
    log_.Clear();
    attack_.baseValue = c.base;
    const float x = ComputeDamageValue(Input(), rules_);
    if (std::isnan(c.base)) {
      EXPECT_EQ(x, 0.0f) << "NaN falls to the clamp";
    } else {
      EXPECT_EQ(x, c.base);
    }
    EXPECT_EQ(log_.Count(engine::LogType::Error), c.logs) << c.base;
  }
}

TEST_F(DamageTest, FixedDamageEntryOnlyForSpawnedAttackers) {
  attack_.baseValue = 10.0f;
  // The entry is recognised by its name, wherever it stands in the list and whatever its value:
  // here it is second and holds 0.
  attack_.damageEntries = {{"other", 1.0f}, {std::string(kFixedDamageEntryName), 0.0f}};
  DamageInput in = Input();
  in.blocked = true;
  in.critical = true;
  in.attackerSpawned = true;
  in.fixedDamage = 7;
  // The fixed 7 replaces the base value 10, and neither the block nor the critical changes it.
  EXPECT_EQ(ComputeDamageValue(in, rules_), 7.0f);
  EXPECT_TRUE(rules_.hitFactorCalls.empty()) << "no factor is asked for fixed damage";
  in.cheat.enabled = true;
  // The bonus is added to the fixed damage, 7 + 2 = 9.
  in.cheat.fixedDamageBonus = 2;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 9.0f);
  // The entry stays in place, so the return to the base value 10 comes from the attacker no longer
  // being spawned.
  in.attackerSpawned = false;
  in.cheat = {};
  in.blocked = false;
  in.critical = false;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 10.0f);
}

TEST_F(DamageTest, ConsoleClampOfThePlayerSideAppliesTheUpperBoundAfterTheOffset) {
  attack_.baseValue = 1.0f;
  DamageInput in = Input();
  // Damage 1 is raised to the lower bound 5, the offset makes it 6, and the upper bound cuts it to
  // 5.5. With the upper bound before the offset the result would be 6.
  in.cheat = {true, 0, 5.0f, 1.0f, 5.5f};
  in.attackerParentPlayerSide = true;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 5.5f);
  in.cheat.enabled = false;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 1.0f);
  in.cheat.enabled = true;
  in.attackerParentPlayerSide = false;
  EXPECT_EQ(ComputeDamageValue(in, rules_), 1.0f) << "opponent side is never clamped";
}

// Threshold 1 and decay 0.25 are exact in binary, so the meter can be tested right at its limit.
// The attacker holds 1 in both roll stats, leaving the coefficients to decide the rolls.
class KnockdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_.staggerThreshold = 1.0f;
    rules_.staggerDecay = 0.25f;
    rules_.criticalStatKey = "crit";
    rules_.headStatKey = "head";
  }
  KnockdownInput Hit(float damage) {
    KnockdownInput in;
    in.damage = damage;
    in.attackerStats = &attacker_;
    return in;
  }
  KnockdownRules rules_;
  StatList attacker_{{"crit", 1}, {"head", 1}};
  float stagger_ = 0.0f;
};

TEST_F(KnockdownTest, MeterKnocksDownOnlyAboveTheThreshold) {
  ScriptedRandom random({});
  // The meter goes 0.5, 1.0, 1.01 over the three hits. The comparison is strict, so 1.0 does not
  // knock down. The knockdown at 1.01 does not empty the meter either, which is why the limp hit
  // ends at 6.01.
  EXPECT_FALSE(RollKnockdownOn(stagger_, Hit(0.5f), rules_));
  EXPECT_FALSE(RollKnockdownOn(stagger_, Hit(0.5f), rules_)) << "exactly at the threshold";
  EXPECT_EQ(stagger_, 1.0f);
  EXPECT_TRUE(RollKnockdownOn(stagger_, Hit(0.01f), rules_));
  KnockdownInput limp = Hit(5.0f);
  limp.limp = true;
  EXPECT_FALSE(RollKnockdownOn(stagger_, limp, rules_));
  EXPECT_FLOAT_EQ(stagger_, 6.01f) << "the meter still grows while limp";
  // No critical and no head hit means no roll, so the generator stays untouched.
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(KnockdownTest, SwitchAndStaggeredShortCutWithoutDrawsOrMeter) {
  ScriptedRandom random({});
  KnockdownInput in = Hit(50.0f);
  in.critical = in.headHit = true;
  // A staggered target returns before the rolls and before the meter, even with damage 50. The
  // switch is tested with the flag still set, so it has to be looked at first.
  in.staggered = true;
  EXPECT_FALSE(RollKnockdownOn(stagger_, in, rules_));
  in.alwaysKnockDown = true;
  EXPECT_TRUE(RollKnockdownOn(stagger_, in, rules_));
  EXPECT_EQ(stagger_, 0.0f);
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(KnockdownTest, DrawCountsFollowCriticalAndUnblockedHead) {
  struct Case {
    bool critical, head, blocked;
    int draws;
  };
  // A critical costs one draw, blocked or not. A head hit costs one more, but not when blocked. A
  // changed count would shift the later values of the shared random sequence.
  for (const Case& c : {Case{true, true, false, 2}, Case{true, false, false, 1},
                        Case{false, true, false, 1}, Case{false, true, true, 0},
                        Case{true, true, true, 1}, Case{false, false, false, 0}}) {
    ScriptedRandom random({kDrawOne, kDrawOne});
    KnockdownInput in = Hit(0.1f);
    in.critical = c.critical;
    in.headHit = c.head;
    in.blocked = c.blocked;
    stagger_ = 0.0f;
    RollKnockdownOn(stagger_, in, rules_);
    EXPECT_EQ(random.draws(), c.draws) << c.critical << c.head << c.blocked;
  }
}

TEST_F(KnockdownTest, CriticalDrawsFirstAndBothDrawEvenWhenTheMeterKnocksDown) {
  // The critical roll cannot succeed (coefficient 0), so only the head roll decides: it must
  // take the second word, the zero draw.
  rules_.criticalCoefficient = 0.0f;
  rules_.headCoefficient = 1.0f;
  KnockdownInput in = Hit(0.5f);
  in.critical = in.headHit = true;
  {
    ScriptedRandom random({kDrawOne, kDrawZero});
    // The critical roll uses up the first word and fails, then the head roll gets the zero and
    // succeeds.
    EXPECT_TRUE(RollKnockdownOn(stagger_, in, rules_));
  }
  {
    // With the words swapped the zero is spent on the critical roll. If the head were rolled
    // first, this hit would knock down.
    ScriptedRandom random({kDrawZero, kDrawOne});
    stagger_ = 0.0f;
    EXPECT_FALSE(RollKnockdownOn(stagger_, in, rules_));
  }
  {
    ScriptedRandom random({kDrawOne, kDrawOne});
    // The meter alone is enough here, yet two draws are expected, so the rolls must not be skipped
    // by short-circuit evaluation.
    stagger_ = 5.0f;
    EXPECT_TRUE(RollKnockdownOn(stagger_, in, rules_));
    EXPECT_EQ(random.draws(), 2);
  }
}

TEST_F(KnockdownTest, InvulnerableKeepsTheMeterButStillRollsAndTestsIt) {
  ScriptedRandom random({kDrawOne, kDrawOne});
  KnockdownInput in = Hit(0.5f);
  in.invulnerable = true;
  in.critical = in.headHit = true;
  // The damage of 0.5 is not added, but the draws are made as for a normal hit.
  EXPECT_FALSE(RollKnockdownOn(stagger_, in, rules_));
  EXPECT_EQ(stagger_, 0.0f);
  EXPECT_EQ(random.draws(), 2);
  // A meter already above the threshold still knocks an invulnerable target down and is left at
  // its value.
  stagger_ = 2.0f;
  EXPECT_TRUE(RollKnockdownOn(stagger_, in, rules_));
  EXPECT_EQ(stagger_, 2.0f);
}

TEST_F(KnockdownTest, ZeroAttackerDamageFactorCountsAsNoRatio) {
  rules_.criticalCoefficient = 1.0f;
  // Plain division by the factor 0 would give infinity for damage 10 and not-a-number for damage
  // 0. Either must count as 0, so nothing reaches the meter and even the zero draw cannot make the
  // critical succeed.
  for (float damage : {10.0f, 0.0f}) {
    ScriptedRandom random({kDrawZero, kDrawZero});
    KnockdownInput in = Hit(damage);
    in.attackerDamageFactor = 0.0f;
    in.critical = true;
    stagger_ = 0.0f;
    EXPECT_FALSE(RollKnockdownOn(stagger_, in, rules_)) << damage;
    EXPECT_EQ(stagger_, 0.0f) << damage;
  }
}

TEST_F(KnockdownTest, MissingStatsNeverRoll) {
  // Coefficients this large with zero draws would succeed if the stats were there. Both words are
  // still consumed, so a missing stat does not change the draw count.
  rules_.criticalCoefficient = rules_.headCoefficient = 100.0f;
  ScriptedRandom random({kDrawZero, kDrawZero});
  StatList none;
  KnockdownInput in = Hit(0.5f);
  in.attackerStats = &none;
  in.critical = in.headHit = true;
  EXPECT_FALSE(RollKnockdownOn(stagger_, in, rules_));
  EXPECT_EQ(random.draws(), 2);
}

TEST_F(KnockdownTest, CountdownOfNCollapsesOnTickNPlusOne) {
  for (int delay : {0, 1, 3}) {
    int timer = delay;
    float stagger = 0.0f;
    int collapsedOn = 0;
    int collapses = 0;
    // Runs two ticks past the expected collapse to show that it does not repeat. With delay 1, the
    // first tick counts down and the second collapses, leaving the timer at -1, where no countdown
    // is running.
    for (int tick = 1; tick <= delay + 3; ++tick) {
      StepKnockdownAndStagger(timer, stagger, false, rules_, [&] {
        ++collapses;
        collapsedOn = tick;
      });
    }
    EXPECT_EQ(collapses, 1) << delay;
    EXPECT_EQ(collapsedOn, delay + 1) << delay;
    EXPECT_EQ(timer, -1) << delay;
  }
}

TEST_F(KnockdownTest, NoCountdownWhileLimpButTheMeterStillDecays) {
  // A timer of 0 would collapse on this tick if the fighter were not limp. It stays at 0, so the
  // countdown is held and not lost.
  int timer = 0;
  float stagger = 0.3f;
  bool collapsed = false;
  StepKnockdownAndStagger(timer, stagger, true, rules_, [&] { collapsed = true; });
  EXPECT_FALSE(collapsed);
  EXPECT_EQ(timer, 0);
  // One step takes off the decay, 0.3 - 0.25 = 0.05. The next would go below zero and stops at 0.
  EXPECT_FLOAT_EQ(stagger, 0.05f);
  StepKnockdownAndStagger(timer, stagger, true, rules_, [&] { collapsed = true; });
  EXPECT_EQ(stagger, 0.0f) << "decay stops at 0";
}

TEST(HitFormulasTest, HealOnHitCases) {
  const StatList stats{{"leech", 2}, {"none", 0}};
  // The plain case is 0.5 * 2 = 1 from rule and stat, times damage 10 and opponent factor 2, so
  // 20. The own factor is 1 there and changes nothing.
  const std::optional<StatRule> rule = StatRule{0.5f, "leech"};
  struct Case {
    const char* what;
    std::optional<StatRule> rule;
    float damage, opponentFactor, ownFactor;
    std::optional<float> heal;
  };
  const Case cases[] = {
      {"plain", rule, 10.0f, 2.0f, 1.0f, 20.0f},
      {"no rule", std::nullopt, 10.0f, 1.0f, 1.0f, std::nullopt},
      {"stat missing", StatRule{0.5f, "other"}, 10.0f, 1.0f, 1.0f, std::nullopt},
      {"stat 0", StatRule{0.5f, "none"}, 10.0f, 1.0f, 1.0f, std::nullopt},
      {"own factor 0", rule, 10.0f, 1.0f, 0.0f, std::nullopt},
      {"overflow", rule, 3e38f, 3e38f, 1e-30f, std::nullopt},
  };
  for (const Case& c : cases) {
    // Compares optionals, so a heal of 0 would not pass where no heal is expected. In the overflow
    // case 3e38 * 3e38 is beyond the range of float.
    EXPECT_EQ(HealOnHit(c.rule, stats, c.damage, c.opponentFactor, c.ownFactor), c.heal) << c.what;
  }
}

TEST(HitFormulasTest, AttackChecksAlternateOrderAndChainTheProbeFlag) {
  struct Call {
    size_t index;
    bool probe;
    // Lets whole call lists be compared, which checks the order, the flags and the number of calls
    // together.
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  // Every fighter's attack touches.
  auto allTouch = [&](size_t i, bool probe) {
    calls.push_back({i, probe});
    return true;
  };
  RunAttackChecks(2, 4, allTouch);
  // The first check has no fighter before it and gets false. The second gets true because the
  // first one touched.
  EXPECT_EQ(calls, (std::vector<Call>{{0, false}, {1, true}}));
  calls.clear();
  RunAttackChecks(2, 5, allTouch);
  EXPECT_EQ(calls, (std::vector<Call>{{1, false}, {0, true}}));
  calls.clear();
  // In C++ -1 % 2 is -1, so a test for a remainder of 1 would take this tick for an even one.
  RunAttackChecks(2, -1, allTouch);
  EXPECT_EQ(calls.front().index, 1u) << "negative odd ticks count as odd";

  // Only the result of the fighter just before counts.
  calls.clear();
  // Fighter 1 misses, so fighter 2 gets false again although fighter 0 touched. The flag is
  // replaced at each step, not accumulated.
  RunAttackChecks(3, 0, [&](size_t i, bool probe) {
    calls.push_back({i, probe});
    return i == 0;
  });
  EXPECT_EQ(calls, (std::vector<Call>{{0, false}, {1, true}, {2, false}}));
}

TEST(HitFormulasTest, StrongestEntryKeepsTheEarliestOfATie) {
  AttackData attack;
  EXPECT_EQ(StrongestAttackEntry(&attack), "");
  EXPECT_EQ(StrongestAttackEntry(nullptr), "");
  // b and c tie at 3, and the earlier one is kept, so the comparison has to be strict.
  attack.damageEntries = {{"a", 1.0f}, {"b", 3.0f}, {"c", 3.0f}, {"d", -1.0f}};
  EXPECT_EQ(StrongestAttackEntry(&attack), "b");
  EXPECT_FALSE(HasExcludedAttackEntry(&attack));
  // The excluded entry counts by its name alone, here last in the list and with value 0.
  attack.damageEntries.push_back({std::string(kExcludedEntryName), 0.0f});
  EXPECT_TRUE(HasExcludedAttackEntry(&attack));
  EXPECT_FALSE(HasExcludedAttackEntry(nullptr));
}

TEST(HitFormulasTest, HitMessageListOrderDecides) {
  const std::vector<HitMessageEntry> list = {{std::string(kHeadMessageName), "h"},
                                             {std::string(kCriticalMessageName), "c"},
                                             {std::string(kKnockdownMessageName), "k"}};
  // All three conditions hold, and the head message wins because it is listed first. Sorting or
  // reordering the configured list would change which message is shown.
  EXPECT_EQ(HitMessageFor(list, true, true, true)->sequence, "h");
  EXPECT_EQ(HitMessageFor(list, true, false, true)->sequence, "c");
  EXPECT_EQ(HitMessageFor(list, false, false, true)->sequence, "k");
  // No matching entry gives null, as does an empty list, so callers must check before reading the
  // sequence.
  EXPECT_EQ(HitMessageFor(list, false, false, false), nullptr);
  EXPECT_EQ(HitMessageFor({}, true, true, true), nullptr);
}

}  // namespace
}  // namespace riposte
