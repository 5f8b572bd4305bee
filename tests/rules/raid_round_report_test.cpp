/*
 * Checks how RecordRound splits a round's damage into a base and a missile part and derives the
 * won and survived values from the outcome, then that Reset empties the report shared through
 * Current(). The table uses a new report for each row, so no row sees values of another.
 */
#include "rules/raid_round_report.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace riposte {
namespace {

TEST(RaidRoundReportTest, SplitsTheDamageOfARound) {
  struct Case {
    const char* name;
    double start, bossHealth, missileValue;
    int outcome;
    int32_t base, missile, won;
    bool survived;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Missile damage is rounded up and limited to the damage dealt, and base is the rest. Row one
  // deals 1000, so 250.4 becomes 251 and leaves 749. Row three deals 100, so 400 shrinks to 100
  // and leaves 0. Outcome 3 survives without counting as won.
  const std::vector<Case> cases = {
      {"won: missile rounded up", 1000, 0, 250.4, 1, 749, 251, 1, true},
      {"lost without missiles", 1000, 700, 0, 2, 300, 0, 0, false},
      {"missile value above what was dealt", 1000, 900, 400, 3, 0, 100, 0, true},
      {"negative missile value counts as none", 1000, 600, -5, 2, 400, 0, 0, false},
      {"non-finite missile value counts as none", 1000, 600, nan, 2, 400, 0, 0, false},
      {"fractional start health is cut", 999.9, 499, 0.5, 2, 499, 1, 0, false},
      {"a boss healed above its start: no negative missile part", 1000, 1200, 50, 1, 1000, 0, 1, true},
      {"lost against a healed boss deals nothing", 1000, 1200, 50, 2, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    RaidRoundReport report;
    report.RecordRound(c.start, c.bossHealth, c.missileValue, c.outcome, 7);
    EXPECT_EQ(report.baseDamage, c.base) << c.name;
    EXPECT_EQ(report.missileDamage, c.missile) << c.name;
    EXPECT_EQ(report.won, c.won) << c.name;
    EXPECT_EQ(report.survived, c.survived) << c.name;
    EXPECT_EQ(report.style, 7) << c.name;
  }
}

TEST(RaidRoundReportTest, ResetClearsEverything) {
  // Each field gets a value other than its cleared one first, or the checks after Reset would
  // prove nothing.
  RaidRoundReport& report = RaidRoundReport::Current();
  report.RecordRound(1000, 0, 250.4, 1, 3);
  report.consumableName = "potion";
  report.consumableCount = 2;
  report.Reset();
  EXPECT_EQ(report.baseDamage, 0);
  EXPECT_EQ(report.missileDamage, 0);
  EXPECT_TRUE(report.consumableName.empty());
  EXPECT_EQ(report.consumableCount, 0);
  EXPECT_EQ(report.won, 0);
  EXPECT_FALSE(report.survived);
  EXPECT_EQ(report.style, 0);
}

}  // namespace
}  // namespace riposte
