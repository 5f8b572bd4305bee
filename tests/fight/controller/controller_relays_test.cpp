#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/control_hook.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

class ControllerRelaysTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    presenter = std::make_shared<testing::RecordingPresenter>();
    auto player = testing::MakeLoadout(true);
    player->inputControl = true;
    controller = std::make_unique<FightController>(
        testing::MakeSetup(1), player, std::vector<LoadoutPtr>{testing::MakeLoadout(false)},
        presenter);
  }
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }
  Fighter& Player() { return *controller->GetPlayerFighter(); }

  testing::ScopedFightHosts hosts;
  std::shared_ptr<testing::RecordingPresenter> presenter;
  std::unique_ptr<FightController> controller;
};

TEST_F(ControllerRelaysTest, ADirectionPressedBeforeTheStartIsRememberedOnceAndMirrored) {
  FightController& c = *controller;
  c.fightState = kFightReady;
  c.mirrorInput = true;
  c.PressDirection(0, 2);
  EXPECT_EQ(fighter_ops::GetHeldDirection(Player()), -1) << "a press waits for the tick";
  c.TakePresses();
  EXPECT_EQ(fighter_ops::GetHeldDirection(Player()), 6);
  c.PressDirection(0, 3);  // the first one stays
  c.TakePresses();
  EXPECT_EQ(fighter_ops::GetHeldDirection(Player()), 6);
  c.ReleaseDirection(0, 2);  // released before the start: forgotten
  c.TakePresses();
  EXPECT_EQ(fighter_ops::GetHeldDirection(Player()), -1);
  // The opponent's fighter takes no input without its input control; unknown players and
  // controls none, and they do not wait.
  c.PressDirection(1, 2);
  c.PressDirection(7, 2);
  c.PressDirection(0, 151);
  c.ReleaseDirection(0, 0);
  EXPECT_EQ(c.GetWaitingPresses().size(), 1u);
  c.TakePresses();
  EXPECT_EQ(fighter_ops::GetHeldDirection(*c.GetOpponentFighter()), -1);
  EXPECT_TRUE(c.GetWaitingPresses().empty());
}

// Presses reach the fighter at the start of the fixed step, in the order they came, through
// the control hook: what a recording hook sees is what the fighter got, and a replaying hook's
// presses stand in for the ones that came.
TEST_F(ControllerRelaysTest, PressesTakeEffectAtTheTickThroughTheControlHook) {
  struct Hook : ControlHook {
    void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
    void TakePresses(std::vector<ControlPress>& presses) override {
      seen.insert(seen.end(), presses.begin(), presses.end());
      if (replace) presses = *replace;
    }
    std::vector<ControlPress> seen;
    std::optional<std::vector<ControlPress>> replace;
  } hook;
  ScopedControlHook scope(&hook);
  FightController& c = *controller;
  c.fightState = kFightFighting;
  InputBuffer& buffer = *Player().GetInputBuffer();
  // A direction and a button pressed, the direction let go and another taken in one frame.
  c.PressDirection(0, 3);
  c.PressDirection(0, 9);
  c.ReleaseDirection(0, 3);
  c.PressDirection(0, 2);
  EXPECT_FALSE(buffer.IsPressed(3)) << "nothing reaches the fighter between ticks";
  EXPECT_TRUE(hook.seen.empty());
  c.FixedStep();
  using Kind = ControlPress::Kind;
  const std::vector<ControlPress> came = {
      {Kind::Press, 0, 3}, {Kind::Press, 0, 9}, {Kind::Release, 0, 3}, {Kind::Press, 0, 2}};
  EXPECT_EQ(hook.seen, came);
  EXPECT_FALSE(buffer.IsPressed(3));
  EXPECT_TRUE(buffer.IsPressed(9));
  EXPECT_TRUE(buffer.IsPressed(2));
  EXPECT_EQ(buffer.GetPressedList(), (std::vector<int>{3, 9, 2}));

  // A replay: what came is dropped, the record's presses are taken.
  hook.seen.clear();
  hook.replace = std::vector<ControlPress>{{Kind::Release, 0, 2}, {Kind::Press, 0, 4}};
  c.PressDirection(0, 5);
  c.FixedStep();
  EXPECT_EQ(hook.seen, (std::vector<ControlPress>{{Kind::Press, 0, 5}}));
  EXPECT_FALSE(buffer.IsPressed(5));
  EXPECT_FALSE(buffer.IsPressed(2));
  EXPECT_TRUE(buffer.IsPressed(4));
}

TEST_F(ControllerRelaysTest, PausePanelButtons) {
  FightController& c = *controller;
  c.OnPausePanelButton(1);
  EXPECT_TRUE(presenter->Saw("ShowLeaveConfirmation(-1)"));
  EXPECT_FALSE(c.leaving) << "leaving waits for the confirmation";
  for (int button : {3, 4, 5}) c.OnPausePanelButton(button);  // not fighting: nothing
  EXPECT_FLOAT_EQ(c.GetPlayerLoadout().GetHealth(), 100.0f);
  EXPECT_FLOAT_EQ(c.GetOpponentDefinition().GetHealth(), 100.0f);
}

