// A fight played to its end hands its result to the rules exactly once.
#include <gtest/gtest.h>

#include <memory>

#include "fight/controller/headless_fight.h"
#include "fight/result/fight_reward_summary.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fight_fakes.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

class FightResultHostTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    FightHosts::ResetForTests();
    GameRules::ResetEntryForTests();
    RulesServices::Install(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(FightResultHostTest, TheControllersHandOverIsAppliedOnce) {
  FightHosts hosts;
  hosts.rules = std::make_shared<GameFightResultHost>();
  FightHosts::Install(hosts);
  auto services = std::make_shared<testing::RecordingRulesServices>();
  RulesServices::Install(services);
  int applied = 0;
  const int token = GameRules::AddFightResultApplied([&applied] { ++applied; });

  FightSetupPtr setup = testing::MakeSetup(1, 1, 3);
  HeadlessFightOptions options;
  options.seed = 5;
  options.maxTicks = 60 * 60;
  const HeadlessFightResult result =
      RunHeadlessFight(setup, testing::MakeLoadout(true), {testing::MakeLoadout(false)}, options);
  GameRules::RemoveFightResultApplied(token);

  ASSERT_TRUE(result.finished);
  EXPECT_EQ(applied, 1);
  ASSERT_TRUE(GameRules::GetLastResultSummary());
  EXPECT_EQ(GameRules::GetLastResultSummary()->fight, setup.get());
  EXPECT_NE(GameRules::GetLastResultSummary()->outcomeCode, -2);
  EXPECT_EQ(services->journal, 1) << "a fought fight goes into the journal";
}

}  // namespace
}  // namespace riposte
