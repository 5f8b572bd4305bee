// The game rules as the fight reads them, installed in place of the stand-in.
#include <gtest/gtest.h>

#include <cmath>

#include <pugixml.hpp>

#include "content/config/fight_tuning.h"
#include "content/fight/attack_data.h"
#include "fight/fight_game_hosts.h"
#include "fight/hits/hit_formulas.h"
#include "data/master_settings.h"
#include "fight/loadout/fighter_loadout.h"
#include "rules/fight_rules.h"
#include "rules/game_rules.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Installs the game's own rules in the fight's slot and reads them back through the interface the
// fight uses. The rules are reset on both sides of a test, so values set by one case do not reach
// the next.
class FightRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameRules::ResetForTests();
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.rules = std::make_shared<GameFightRules>(); });
  }
  // The slot is emptied before the rules are reset, so the fight's hosts no longer hold the game
  // rules afterwards.
  void TearDown() override {
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.rules = nullptr; });
    GameRules::ResetForTests();
  }
  testing::ScopedRuleHooks hooks;
};

TEST_F(FightRulesTest, TuningComesFromTheConfiguration) {
  // A reference to the live settings: what is written here is what the rules read below.
  MasterSettings& m = MasterSettings::Current();
  m.knockdownRules.staggerThreshold = 3.5f;
  m.knockdownRules.collapseItemId = "crutch";
  m.knockdownRules.collapseImpulse[2] = 7.0f;
  m.DamageLevelStat = "might";
  m.DamageExponent = 0.25f;
  GameRules::GetBlockDamageTable() = {"guard", 0.5f};
  GameRules::SetTimeDivisor(10);
  const FightRulesSource& rules = FightRulesSource::Get();
  EXPECT_EQ(rules.GetKnockdownRules().staggerThreshold, 3.5f);
  EXPECT_EQ(rules.GetKnockdownRules().collapseItemId, "crutch");
  // The third entry of the configured array comes out as z of the vector.
  EXPECT_EQ(rules.GetKnockdownRules().collapseImpulse.z, 7.0f);
  EXPECT_EQ(rules.GetDamageLevelStat(), "might");
  EXPECT_EQ(rules.GetDamageExponent(), 0.25f);
  // The test sets no cap, so 20000 is the value the rules give by themselves.
  EXPECT_EQ(rules.GetDamageLevelCap(), 20000.0f);
  EXPECT_EQ(rules.GetBlockDamageTable().statKey, "guard");
  EXPECT_EQ(rules.GetBlockDamageTable().exponent, 0.5f);
  EXPECT_EQ(rules.GetTimeDivisor(), 10);
  // No rule is reported until one is configured. The same object then returns the new rule, so the
  // value is looked up at each call and not kept from the first.
  EXPECT_FALSE(rules.GetLifeStealRule().has_value());
  GameRules::GetLifeStealRule() = {"leech", 0.1f};
  ASSERT_TRUE(rules.GetLifeStealRule().has_value());
  EXPECT_EQ(rules.GetLifeStealRule()->statKey, "leech");
}

// The configured base chance plus the luck term, as the master configuration gives them; a
// fighter without luck has the base and the bare coefficient.
TEST_F(FightRulesTest, CriticalChanceIsTheConfiguredBasePlusTheLuckTerm) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<critical chance="0.05" factor="1.5">
      <chanceScale value="0.001" stat="luck"/><damageScale value="1.5" stat=""/></critical>)"));
  // Fills a shared instance, which is reset at the end of the test. The checks in between are
  // EXPECTs and do not leave the test early.
  CriticalTuning::Instance().Load(doc.first_child());
  const FightRulesSource& rules = FightRulesSource::Get();
  const StatRule rule = rules.GetCriticalChanceRule();
  EXPECT_EQ(rule.base, 0.05f);
  EXPECT_EQ(rule.coefficient, 0.001f);
  EXPECT_EQ(rule.statKey, "luck");
  // Luck 20 gives 0.05 + 0.001 * 20 = 0.07. The plain list has no luck entry and gives 0.05 +
  // 0.001 = 0.051, as if the stat were 1 and not 0. The forced case ignores both and returns 100,
  // while the spent raid budget returns 0 in spite of the luck.
  const StatList lucky{{"luck", 20}};
  const StatList plain{{"power", 20}};
  struct Case {
    const char* name;
    CriticalChanceInput input;
    float chance;
  } cases[] = {
      {"luck 20", {false, 1, true, true, &lucky}, 0.05f + 0.001f * 20.0f},
      {"no luck", {false, 1, true, true, &plain}, 0.05f + 0.001f},
      {"forced", {true, 1, true, true, &plain}, 100.0f},
      {"raid budget spent", {false, kRaidBossFightKind, true, false, &lucky}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CriticalChance(c.input, rules), c.chance) << c.name;
  CriticalTuning::Instance().Reset();
}

TEST_F(FightRulesTest, CertainChancePasses) {
  // The call is a random draw, so one pass would prove little; a hundred in a row make a wrong
  // comparison at the upper end more likely to show.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(FightRulesSource::Get().Chance(1.0f));
}

TEST_F(FightRulesTest, HitFactorIsTheLevelPowerOfTheLoadouts) {
  GameRules::SetLevelScale(10.0f);
  FighterLoadout attacker;
  FighterLoadout defender;
  defender.level = 3;
  // The third number of each rule is the level it belongs to. At level 3 the first rule applies
  // and its -10 makes the difference 10; the rule for level 4 would make it -90. With a level
  // scale of 10, a difference of 10 gives the factor 2.
  defender.levelRules = {{1.0f, -10.0f, 3, 2}, {1.0f, 90.0f, 4, 2}};
  // The player's attack compares the base values: w - b - J = 0 - 0 + 10.
  const float factor =
      FightRulesSource::Get().GetHitFactor(true, &attacker, &defender, {{"cut", 1.0f}}, "cut");
  EXPECT_FLOAT_EQ(factor, 2.0f);
  // Without rules at the defender's level the attack has no level power.
  defender.level = 5;
  // Level 5 matches neither the rule for 3 nor the one for 4. The factor is then exactly zero, not
  // a neutral 1.
  EXPECT_EQ(FightRulesSource::Get().GetHitFactor(true, &attacker, &defender, {{"cut", 1.0f}}, "cut"),
            0.0f);
}

}  // namespace
}  // namespace riposte