TEST_F(ControllerRelaysTest, CinematicsHoldTheClockAndTheSimulation) {
  FightController& c = *controller;
  c.OnCinematicStarted();
  EXPECT_FALSE(c.simulationEnabled);
  EXPECT_TRUE(presenter->Saw("SetClockHold(true)"));
  c.OnCinematicEnded();
  EXPECT_TRUE(c.simulationEnabled);
  EXPECT_TRUE(presenter->Saw("SetClockHold(false)"));
}

TEST_F(ControllerRelaysTest, ASidePanelEventRepeatingTheIndexChangesNothing) {
  FightController& c = *controller;
  const int32_t current = fighter_ops::GetPanelIndex(Player());
  c.OnSidePanelEvent(current, "", 0.0f, false, 0);
  EXPECT_EQ(c.result.player.eventType, 0);
  c.OnSidePanelEvent(current + 2, "", 0.0f, false, 0);
  EXPECT_EQ(fighter_ops::GetPanelIndex(Player()), current + 2);
  EXPECT_EQ(c.result.player.eventType, 8);
  c.OnSidePanelEvent(1, "", 0.0f, false, 2);  // no such side: logged, ignored
  EXPECT_EQ(fighter_ops::GetPanelIndex(Player()), current + 2);
}

// The round set-up hands the presenter's side panels a relay to the controller; an event of
// either side reaches that side's fighter, and after the exit the relay reaches nothing.
TEST_F(ControllerRelaysTest, TheSidePanelsReportToTheControllerUntilTheFightExits) {
  FightController& c = *controller;
  ASSERT_FALSE(presenter->sidePanels);
  c.SetupRound();
  ASSERT_TRUE(presenter->sidePanels);
  Fighter& opponent = *c.GetOpponentFighter();
  const int32_t player = fighter_ops::GetPanelIndex(Player());
  const int32_t other = fighter_ops::GetPanelIndex(opponent);
  presenter->sidePanels(SidePanelEvent{player + 1, "second", 0.5f, true, 0});
  EXPECT_EQ(fighter_ops::GetPanelIndex(Player()), player + 1);
  EXPECT_EQ(c.result.player.eventType, 8);
  presenter->sidePanels(SidePanelEvent{other + 2, "third", 0.0f, false, 1});
  EXPECT_EQ(fighter_ops::GetPanelIndex(opponent), other + 2);
  EXPECT_EQ(fighter_ops::GetPanelIndex(Player()), player + 1);

  const SidePanelListener kept = presenter->sidePanels;
  c.ExitFight();
  EXPECT_FALSE(presenter->sidePanels) << "the exit takes the relay back";
  kept(SidePanelEvent{player + 5, "", 0.0f, false, 0});  // a copy kept elsewhere: nothing
  controller.reset();
  kept(SidePanelEvent{player + 5, "", 0.0f, false, 0});
}

TEST_F(ControllerRelaysTest, SecondLocalPlayerOnlyInTheTwoPlayerKind) {
  FightController& c = *controller;
  c.SetSecondLocalPlayer(true);
  EXPECT_FALSE(c.GetOpponentDefinition().inputControl);
  c.setup->SetKind(18);
  c.SetSecondLocalPlayer(true);
  EXPECT_TRUE(c.GetOpponentDefinition().inputControl);
  EXPECT_FALSE(c.GetOpponentDefinition().autoControl);
}

TEST_F(ControllerRelaysTest, EveryTrackedEventTakesAFreshSnapshotOfBothFighters) {
  FightController& c = *controller;
  EXPECT_FLOAT_EQ(c.GetEventSnapshot().player.maxHealth, 0.0f) << "empty until the first event";
  c.GetPlayerLoadout().SetHealth(40.0f);
  c.GetOpponentDefinition().counter = 1;
  c.RecordFightEvent(4, 1);
  const FightEventSnapshot& taken = c.GetEventSnapshot();
  EXPECT_FLOAT_EQ(taken.player.health, 40.0f);
  EXPECT_FLOAT_EQ(taken.player.maxHealth, 100.0f);
  EXPECT_FLOAT_EQ(taken.opponent.health, 100.0f);
  EXPECT_EQ(taken.opponent.roundsWon, 1);
  // The next event sees the values of its own moment.
  c.GetPlayerLoadout().SetHealth(10.0f);
  c.RecordFightEvent(11, 1);
  EXPECT_FLOAT_EQ(c.GetEventSnapshot().player.health, 10.0f);
}

}  // namespace
}  // namespace riposte
