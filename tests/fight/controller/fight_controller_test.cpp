/*
 * Drives a FightController through construction, ticks, pausing, slow motion, raid health and
 * exit, with recording fakes in place of the rules and the presenter. Start builds the controller
 * and keeps both loadouts for later checks; RunToFighting then takes it to the state that pausing
 * and frame counting need. Update stands for one rendered frame and may run more than one tick,
 * while FixedStep runs a single tick directly. The controller registers itself as the current one
 * until it exits, so the tests must not let two of them overlap.
 */
#include "fight/controller/fight_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/job_runner.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;
using testing::RecordingPresenter;
using testing::ScopedFightHosts;

// A raid boss round's set-up.
class RaidSetupStub : public FightSetup {
 public:
  bool standalone = false;
  float bossHealth = 500;
  bool IsRaidSetup() const override { return true; }
  bool IsStandaloneRaid() const override { return standalone; }
  float GetBossHealth() const override { return bossHealth; }
  // Keeps the raid's own count, so a test can compare it with the health of the boss's loadout.
  void LowerBossHealth(float amount) override { bossHealth -= amount; }
};

class FightControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    presenter = std::make_shared<RecordingPresenter>();
  }
  void TearDown() override {
    // Some tests have already exited the fight, so ExitFight may run a second time here; others
    // have dropped the controller, hence the check.
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }

  FightController& Start(FightSetupPtr setup, std::vector<LoadoutPtr> opponentList = {}) {
    player = MakeLoadout(true);
    // An empty list means one default opponent here, so the refusal of an empty list has to be
    // tested on the constructor itself.
    if (opponentList.empty()) opponentList.push_back(MakeLoadout(false));
    opponent = opponentList.front();
    // The new controller is built before the pointer lets go of an old one, so a test that calls
    // Start in a loop has to exit and reset first.
    controller = std::make_unique<FightController>(std::move(setup), player, opponentList, presenter);
    return *controller;
  }

  // From the intro to fighting, as the banners report their ends.
  void RunToFighting() {
    controller->SetupRound();
    controller->OnBannerFinished(1);
    controller->OnBannerFinished(2);
    controller->OnBannerFinished(5);
  }

  ScopedFightHosts hosts;
  std::shared_ptr<RecordingPresenter> presenter;
  LoadoutPtr player, opponent;
  std::unique_ptr<FightController> controller;
};

TEST_F(FightControllerTest, ConstructionRefusesAFightWithoutOpponents) {
  auto setup = MakeSetup(1);
  EXPECT_THROW(FightController(setup, MakeLoadout(true), {}, presenter), std::invalid_argument);
  EXPECT_THROW(FightController(nullptr, MakeLoadout(true), {MakeLoadout(false)}, presenter), std::invalid_argument);
  // A constructor that throws must not leave itself registered, or later fights would find a dead
  // current controller.
  EXPECT_EQ(FightController::Current(), nullptr);
}

TEST_F(FightControllerTest, ConstructionWiresTheFightAndExitUndoesIt) {
  auto setup = MakeSetup(1);
  auto& c = Start(setup);
  EXPECT_EQ(FightController::Current(), &c);
  EXPECT_TRUE(setup->IsInFight());
  EXPECT_TRUE(c.viewReady);
  EXPECT_EQ(c.GetRoundNumber(), 0);
  EXPECT_EQ(player->homePoint.x, c.GetArena().playerStart.x);
  EXPECT_EQ(opponent->homePoint.x, c.GetArena().opponentStart.x);
  EXPECT_EQ(hosts.rules->GetArenaWidth(), c.GetArena().right - c.GetArena().left);
  // The last time divisor the controller set is 1, so the fight starts at normal speed.
  EXPECT_EQ(hosts.rules->divisors.back(), 1);
  c.ExitFight();
  EXPECT_EQ(FightController::Current(), nullptr);
  EXPECT_FALSE(setup->IsInFight());
  EXPECT_EQ(c.GetView(), nullptr);
}

TEST_F(FightControllerTest, ExitAfterCurrentWasClearedLogsOnceAndFinishes) {
  auto setup = MakeSetup(1);
  auto& c = Start(setup);
  // With the registration already gone, the exit reports the mismatch once but still has to
  // release the set-up.
  FightController::SetCurrent(nullptr);
  engine::LogCapture log;
  c.ExitFight();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_FALSE(setup->IsInFight());
}

