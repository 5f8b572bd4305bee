#include <gtest/gtest.h>

#include <memory>

#include "fight/fighter/fighter.h"
#include "fight/hits/hit_info.h"
#include "fight/rules/fight_rule_action_host.h"
#include "platform/engine/debug.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

class FightRuleActionHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    me = std::make_shared<Fighter>(testing::MakeLoadout(true));
    foe = std::make_shared<Fighter>(testing::MakeLoadout(false));
    me->LinkOpponent(foe);
    foe->LinkOpponent(me);
  }
  FightRuleActionHost host;
  std::shared_ptr<Fighter> me, foe;
};

TEST_F(FightRuleActionHostTest, ModifyHitSetsOnlyTheGivenFlagsOfTheEventFightersHit) {
  HitInfo& hit = *me->GetHitInfo();
  hit.critical = true;
  hit.blocked = false;
  hit.damage = 10.0f;
  host.ModifyHit(me->AsSubject(), 0, -1, 1, -1, std::nullopt);
  EXPECT_FALSE(hit.critical);
  EXPECT_FALSE(hit.blocked);
  EXPECT_TRUE(hit.stagger);  // the rule's knockdown
  EXPECT_FALSE(hit.knockdown);
  EXPECT_FLOAT_EQ(hit.damage, 10.0f);
  host.ModifyHit(me->AsSubject(), -1, 2, -1, 1, 4.5f);
  EXPECT_TRUE(hit.blocked);
  EXPECT_TRUE(hit.knockdown);  // the rule's countdown
  EXPECT_FLOAT_EQ(hit.damage, 4.5f);
  EXPECT_FLOAT_EQ(hit.rawDamage, 4.5f);
  host.AddPerkToHit(me->AsSubject(), 12);
  host.AddPerkToHit(me->AsSubject(), 12);
  EXPECT_EQ(hit.triggeredPerks, (std::vector<int>{12}));
}

TEST_F(FightRuleActionHostTest, HealthFromHitScalesByTheDamageFactors) {
  HitInfo& hit = *foe->GetHitInfo();  // the opponent was hit
  hit.damage = 8.0f;
  hit.defender = foe;
  foe->damageFactor = 2.0f;
  me->damageFactor = 0.5f;
  // The player heals from the hit: its opponent is the defender, 0.5 x 8 x (2 / 2).
  auto amount = host.HealthFromHit(foe->AsSubject(), me->AsSubject(), 0.5f);
  ASSERT_TRUE(amount);
  EXPECT_FLOAT_EQ(*amount, 4.0f);
  // For the opponent as target: its opponent (the player) over the defender.
  amount = host.HealthFromHit(foe->AsSubject(), foe->AsSubject(), 1.0f);
  ASSERT_TRUE(amount);
  EXPECT_FLOAT_EQ(*amount, 8.0f * 0.5f / 2.0f);
  // A defender without damage factor, or a hit without defender, gives nothing.
  engine::LogCapture log;
  foe->damageFactor = 0.0f;
  EXPECT_FALSE(host.HealthFromHit(foe->AsSubject(), me->AsSubject(), 1.0f));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  hit.defender.reset();
  EXPECT_FALSE(host.HealthFromHit(foe->AsSubject(), me->AsSubject(), 1.0f));
}

TEST_F(FightRuleActionHostTest, SettersReachTheFighterAndNothingRunsWithoutAFight) {
  host.SetDamageMultiplier(me->AsSubject(), 1.5f);
  host.SetDamageBonus(me->AsSubject(), 3.0f);
  host.SetViewVisible(me->AsSubject(), false);
  EXPECT_FLOAT_EQ(me->GetDamageMultiplier(), 1.5f);
  EXPECT_FLOAT_EQ(me->GetDamageBonus(), 3.0f);
  EXPECT_FALSE(me->IsViewShown());
  host.SetDamageBonus(nullptr, 9.0f);  // no fighter: nothing
  EXPECT_FALSE(host.HasFight());
  EXPECT_FALSE(host.HasPresenter());
  EXPECT_EQ(host.FrameCount(), 0);
  host.ChangeHealth(me->AsSubject(), -10.0f);  // without a controller: nothing
}

}  // namespace
}  // namespace riposte
