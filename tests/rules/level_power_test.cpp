// The level power of an attacker against a defender over small loadouts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/master_settings.h"
#include "rules/game_rules.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Plays either party of a fight: a test fills the fields and passes the object as attacker or
// defender. A stat that was not set reads as 0, so it adds nothing to the sums.
class Side : public LevelPowerSide {
 public:
  float StatValue(const std::string& stat) const override {
    auto it = stats.find(stat);
    return it == stats.end() ? 0.0f : it->second;
  }
  int GetLevel() const override { return level; }
  const std::vector<LevelRule>& GetLevelRules() const override { return rules; }

  std::map<std::string, float> stats;
  int level = 1;
  std::vector<LevelRule> rules;
};

class LevelPowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameRules keeps its settings in static state, so they are cleared before a test sets its own
    // and again afterwards. The two base values leave a gap of 6 - 2 = 4, which the expected
    // numbers below build on.
    GameRules::ResetForTests();
    GameRules::SetLevelScale(10.0f);
    GameRules::StatBaseValues().Values.Set("ref", 2, false);
    GameRules::StatBaseValues().Values.Set("power", 6, false);
  }
  void TearDown() override {
    GameRules::ResetForTests();
  }
  testing::ScopedRuleHooks hooks;
  Side attacker;
  Side defender;
};

// With true the rules are read from the defender. The weight blends two sums: at 0.5 and offset 0
// they are 6 - 2 = 4 and 5 + 30 - 4 = 31, giving 0.5 * 4 + 0.5 * 31 = 17.5.
TEST_F(LevelPowerTest, WeightSelectsBaseOrStatTerms) {
  attacker.stats = {{"power", 30.0f}};
  defender.stats = {{"ref", 4.0f}};
  struct Case {
    float weight, offset;
    float expected;  // the difference
  } cases[] = {
      {1.0f, 1.0f, 3.0f},   // w - b - J = 6 - 2 - 1
      {0.0f, 1.0f, 30.0f},  // v + t - c - J = 5 + 30 - 4 - 1
      {0.5f, 0.0f, 17.5f},
  };
  for (const Case& c : cases) {
    defender.rules = {{c.weight, c.offset, 1, 2}};
    const float d = GameRules::ComputeLevelDifference(true, &attacker, &defender, {{"power", 5.0f}},
                                                      "ref");
    EXPECT_FLOAT_EQ(d, c.expected) << c.weight;
    // The power doubles for every 10 points, the scale set in SetUp: a difference of 30 gives 2^3
    // = 8.
    EXPECT_FLOAT_EQ(GameRules::ComputeLevelPower(true, &attacker, &defender, {{"power", 5.0f}}, "ref"),
                    std::pow(2.0f, c.expected / 10.0f));
  }
}

// With false the rules come from the attacker and the offset is added instead of subtracted. Both
// sides are level 1, so the candidates are 1 + 4 = 5 and 4 + 4 = 8; the level 2 rule would have
// given 54.
TEST_F(LevelPowerTest, OpponentTakesTheLargestAndOffsetAdds) {
  attacker.rules = {{1.0f, 1.0f, 1, 2}, {1.0f, 4.0f, 1, 2}, {1.0f, 50.0f, 2, 2}};
  EXPECT_FLOAT_EQ(GameRules::ComputeLevelDifference(false, &attacker, &defender, {{"power", 0.0f}},
                                                    "ref"),
                  8.0f);  // J + (w - b): the rule of another level is left out
}

TEST_F(LevelPowerTest, EmptyListsAndMissingRules) {
  EXPECT_EQ(GameRules::ComputeLevelDifference(true, &attacker, &defender, {}, "ref"), -FLT_MAX);
  // 2^(-FLT_MAX / 10) underflows to exactly 0, so the lowest float becomes no power at all.
  EXPECT_EQ(GameRules::ComputeLevelPower(true, &attacker, &defender, {}, "ref"), 0.0f);
  // No active rule: the player's entry is skipped instead of giving infinity.
  const float power =
      GameRules::ComputeLevelPower(true, &attacker, &defender, {{"power", 1.0f}}, "ref");
  EXPECT_TRUE(std::isfinite(power));
  EXPECT_EQ(power, 0.0f);
  // The opponent's entry keeps the lowest float and adds nothing.
  EXPECT_EQ(GameRules::ComputeLevelDifference(false, &attacker, nullptr, {{"power", 1.0f}}, "ref"),
            -FLT_MAX);
}

TEST_F(LevelPowerTest, RuleModesFollowVariantAndRaid) {
  // Mode 0 is inactive with both flags off, mode 1 with alternate set, and mode 2 is active either
  // way, so the mode 2 rules of the other tests do not hang on the alternate flag.
  struct Case {
    int mode;
    bool alternate, raid, inactive;
  } cases[] = {
      {0, true, false, false}, {0, false, false, true}, {1, false, false, false},
      {1, true, false, true},  {2, true, false, false}, {2, false, false, false},
      {7, false, false, true}, {7, true, true, false},  {0, false, true, false},
  };
  for (const Case& c : cases) {
    hooks->alternate = c.alternate;
    hooks->raid = c.raid;
    EXPECT_EQ(GameRules::IsRuleInactive({0.0f, 0.0f, 1, c.mode}), c.inactive)
        << c.mode << c.alternate << c.raid;
  }
}

TEST_F(LevelPowerTest, SoftCapBendsLargeDifferences) {
  GameRules::SoftCaps() = {{"power", 2.0f, 0.5f, 3.0f, GameRules::kPlayerSoftCapMode}};
  defender.rules = {{1.0f, 0.0f, 1, 2}};
  // d = 4 >= T: S * log2((1 - 0.5 * 2^(-0.4)) / 0.5).
  const float expected = 10.0f * std::log2((1.0f - 0.5f * std::pow(2.0f, -0.4f)) / 0.5f);
  // Here d is 6 - 2 - 0 = 4, the -0.4 above is -d / 10, and the bent result is about 3.13.
  EXPECT_NEAR(GameRules::ComputeLevelDifference(true, &attacker, &defender, {{"power", 0.0f}}, "ref"),
              expected, 1e-4f);
  // The record is the player's: an opponent's attack stays unbent.
  attacker.rules = {{1.0f, 0.0f, 1, 2}};
  EXPECT_FLOAT_EQ(
      GameRules::ComputeLevelDifference(false, &attacker, &defender, {{"power", 0.0f}}, "ref"), 4.0f);
}

}  // namespace
}  // namespace riposte