TEST_F(FightControllerTest, SetCurrentRefusesToReplaceARunningController) {
  Start(MakeSetup(1));
  engine::LogCapture log;
  // Only the address matters: it differs from the running controller's, and the pointer must never
  // be dereferenced, since it points to the test object.
  FightController* other = reinterpret_cast<FightController*>(this);
  FightController::SetCurrent(other);
  EXPECT_EQ(FightController::Current(), controller.get());
  // Registering the running controller again is refused too, which makes the second error.
  FightController::SetCurrent(controller.get());
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST_F(FightControllerTest, StandaloneRaidBossHealthFromItsDivisor) {
  struct Case {
    int32_t divisor;
    float expected;
  };
  // The health is divided and cut to a whole number: 1000 / 3 gives 333. A divisor of 0 or below
  // is not used; the boss keeps its full 1000 and an error is logged.
  for (const Case c : {Case{4, 250}, Case{3, 333}, Case{0, 1000}, Case{-1, 1000}}) {
    auto setup = std::make_shared<RaidSetupStub>();
    setup->SetKind(21);
    setup->standalone = true;
    auto boss = MakeLoadout(false, 1000);
    boss->maxHealthBase = 1000;
    boss->raidDivisor = c.divisor;
    engine::LogCapture log;
    Start(setup, {boss});
    EXPECT_EQ(boss->GetHealth(), c.expected) << c.divisor;
    EXPECT_EQ(boss->raidValue, -1);
    EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.divisor <= 0) << c.divisor;
    controller->ExitFight();
    controller.reset();
  }
}

TEST_F(FightControllerTest, SharedRaidBossStartsWithTheRaidsHealth) {
  auto setup = std::make_shared<RaidSetupStub>();
  setup->SetKind(21);
  // The boss's own 1000 must give way to the 640 that the raid has left.
  setup->bossHealth = 640;
  auto boss = MakeLoadout(false, 1000);
  Start(setup, {boss});
  EXPECT_EQ(boss->GetHealth(), 640);
}

// Offline no server has given the boss its health (it reads below 0): the set-up's raid health
// stands in, else the boss's full health; never a boss that starts dead.
TEST_F(FightControllerTest, OfflineRaidBossTakesItsHealthFromTheSetUp) {
  struct Case {
    int32_t raidHealth;
    float expected;
  };
  // A raid health of 5000 is taken although the boss's full health is 6000; -1 and 0 cannot be a
  // starting health, so the full 6000 is used.
  for (const Case c : {Case{5000, 5000}, Case{-1, 6000}, Case{0, 6000}}) {
    auto setup = std::make_shared<RaidSetupStub>();
    setup->SetKind(21);
    setup->bossHealth = -1;
    auto boss = MakeLoadout(false, 6000);
    boss->raidValue = c.raidHealth;
    Start(setup, {boss});
    EXPECT_EQ(boss->GetHealth(), c.expected) << c.raidHealth;
    controller->ExitFight();
    controller.reset();
  }
}

TEST_F(FightControllerTest, PausedFightOnlyTellsThePresenter) {
  hosts.rules->doubleSpeed = true;
  auto& c = Start(MakeSetup(1));
  c.paused = true;
  // The counter starts from zero here, so calls made during construction do not count.
  presenter->pausedCalls = 0;
  c.Update();
  EXPECT_EQ(presenter->pausedCalls, 1);
  EXPECT_EQ(c.GetTickCount(), 0);
  c.paused = false;
  c.Update();
  EXPECT_EQ(c.GetTickCount(), 2);  // double speed: two ticks per frame
}

TEST_F(FightControllerTest, TicksAreCountedWithBothStepsOff) {
  auto& c = Start(MakeSetup(1));
  c.simulationEnabled = false;
  c.viewEnabled = false;
  c.FixedStep();
  c.FixedStep();
  EXPECT_EQ(c.GetTickCount(), 2);
  // The round clock is not running yet, so ticks pass without adding frames.
  EXPECT_EQ(c.GetFrame(), 0);
}

TEST_F(FightControllerTest, FramesCountOnlyWhileTheClockRuns) {
  auto& c = Start(MakeSetup(1));
  RunToFighting();
  EXPECT_TRUE(c.GetRoundState().clockRunning);
  for (int i = 0; i < 10; ++i) c.Update();
  EXPECT_EQ(c.GetFrame(), 10);
  c.GetRoundState().clockRunning = false;
  c.Update();
  EXPECT_EQ(c.GetFrame(), 10);
  // The eleventh update still counts a tick; only the frame number stops with the clock.
  EXPECT_EQ(c.GetTickCount(), 11);
}

TEST_F(FightControllerTest, PauseNeedsTheFightingState) {
  auto& c = Start(MakeSetup(1));
  c.TogglePause();
  EXPECT_FALSE(c.IsPaused());
  RunToFighting();
  c.TogglePause();
  EXPECT_TRUE(c.IsPaused());
  EXPECT_TRUE(presenter->Saw("ShowPause"));
  c.TogglePause();
  EXPECT_FALSE(c.IsPaused());
  EXPECT_TRUE(presenter->Saw("HidePause"));
}

TEST_F(FightControllerTest, KindZeroStartsAtOnceAndCannotPause) {
  auto& c = Start(MakeSetup(0));
  EXPECT_EQ(c.GetFightState(), kFightReady);
  // Pausing is allowed explicitly, so that the refusal comes from the kind and not from this flag.
  c.pauseAllowed = true;
  c.TogglePause();
  EXPECT_FALSE(c.IsPaused());
  EXPECT_FALSE(c.ForceKnockOut(0, false));
}

