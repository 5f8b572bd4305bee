// A fight played to its end hands its result to the rules exactly once.
#include <gtest/gtest.h>

#include <memory>

#include "fight/controller/headless_fight.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fight_fakes.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

// Plays a whole fight and records single rounds through the same result host. The fixture has no
// set-up of its own: each test builds its host, and what the tests put into process-wide places is
// undone afterwards.
class FightResultHostTest : public engine::testing::EngineTest {
 protected:
  // The rules' entry state and the services slot outlive a test object, so they are cleared here,
  // before the engine fixture underneath goes down. Left in place, the services would go on
  // receiving calls from later tests.
  void TearDown() override {
    GameRules::ResetEntryForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    EngineTest::TearDown();
  }
};

TEST_F(FightResultHostTest, TheControllersHandOverIsAppliedOnce) {
  FightHosts hosts;
  hosts.rules = std::make_shared<GameFightResultHost>();
  FightHosts::Install(hosts);
  auto services = std::make_shared<testing::RecordingRulesServices>();
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services; });
  int applied = 0;
  // The callback holds a reference to a local counter, so the token is given back once the fight
  // has run; a callback left registered would write to a dead variable.
  const int token = GameRules::AddFightResultApplied([&applied] { ++applied; });

  FightSetupPtr setup = testing::MakeSetup(1, 1, 3);
  HeadlessFightOptions options;
  options.seed = 5;
  // The fight gets at most 3600 ticks. The finished check below stops the test if it did not end,
  // because no result could then be expected.
  options.maxTicks = 60 * 60;
  const HeadlessFightResult result =
      RunHeadlessFight(setup, testing::MakeLoadout(true), {testing::MakeLoadout(false)}, options);
  GameRules::RemoveFightResultApplied(token);

  ASSERT_TRUE(result.finished);
  EXPECT_EQ(applied, 1);
  ASSERT_TRUE(GameRules::GetLastResultSummary());
  // Compared by address: the summary names the very set-up that was played, not an equal one.
  EXPECT_EQ(GameRules::GetLastResultSummary()->fight, setup.get());
  EXPECT_NE(GameRules::GetLastResultSummary()->outcomeCode, -2);
  EXPECT_EQ(services->journal, 1) << "a fought fight goes into the journal";
  // The result keeps both fighters' equipment for the reports, the player's first.
  const auto& summary = *GameRules::GetLastResultSummary();
  ASSERT_TRUE(summary.firstLoadout);
  ASSERT_TRUE(summary.secondLoadout);
  EXPECT_TRUE(summary.firstLoadout->isPlayer);
  EXPECT_FALSE(summary.secondLoadout->isPlayer);
}

TEST_F(FightResultHostTest, ARoundEndHandsEachSideItsFightersNamedValues) {
  GameFightResultHost host;
  auto player = std::make_shared<Fighter>(nullptr);
  auto boss = std::make_shared<Fighter>(nullptr);
  boss->ApplyDamage("missile", "fire", 30.0f);
  boss->ApplyDamage("jab", "blunt", 5.0f);
  player->ApplyDamage("kick", "blunt", 7.0f);
  auto side0 = std::make_shared<SideStatistics>();
  auto side1 = std::make_shared<SideStatistics>();

  host.RecordRound(1, player.get(), boss.get(), 12, 60, side0, side1);
  // The total without arguments is 30, not 35: the jab's 5 is held by the record but does not
  // enter this sum.
  EXPECT_EQ(side1->NamedValues.TotalFor(), 30.0f);
  EXPECT_EQ(side1->NamedValues.Get("jab", "blunt"), 5.0f);
  EXPECT_EQ(side0->NamedValues.Get("kick", "blunt"), 7.0f);
  EXPECT_FALSE(side0->NamedValues.HasSource("missile")) << "each side takes its own fighter's";

  // The fighter's ledger already holds the earlier rounds: they must not count twice.
  boss->ApplyDamage("missile", "fire", 10.0f);
  host.RecordRound(2, player.get(), boss.get(), 0, 60, side0, side1);
  // 30 from the first round and 10 new make 40. Adding the whole ledger again would give 30 + 40 =
  // 70.
  EXPECT_EQ(side1->NamedValues.TotalFor(), 40.0f);
  EXPECT_EQ(side1->NamedValues.Get("jab", "blunt"), 5.0f);

  // A missing fighter leaves its record as it was; a missing record is skipped.
  host.RecordRound(3, nullptr, boss.get(), 0, 60, side0, nullptr);
  // Side 0 had a record but no fighter, so the kick's 7 stays instead of being cleared.
  EXPECT_EQ(side0->NamedValues.Get("kick", "blunt"), 7.0f);
  EXPECT_EQ(side1->NamedValues.TotalFor(), 40.0f);
}

}  // namespace
}  // namespace riposte
