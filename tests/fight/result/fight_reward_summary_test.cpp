// Collecting a fight's reward set into the summary at the player's level.
#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "content/rules/reward_bundle.h"
#include "content/rules/rule_state.h"
#include "fight/result/fight_reward_summary.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

class FightRewardSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RuleState::GetFightRewardSettings().fallbackRatio = 0.5f;
    RuleState::GetFightRewardSettings().f1 = 1.0f;
  }
  void TearDown() override { RuleState::ResetForTests(); }

  RewardSet Read(const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return RewardSet(doc.document_element(), 0, 0);
  }

  testing::ScopedRuleHooks hooks;
  pugi::xml_document doc;
};

TEST_F(FightRewardSummaryTest, NewSummaryAndNoSet) {
  FightRewardSummary summary;
  EXPECT_EQ(summary.outcomeCode, -2);
  EXPECT_FALSE(summary.IsOutcome1());
  auto side = std::make_shared<SideRewardBreakdown>();
  summary.Compute(nullptr, side, nullptr, 1.0f);
  EXPECT_EQ(summary.firstSide, side);
  EXPECT_EQ(summary.GetMoney(), 0);
  summary.outcomeCode = 3;
  EXPECT_TRUE(summary.IsOutcome3());
}

TEST_F(FightRewardSummaryTest, FactorChoice) {
  // The side record's component 1 is ceil(factor x 1) x Factor1: it shows the factor used.
  struct Case {
    const char* set;
    float fightFactor;
    int64_t component1;
  } cases[] = {
      {"<s money='10' factor='4'/>", 2.0f, 4},                     // the bundle's own factor
      {"<s money='10'/>", 2.0f, 2},                                // else the fight's
      {"<s money='10'/>", -1.0f, 5},                               // else ceil(0.5 x 10)
      {"<s money='10' factor='0'/>", -1.0f, 5},                    // 0 is no factor
      // The variant has a factor: no fallback, so the main table adds with factor 0.
      {"<s money='10'><variantA factor='3'/></s>", -1.0f, 3},
  };
  for (const Case& c : cases) {
    RewardSet set = Read(c.set);
    auto side = std::make_shared<SideRewardBreakdown>();
    side->Factor1 = 1;
    FightRewardSummary summary;
    summary.Compute(&set, side, nullptr, c.fightFactor);
    EXPECT_EQ(side->Totals.Component1, c.component1) << c.set;
    EXPECT_EQ(summary.GetMoney(), side->Totals.Sum) << c.set;
  }
}

TEST_F(FightRewardSummaryTest, MoneyPiecesAndIntTotal) {
  RewardSet set = Read("<s count='2'><money amount='77'/><level min='3' count='5'/></s>");
  hooks->level = 3;
  FightRewardSummary summary;
  summary.Compute(&set, nullptr, nullptr, 1.0f);
  EXPECT_EQ(summary.GetMoney(), 75);  // no side record: 0, then the money piece
  EXPECT_EQ(summary.totals.intTotal, 7);
  EXPECT_FLOAT_EQ(summary.intTotal, 7.0f);
}

TEST_F(FightRewardSummaryTest, TwoTablesKeepBothMoneyPieces) {
  RewardSet set = Read("<s money='10'><money amount='20'/><variantA><money amount='5'/></variantA></s>");
  auto side = std::make_shared<SideRewardBreakdown>();
  side->Factor1 = 1;
  FightRewardSummary summary;
  summary.Compute(&set, side, nullptr, 2.0f);
  // The side record's sum over both tables (first amount 10, component 1: 2 + 2) plus both
  // tables' money pieces.
  EXPECT_EQ(side->Totals.Sum, 14);
  EXPECT_EQ(summary.GetMoney(), 14 + 20 + 5);
  // A second fight's summary starts again.
  FightRewardSummary again;
  again.Compute(&set, nullptr, nullptr, 2.0f);
  EXPECT_EQ(again.GetMoney(), 25);
}

}  // namespace
}  // namespace riposte