TEST_F(FightControllerTest, SlowMotionDivisorBelowOneActsAsOne) {
  hosts.rules->slowMotionDivisor = 0;
  auto& c = Start(MakeSetup(1));
  c.SetSlowMotion(true, false);
  EXPECT_EQ(hosts.rules->GetTimeDivisor(), 1);
  hosts.rules->slowMotionDivisor = -3;
  // Slow motion is ended by force first, so that the next call starts it anew and has to read the
  // divisor of -3.
  c.SetSlowMotion(false, true);
  c.SetSlowMotion(true, false);
  EXPECT_EQ(hosts.rules->GetTimeDivisor(), 1);
}

TEST_F(FightControllerTest, HeldSlowMotionEndsOnlyWhenForced) {
  auto& c = Start(MakeSetup(1));
  c.SetSlowMotionHeld(true);
  EXPECT_TRUE(c.slowMotion);
  // The fake rules use a divisor of 4 unless a test changes it.
  EXPECT_EQ(hosts.rules->GetTimeDivisor(), 4);
  // The second argument is the force: without it a held slow motion ignores the request to end.
  c.SetSlowMotion(false, false);
  EXPECT_TRUE(c.slowMotion);
  EXPECT_EQ(hosts.rules->GetTimeDivisor(), 4);
  c.SetSlowMotion(false, true);
  EXPECT_FALSE(c.slowMotion);
  EXPECT_EQ(hosts.rules->GetTimeDivisor(), 1);
}

TEST_F(FightControllerTest, SlowMotionTimerEndsWhenTheSumReachesTheDuration) {
  hosts.rules->slowMotionDuration = 0.05f;  // three ticks of 1/60
  auto& c = Start(MakeSetup(1));
  // The request is only a flag; the next tick picks it up, and that same tick already adds to the
  // timer. After the third tick the sum is 3/60 = 0.05, which reaches the duration.
  c.slowMotionRequest = true;
  c.Update();  // tick 1 starts it and counts 1/60
  EXPECT_TRUE(c.slowMotion);
  c.Update();
  EXPECT_TRUE(c.slowMotion);
  c.Update();
  EXPECT_FALSE(c.slowMotion);
  c.Update();
  // The timer is back at zero, so a later slow motion gets its full duration.
  EXPECT_EQ(c.slowMotionTime, 0.0f);
}

TEST_F(FightControllerTest, DamageNoticesComeOneAtATimeOnTheTimer) {
  auto setup = std::make_shared<RaidSetupStub>();
  setup->SetKind(21);
  auto boss = MakeLoadout(false, 1000);
  auto& c = Start(setup, {boss});
  ASSERT_NE(c.GetOpponentFighter(), nullptr);
  // Three members' rounds arrive together: one notice now, the others on the timer.
  c.ApplyRaidDamage("ann", 10, 900);
  c.ApplyRaidDamage("bob", 20, 880);
  c.ApplyRaidDamage("cid", -30, 880);  // a negative damage heals nobody
  EXPECT_EQ(presenter->notices.size(), 1u);
  EXPECT_FALSE(c.noticeSlotFree);
  // The third argument does not set the health: 500 - 10 - 20 - 0 leaves 470, not the 880 passed
  // in. Damage counts at once, even while its notice is still waiting.
  EXPECT_EQ(boss->GetHealth(), 470);  // it started with the raid's 500
  EXPECT_EQ(setup->bossHealth, 470);
  std::vector<int> shownAt;
  int freeAt = -1;
  // The loop ends when the slot is free again, after about three waits of 36 frames; the limit of
  // 200 keeps a timer that never finishes from hanging the test.
  for (int frame = 1; frame <= 200 && freeAt < 0; ++frame) {
    size_t before = presenter->notices.size();
    Frame();
    if (presenter->notices.size() > before) shownAt.push_back(frame);
    if (c.noticeSlotFree) freeAt = frame;
  }
  ASSERT_EQ(shownAt.size(), 2u);
  // 0.6 s is 36 frames; the timer's first step waits one frame more.
  EXPECT_NEAR(shownAt[0], 36, 2);
  EXPECT_NEAR(shownAt[1] - shownAt[0], 36, 2);
  EXPECT_NEAR(freeAt - shownAt[1], 36, 2);
  EXPECT_EQ(presenter->notices[1], "bob -20");
  // The negative damage is raised to zero before it is shown as well as before it is applied.
  EXPECT_EQ(presenter->notices[2], "cid -0");
}

TEST_F(FightControllerTest, InputFighterOnlyForSidesZeroAndOne) {
  auto& c = Start(MakeSetup(1));
  EXPECT_EQ(c.GetInputFighter(2), nullptr);
  EXPECT_EQ(c.GetInputFighter(-1), nullptr);
  // The capture starts after the two GetInputFighter calls, so the two errors come from the index
  // lookup and the side check.
  engine::LogCapture log;
  EXPECT_EQ(c.GetFighterByIndex(5), nullptr);
  EXPECT_FALSE(FightController::IsValidSideIndex(2));
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
}  // namespace riposte
