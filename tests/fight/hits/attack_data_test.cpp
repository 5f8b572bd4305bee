/*
 * Checks the lookups and arithmetic of AttackData, the perk list of HitInfo and the installing of
 * fight rules. The AttackData cases build a record by hand and compare exact floats, which works
 * because the factors are powers of two or sums of them. The last test reads the global rules
 * source before, during and after a scoped fake, so it relies on no other fake being installed
 * when it starts.
 */
#include "content/fight/attack_data.h"

#include <gtest/gtest.h>

#include "fight/hits/fight_rules_source.h"
#include "fight/internal/hits/hit_info.h"
#include "support/fake_fight_rules.h"

namespace riposte {
namespace {

// Frame 3 lies in both A (0 to 4) and B (3 to 8), and A wins by coming first. Both ends count, so
// 8 is still B, while 9 and -1 match nothing and give an empty label.
TEST(AttackDataTest, IntervalLabelIsTheFirstInListOrder) {
  AttackData attack;
  attack.intervals = {{"A", 0, 4}, {"B", 3, 8}};
  struct Case {
    int frame;
    const char* label;
  };
  for (const Case& c : {Case{3, "A"}, Case{5, "B"}, Case{8, "B"}, Case{9, ""}, Case{-1, ""}}) {
    EXPECT_EQ(attack.FindIntervalLabel(c.frame), c.label) << c.frame;
  }
}

// Entry 1 halves on each hit; entry 2 has decaying off and stays at 1.
TEST(AttackDataTest, SideFactorDecaysPerHitOnlyWhenEnabledAndDecaying) {
  AttackData attack;
  attack.sideFactor1 = {true, true, 1.0f, 0.5f};
  attack.sideFactor2 = {true, false, 1.0f, 0.5f};
  std::vector<float> seen1, seen2;
  for (int hit = 0; hit < 3; ++hit) {
    seen1.push_back(attack.GetSideFactor(1).value);
    seen2.push_back(attack.GetSideFactor(2).value);
    attack.ApplySideDecay(1);
    attack.ApplySideDecay(2);
  }
  EXPECT_EQ(seen1, (std::vector<float>{1.0f, 0.5f, 0.25f}));
  EXPECT_EQ(seen2, (std::vector<float>{1.0f, 1.0f, 1.0f}));

  attack.sideFactor2.decaying = true;
  // Side 3 decays both entries: the first has had three halvings and goes from 0.125 to 0.0625,
  // the second from 1 to 0.5. Sides 0 and 4 then leave the first as it is.
  attack.ApplySideDecay(3);
  EXPECT_EQ(attack.sideFactor1.value, 0.0625f);
  EXPECT_EQ(attack.sideFactor2.value, 0.5f);
  attack.ApplySideDecay(0);
  attack.ApplySideDecay(4);
  EXPECT_EQ(attack.sideFactor1.value, 0.0625f);
}

TEST(AttackDataTest, AnySideButOneReadsEntryTwo) {
  AttackData attack;
  attack.sideFactor2.value = 0.75f;
  for (int side : {0, 2, 3, -1}) EXPECT_EQ(attack.GetSideFactor(side).value, 0.75f) << side;
  EXPECT_EQ(attack.GetSideFactor(1).value, 1.0f);
}

// The level difference is divided by the third argument and used as the exponent: (5 - 3) / 2 = 1
// gives 2, and (1 - 3) / 1 = -2 gives 0.25.
TEST(AttackDataTest, LevelFactorIsAPowerOfTwo) {
  EXPECT_EQ(AttackData::LevelFactor(5, 3, 2), 2.0f);
  EXPECT_EQ(AttackData::LevelFactor(1, 3, 1), 0.25f);
}

// The return value is the index of the id in the list, so adding 7 again answers 0 and the list
// does not grow.
TEST(HitInfoTest, TriggeredPerksKeepOneEntryPerId) {
  HitInfo hit;
  EXPECT_EQ(hit.AddTriggeredPerk(7), 0);
  EXPECT_EQ(hit.AddTriggeredPerk(9), 1);
  EXPECT_EQ(hit.AddTriggeredPerk(7), 0);
  EXPECT_EQ(hit.triggeredPerks, (std::vector<int>{7, 9}));
  EXPECT_EQ(hit.damageKind, "");
  EXPECT_EQ(hit.hitPoint, Point3(0, 0, 0));
  EXPECT_TRUE(hit.attacker.expired());
}

TEST(FightRulesSourceTest, StandInNeverKnocksDownAndInstallIsUndone) {
  const KnockdownRules& none = FightRulesSource::Get().GetKnockdownRules();
  // Written as a comparison so that an infinite threshold passes as well as a very large one.
  EXPECT_FALSE(1e30f > none.staggerThreshold);
  EXPECT_TRUE(none.collapseItemId.empty());
  EXPECT_EQ(FightRulesSource::Get().GetTimeDivisor(), 1);
  EXPECT_EQ(FightRulesSource::Get().GetHitMeterRules().Find("any"), nullptr);
  {
    // The fake is in force only inside this block; its destructor brings the earlier rules back,
    // as the last line checks.
    testing::FakeFightRules::Scoped fake;
    fake->timeDivisor = 3;
    fake->hitMeter.rules = {{"taken", {2.0f, "x"}}};
    EXPECT_EQ(FightRulesSource::Get().GetTimeDivisor(), 3);
    ASSERT_NE(FightRulesSource::Get().GetHitMeterRules().Find("taken"), nullptr);
    EXPECT_EQ(FightRulesSource::Get().GetHitMeterRules().Find("taken")->coefficient, 2.0f);
  }
  EXPECT_EQ(FightRulesSource::Get().GetTimeDivisor(), 1);
}

}  // namespace
}  // namespace riposte
