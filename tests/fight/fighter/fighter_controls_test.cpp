#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter_test_support.h"
#include "fight/moves/move_data.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeBareFighter;
using testing::RecordingFight;

class FighterControlsTest : public engine::testing::EngineTest {};

// Input passes queued over `passes` input-control passes with the delay given.
std::vector<int> PassesWithDelay(int delay, int passes) {
  RecordingFight fight;
  auto f = MakeBareFighter();
  f->SetInputDelay(delay);
  std::vector<int> queuedAt;
  for (int i = 1; i <= passes; ++i) {
    const std::size_t before = fight.inputPasses.size();
    f->UpdateInputControl(true);
    if (fight.inputPasses.size() != before) queuedAt.push_back(i);
  }
  return queuedAt;
}

TEST_F(FighterControlsTest, AnInputDelayRunsOutIntoOneReevaluation) {
  struct Case {
    int delay;
    std::vector<int> queuedAt;
  };
  const Case cases[] = {
      {3, {4}},  // three passes count down, the fourth re-evaluates
      {0, {1}},
      {-1, {}},  // idle: nothing is queued
  };
  for (const Case& c : cases) EXPECT_EQ(c.queuedAt, PassesWithDelay(c.delay, 10)) << c.delay;
}

TEST_F(FighterControlsTest, WithoutDelayEveryPassIsQueuedAndNoFightQueuesNothing) {
  auto f = MakeBareFighter();
  f->UpdateInputControl(false);  // no fight: nothing to hand the pass to
  RecordingFight fight;
  f->UpdateInputControl(false);
  f->UpdateInputControl(false);
  ASSERT_EQ(2u, fight.inputPasses.size());
  EXPECT_EQ(nullptr, f->GetEventArgs()->data);
}

// The opponent's move start cuts a running delay short: the next pass re-evaluates.
TEST_F(FighterControlsTest, AnOpponentMoveStartEndsTheDelay) {
  RecordingFight fight;
  auto f = MakeBareFighter();
  auto other = MakeBareFighter();
  f->LinkOpponent(other);
  other->LinkOpponent(f);
  f->SetInputDelay(30);
  other->OnMoveStarted(nullptr);
  EXPECT_EQ(0, f->GetInputDelay());
  f->UpdateInputControl(true);
  EXPECT_EQ(1u, fight.inputPasses.size());
}

TEST_F(FighterControlsTest, UpdateControlDoesNothingOutsideFighting) {
  RecordingFight fight;
  auto f = MakeBareFighter();
  for (int state : {-1, 0, 1, 2, 3}) {
    f->fightState = state;
    f->UpdateControl();
  }
  // A bare fighter is not controlled: no pass in any state.
  EXPECT_TRUE(fight.inputPasses.empty());
}

TEST_F(FighterControlsTest, FeedingInputReplacesTheStateAndRaisesAPress) {
  auto f = MakeBareFighter();
  int presses = 0;
  f->InputPressed.Add(f.get(), [&](FighterEventArgs& args) {
    ++presses;
    EXPECT_EQ(f.get(), args.fighter);
    EXPECT_EQ(nullptr, args.data);
  });
  f->PressControl(9);
  InputState state;
  state.controls = {2, 10};
  state.pressed = true;
  EXPECT_TRUE(f->FeedInput(state));
  EXPECT_EQ(2, presses);
  EXPECT_EQ((std::vector<int>{2, 10}), f->GetInputState()->controls);
  EXPECT_FALSE(f->GetInputBuffer()->IsPressed(9));
}

TEST_F(FighterControlsTest, ARequestReplacesTheEarlierOne) {
  auto f = MakeBareFighter();
  auto first = std::make_shared<MoveData>();
  auto second = std::make_shared<MoveData>();
  f->RequestMove(first, 1, false, -1);
  f->RequestMove(second, -1, true, 4);
  EXPECT_TRUE(f->HasPendingMove());
  EXPECT_EQ(second, f->GetRequestedMove());
  EXPECT_EQ(-1, f->moveRequest.direction);
  EXPECT_TRUE(f->moveRequest.relativeStart);
  EXPECT_EQ(4, f->moveRequest.startFrame);
}

// A reaction and a move request queued for the same tick: the reaction plays, the request goes.
TEST_F(FighterControlsTest, AReactionOnTheSameTickDropsTheMoveRequest) {
  RecordingFight fight;
  auto f = MakeBareFighter();
  fight.player = f.get();
  auto reaction = std::make_shared<MoveData>();
  reaction->tags = {"hit", "high"};
  f->RequestMove(std::make_shared<MoveData>(), 1, false, -1);
  f->QueueReaction(reaction, 1);
  EXPECT_EQ((std::vector<std::string>{"hit", "high"}), f->pendingReaction.names);
  f->hitThisTick = true;
  f->Update();
  EXPECT_FALSE(f->HasPendingReaction());
  EXPECT_FALSE(f->HasPendingMove());
  EXPECT_FALSE(f->hitThisTick);
  EXPECT_EQ(1u, fight.reactions.size());
}

TEST_F(FighterControlsTest, EveryUpdateEndsWithTicked) {
  auto f = MakeBareFighter();
  int ticks = 0;
  f->Ticked.Add(f.get(), [&](FighterEventArgs&) { ++ticks; });
  f->Update();
  f->Update();
  EXPECT_EQ(2, ticks);
}

}  // namespace
}  // namespace riposte
