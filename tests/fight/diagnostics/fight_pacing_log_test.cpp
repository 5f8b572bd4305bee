#include "fight/diagnostics/fight_pacing_log.h"

#include <gtest/gtest.h>

#include "device/build_config.h"
#include "fight/controller/fight_controller.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;
using testing::ScopedFightHosts;

class FightPacingLogTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }
  FightController& Start(int kind) {
    auto setup = MakeSetup(kind);
    player = MakeLoadout(true);
    auto opponent = MakeLoadout(false);
    setup->AddOpponent(opponent);
    controller = std::make_unique<FightController>(std::move(setup), player, std::vector<LoadoutPtr>{opponent},
                                                   PresenterRef());
    FightController::SetCurrent(controller.get());
    return *controller;
  }
  ScopedFightHosts hosts;
  LoadoutPtr player;
  std::unique_ptr<FightController> controller;
  FightPacingLog pacing;
};

TEST_F(FightPacingLogTest, NothingOutsideDebugModeOrKindFive) {
  Start(5);
  pacing.OnFightStarted();
  pacing.Report();
  pacing.OnNextRound();
  pacing.OnFightExit();
  EXPECT_EQ(pacing.Rounds(), 0);
  EXPECT_EQ(pacing.TotalActive(), 0.0);
  EXPECT_FALSE(log().Contains(pacing_names::kHeader));

  controller->ExitFight();
  BuildConfig::SetDebugMode(true);
  Start(1);
  controller->roundState.roundNumber = 3;
  pacing.OnFightStarted();
  pacing.Report();
  pacing.OnNextRound();
  pacing.OnFightExit();
  EXPECT_EQ(pacing.Rounds(), 0);
  EXPECT_EQ(pacing.ActiveTime(), 0.0f);
  EXPECT_FALSE(log().Contains(pacing_names::kClosing));
}

TEST_F(FightPacingLogTest, RoundLinesAndTotalsInKindFive) {
  BuildConfig::SetDebugMode(true);
  auto& fc = Start(5);
  // The header goes to the channel files only.
  pacing.OnFightStarted();
  // Paused: nothing moves.
  fc.paused = true;
  pacing.Report();
  EXPECT_EQ(pacing.ActiveTime(), 0.0f);
  fc.paused = false;
  // A round with no active time: the ratio is passive / 0.01, here 0.
  fc.roundState.roundNumber = 2;
  pacing.OnNextRound();
  EXPECT_EQ(pacing.Rounds(), 1);
  EXPECT_TRUE(log().Contains("round 1 active 0.00 passive 0.00"));
  EXPECT_TRUE(log().Contains("ratio 0.000"));
  pacing.OnFightExit();
  EXPECT_EQ(pacing.Rounds(), 2);
  EXPECT_TRUE(log().Contains(std::string(pacing_names::kClosing) + " developer false rounds 2"));
}

}  // namespace
}  // namespace riposte
