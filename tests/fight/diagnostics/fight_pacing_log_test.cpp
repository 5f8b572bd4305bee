/*
 * Drives a pacing log through fights built from fakes and checks its counters and the lines it
 * writes. The log's calls take no arguments, so Start makes each controller the current one before
 * a test uses the log. A test then steps frames, calls Report after them, OnNextRound once the
 * round number has moved on and OnFightExit at the end. Time and round counts gather only in debug
 * mode and in a fight of kind 5.
 */
#include "fight/diagnostics/fight_pacing_log.h"

#include <gtest/gtest.h>

#include "data/control_profile.h"
#include "data/game_constants.h"
#include "device/build_config.h"
#include "fight/ai/fight_ai.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/number_format.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;
using testing::ScopedFightHosts;

class FightPacingLogTest : public engine::testing::EngineTest {
 protected:
  // ExitFight runs while the controller and the hosts still exist; the check covers a test that
  // never started a fight. Debug mode is a static setting, so leaving it on would carry over into
  // the next test.
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }
  FightController& Start(int kind, bool aiProfile = false) {
    auto setup = MakeSetup(kind);
    player = MakeLoadout(true);
    auto opponent = MakeLoadout(false);
    // The computer's fighter with a profile of its own: the AI it gets is the one the log follows.
    if (aiProfile) opponent->controlProfile = std::make_shared<ControlProfile>();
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

  // Start builds the new controller before the old one is destroyed, so the first fight is left
  // here by hand.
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
  // The controller already stands at round 2, yet the line written is for round 1, the round that
  // just ended.
  pacing.OnNextRound();
  EXPECT_EQ(pacing.Rounds(), 1);
  EXPECT_TRUE(log().Contains("round 1 active 0.00 passive 0.00"));
  EXPECT_TRUE(log().Contains("ratio 0.000"));
  // Leaving the fight closes the running round too, so the count goes from 1 to 2 without another
  // OnNextRound.
  pacing.OnFightExit();
  EXPECT_EQ(pacing.Rounds(), 2);
  EXPECT_TRUE(log().Contains(std::string(pacing_names::kClosing) + " developer false rounds 2"));
}

// How many log lines hold the text.
size_t Lines(const engine::LogCapture& log, const std::string& text) {
  size_t n = 0;
  for (const auto& entry : log.entries()) n += entry.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Each Report adds one frame's time. In state -1 it goes to both sums, so two reports give 2 dt
// each; the third, in state 3, adds to the active sum alone, giving 3 dt against 2 dt.
TEST_F(FightPacingLogTest, TheComputersFighterIsFollowedFrameByFrameAndEachTextWrittenOnce) {
  BuildConfig::SetDebugMode(true);
  auto& fc = Start(5, true);
  Fighter* computer = nullptr;
  for (Fighter* f : fc.GetFighters()) {
    if (f && f->GetLoadout() && !f->GetLoadout()->isPlayer) computer = f;
  }
  ASSERT_TRUE(computer);
  ASSERT_TRUE(computer->GetAi() && computer->GetAi()->GetProfile());
  const float dt = static_cast<float>(kFrame);
  Frames(2);  // past the first frame's own delta
  const std::string waiting = std::string(pacing_names::kFighter) + std::string(GameConstants::GetTableText(-1));
  ASSERT_EQ(computer->GetAi()->GetDecisionState(), -1);
  pacing.Report();
  // The player's fighter is not followed: one fighter's text.
  EXPECT_EQ(pacing.LastText(), waiting);
  EXPECT_FLOAT_EQ(pacing.ActiveTime(), dt);
  EXPECT_FLOAT_EQ(pacing.PassiveTime(), dt);
  Frame();
  pacing.Report();
  EXPECT_EQ(Lines(log(), waiting), 1u);
  // A deciding state counts as active only, and its new text is written.
  computer->GetAi()->decisionState = 3;
  Frame();
  pacing.Report();
  const std::string deciding = std::string(pacing_names::kFighter) + std::string(GameConstants::GetTableText(3));
  EXPECT_EQ(pacing.LastText(), deciding);
  EXPECT_EQ(Lines(log(), deciding), 1u);
  EXPECT_FLOAT_EQ(pacing.ActiveTime(), 3 * dt);
  EXPECT_FLOAT_EQ(pacing.PassiveTime(), 2 * dt);
  // The round's ratio: passive / (active + 0.01).
  fc.roundState.roundNumber = 2;
  pacing.OnNextRound();
  // With a dt of 0.02, for example, this is 0.04 / 0.07, written as 0.571.
  const float ratio = (2 * dt) / (3 * dt + 0.01f);
  EXPECT_TRUE(log().Contains("ratio " + engine::FormatNumber(static_cast<double>(ratio), "F3"))) << ratio;
  EXPECT_FLOAT_EQ(static_cast<float>(pacing.TotalPassive()), 2 * dt);
  // The round's sums start again from 0 once they have gone into the totals.
  EXPECT_EQ(pacing.ActiveTime(), 0.0f);
}

}  // namespace
}  // namespace riposte
