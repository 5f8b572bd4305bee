/*
 * Checks boss health through the FightSetup base: -1 until set, then 250 - 40.5 = 209.5, with the
 * NaN lowering ignored so that it can't spoil the total.
 */
#include "fight/runtime/raid_fight_setup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RaidFightSetupTest, BossHealthReadsMinusOneUntilSet) {
  riposte::RaidFightSetup setup;
  const riposte::FightSetup& plain = setup;
  EXPECT_TRUE(plain.IsRaidSetup());
  EXPECT_EQ(plain.GetBossHealth(), -1.0f);
  EXPECT_EQ(setup.bossState.finished, 0);
  EXPECT_TRUE(setup.GetRaidParameters().records.empty());
  setup.SetBossHealth(250.0f);
  setup.LowerBossHealth(40.5f);
  setup.LowerBossHealth(NAN);
  EXPECT_EQ(plain.GetBossHealth(), 209.5f);
}

}  // namespace
