/*
 * Checks how a fighter turns input, delays and requests into control passes, events and moves. A
 * RecordingFight becomes the current fight just by being constructed, and what a fighter hands
 * over is read back from its lists. UpdateInputControl is called directly to test the delay, while
 * UpdateControl is used where the control flag, the control kind and the fight state decide
 * whether a pass happens. Listeners share one argument object whose data pointer changes from
 * event to event. The last two fixtures cover the move lists and the events raised when moves and
 * components start or end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/fight/attack_data.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_test_support.h"
#include "fight/fighter/input_buffer.h"
#include "fight/fighter/move_builder.h"
#include "content/moves/move_data.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeBareFighter;
using testing::RecordingFight;

class FighterControlsTest : public engine::testing::EngineTest {};

// Input passes queued over `passes` input-control passes with the delay given.
std::vector<int> PassesWithDelay(int delay, int passes) {
  // The fighter finds this fight without being given it, so it has to exist before the first pass.
  RecordingFight fight;
  auto f = MakeBareFighter();
  f->SetInputDelay(delay);
  std::vector<int> queuedAt;
  for (int i = 1; i <= passes; ++i) {
    // A pass counts as queued when the fight's list has grown. With a delay of 3, passes 1 to 3
    // leave the size alone and pass 4 adds an entry, so the result is {4}.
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
  // Ten passes go well beyond the longest delay here, so a delay that fired again instead of going
  // idle would add further numbers to the list.
  for (const Case& c : cases) EXPECT_EQ(c.queuedAt, PassesWithDelay(c.delay, 10)) << c.delay;
}

TEST_F(FighterControlsTest, WithoutDelayEveryPassIsQueuedAndNoFightQueuesNothing) {
  auto f = MakeBareFighter();
  // The count of 2 below also proves that this pass is dropped and not kept until a fight appears.
  f->UpdateInputControl(false);  // no fight: nothing to hand the pass to
  RecordingFight fight;
  f->UpdateInputControl(false);
  // With false each pass is queued, whereas PassesWithDelay passes true and gets one pass in ten
  // from a delay of 0.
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
  // A delay of 30 is far from running out and no pass runs before the check, so the 0 can't come
  // from counting down. The move starts on `other`, which means the effect has to travel through
  // the links.
  f->SetInputDelay(30);
  other->OnMoveStarted(nullptr);
  EXPECT_EQ(0, f->GetInputDelay());
  f->UpdateInputControl(true);
  EXPECT_EQ(1u, fight.inputPasses.size());
}

TEST_F(FighterControlsTest, UpdateControlDoesNothingOutsideFighting) {
  RecordingFight fight;
  auto f = MakeBareFighter();
  // State 2 is in the list on purpose: it is the state in which a controlled fighter of kind 1
  // does queue a pass.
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
  // This is the first of the two presses counted; FeedInput raises the second, one event for a
  // state that holds two controls.
  f->PressControl(9);
  InputState state;
  state.controls = {2, 10};
  state.pressed = true;
  EXPECT_TRUE(f->FeedInput(state));
  EXPECT_EQ(2, presses);
  EXPECT_EQ((std::vector<int>{2, 10}), f->GetInputState()->controls);
  // Control 9 was held before but is not in the fed state, so it must be gone. Merging the two
  // states would leave it pressed.
  EXPECT_FALSE(f->GetInputBuffer()->IsPressed(9));
}

TEST_F(FighterControlsTest, ARequestReplacesTheEarlierOne) {
  auto f = MakeBareFighter();
  auto first = std::make_shared<MoveData>();
  auto second = std::make_shared<MoveData>();
  f->RequestMove(first, 1, false, -1);
  // Direction, relative start and start frame all differ from the first request, so a field left
  // over from it would show up below.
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
  reaction->Tags = {"hit", "high"};
  f->RequestMove(std::make_shared<MoveData>(), 1, false, -1);
  f->QueueReaction(reaction, 1);
  // The names of a pending reaction are the tags of the queued move, in the same order.
  EXPECT_EQ((std::vector<std::string>{"hit", "high"}), f->pendingReaction.names);
  // Set by hand so that the check after Update proves the flag is cleared within the tick.
  f->hitThisTick = true;
  // One update has to consume both queues: the reaction is reported to the fight once, and the
  // move request must not survive into the next tick.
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
  // No fight, opponent or pending move is set up, so Ticked has to come even when an update has
  // nothing to carry out.
  f->Update();
  f->Update();
  EXPECT_EQ(2, ticks);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

using testing::MakeFighter;
using testing::RecordingFight;

class FighterControlKindTest : public engine::testing::EngineTest {};

// The control pass runs only for controlled fighters while fighting, by control kind.
TEST_F(FighterControlKindTest, TheControlPassFollowsKindAndState) {
  struct Case {
    bool controlled;
    int kind;
    int state;
    std::size_t passes;
  };
  // The first row is the one that yields a pass. Each other row changes a single value of it, so a
  // wrong count points to the flag, the kind or the state.
  const Case cases[] = {
      {true, 1, 2, 1},  {true, 1, 0, 0}, {true, 1, 1, 0}, {true, 1, 3, 0},
      {false, 1, 2, 0}, {true, 3, 2, 0}, {true, 0, 2, 0},
  };
  for (const Case& c : cases) {
    // A new fight for each row starts the list at zero.
    RecordingFight fight;
    auto f = MakeFighter([&](FighterLoadout& l) {
      l.autoControl = c.controlled;
      l.controlKind = c.kind;
    });
    f->fightState = c.state;
    f->SetInputDelay(0);  // due now
    f->UpdateControl();
    EXPECT_EQ(c.passes, fight.inputPasses.size())
        << c.controlled << " kind " << c.kind << " state " << c.state;
  }
}

TEST_F(FighterControlKindTest, AiControlWithoutMemoryLogsAndClearsTheBuffer) {
  auto f = MakeFighter([](FighterLoadout& l) { l.controlKind = 2; });
  f->fightState = 2;
  f->PressControl(4);
  // Kind 2 depends on the tracker. When it is null the control pass logs an error and releases
  // control 4, so no stale input stays in the buffer.
  f->tracker = nullptr;
  f->UpdateControl();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "memory"));
  EXPECT_FALSE(f->GetInputBuffer()->IsPressed(4));
}

TEST_F(FighterControlKindTest, LoadoutFlagsReachTheFighter) {
  auto f = MakeFighter([](FighterLoadout& l) {
    l.isPlayer = true;
    l.animated = false;
    l.inputControl = true;
    // The tag text comes back through DefinitionText, and inputControl is what UsesInputBuffer
    // reports.
    l.tagText = "red";
  });
  EXPECT_TRUE(f->IsPlayerSide());
  EXPECT_FALSE(f->IsAnimated());
  EXPECT_TRUE(f->UsesInputBuffer());
  EXPECT_EQ("red", f->DefinitionText());
  // Not animated: ready at once, and no move plays.
  EXPECT_TRUE(f->IsReady());
  EXPECT_FALSE(f->PlayMove(std::make_shared<MoveData>(), 1, false, -1));
}

TEST_F(FighterControlKindTest, AnEmptyAllowedListAllowsEveryId) {
  auto open = MakeFighter([](FighterLoadout&) {});
  // The loadout holds ids as text while IsAllowed takes a number, so 12 has to match "12".
  auto limited = MakeFighter([](FighterLoadout& l) { l.allowedIds = {"7", "12"}; });
  for (int id : {0, 7, 12, -3}) EXPECT_TRUE(open->IsAllowed(id)) << id;
  EXPECT_TRUE(limited->IsAllowed(12));
  EXPECT_FALSE(limited->IsAllowed(8));
}

TEST_F(FighterControlKindTest, PassiveHealthNeedsAFightARuleAndAStat) {
  auto f = MakeFighter([](FighterLoadout&) {});
  auto other = MakeFighter([](FighterLoadout&) {});
  f->LinkOpponent(other);
  // There is no fight to record anything yet, so this call merely has to return. The two later
  // calls must leave healthChanges empty.
  f->ApplyPassiveHealth();  // no fight
  RecordingFight fight;
  f->ApplyPassiveHealth();  // no rule
  fight.hasPassiveRule = true;
  fight.passiveKey = "regen";
  fight.passiveFactor = 0.5f;
  f->ApplyPassiveHealth();  // the loadout has no such stat
  EXPECT_TRUE(fight.healthChanges.empty());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

class FighterMovesTest : public engine::testing::EngineTest {};

TEST_F(FighterMovesTest, MovesComeFromTheSourceAndAreSortedByTrigger) {
  auto punch = std::make_shared<MoveData>();
  punch->set_name("punch");
  // Only punch has an entry for trigger 2. Kick has no trigger at all, yet it must still appear in
  // the complete lists.
  punch->Components.KeyedEntries.push_back(std::make_shared<TriggerEntry>(2));
  auto kick = std::make_shared<MoveData>();
  kick->set_name("kick");
  // The source returns the same two objects on each call, which lets the comparison below work on
  // pointers.
  MoveBuilder moves([&](const Fighter&) { return MoveBuilder::MoveList{punch, kick}; });
  auto f = testing::MakeFighter([](FighterLoadout&) {}, moves);
  ASSERT_EQ(2u, f->GetMoves().size());
  EXPECT_EQ((MoveBuilder::MoveList{punch}), f->GetMovesByTrigger().Get(2));
  EXPECT_EQ(2u, f->GetMovesByTrigger().all.size());
  // Rebuilding replaces the lists rather than adding to them.
  f->RebuildMoves({}, {}, {});
  EXPECT_EQ(2u, f->GetMoves().size());
  EXPECT_EQ(1u, f->GetMovesByTrigger().Get(2).size());
  EXPECT_TRUE(f->GetLoadout()->effectsApplied);
  // Unknown names play nothing.
  EXPECT_FALSE(f->PlayMoveByName("uppercut", 1));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

class FighterMoveEventsTest : public engine::testing::EngineTest {};

// Only a move carrying the sequence-end mark makes the fighter ready.
TEST_F(FighterMoveEventsTest, EndingAMarkedMoveMakesTheFighterReady) {
  auto f = testing::MakeFighter([](FighterLoadout&) {});
  std::vector<const void*> ended;
  // The listener hears of both endings, so readiness is decided by the mark and not by whether the
  // event is raised.
  f->MoveEnded.Add(f.get(), [&](FighterEventArgs& args) { ended.push_back(args.data); });
  auto plain = std::make_shared<MoveData>();
  auto marked = std::make_shared<MoveData>();
  marked->Components.Label.HasMarker = true;
  f->OnMoveEnded(plain.get());
  EXPECT_FALSE(f->IsReady());
  f->OnMoveEnded(marked.get());
  EXPECT_TRUE(f->IsReady());
  EXPECT_EQ((std::vector<const void*>{plain.get(), marked.get()}), ended);
}

// Components reach the listeners with the component as data; the input events carry none.
TEST_F(FighterMoveEventsTest, EventsCarryTheirDataInTheOneArgument) {
  auto f = testing::MakeFighter([](FighterLoadout&) {});
  std::vector<std::string> seen;
  FighterEventArgs* args0 = f->GetEventArgs();
  f->ComponentStarted.Add(f.get(), [&](FighterEventArgs& a) {
    // Same address as GetEventArgs: the object is reused, and its data has to be read during the
    // call.
    EXPECT_EQ(args0, &a);
    seen.push_back(a.data ? "component" : "none");
  });
  f->InputReleased.Add(f.get(), [&](FighterEventArgs& a) {
    seen.push_back(a.data ? "data" : "released");
  });
  AttackInterval segment(4);
  f->OnComponentStarted(&segment);
  // The press raises an event nobody listens to here, so `seen` gets two entries. The release must
  // then find null data, although the component's pointer was in the same object before.
  f->PressControl(2);
  f->ReleaseControl(2);
  EXPECT_EQ((std::vector<std::string>{"component", "released"}), seen);
}

// An attack component's start is also an attack start, told with the attack and the side kind
// of the move under way; other components are not.
TEST_F(FighterMoveEventsTest, AnAttackStartComesWithTheSideKindOfTheMoveUnderWay) {
  auto f = testing::MakeFighter([](FighterLoadout&) {});
  std::vector<std::pair<const AttackData*, int>> started;
  // MoveType is read inside the handler, so the move's side kind must be stored before the attack
  // is announced.
  f->AttackStarted.Add(f.get(), [&](const AttackData& attack) { started.emplace_back(&attack, f->MoveType); });
  auto attackMove = std::make_shared<MoveData>();
  attackMove->SideKind = 1;
  auto plainMove = std::make_shared<MoveData>();
  AttackData attack;
  AttackInterval block(5);
  f->OnMoveStarted(attackMove.get());
  f->OnComponentStarted(&attack);
  f->OnComponentStarted(&block);
  // Replaces the side kind 1 with the plain move's 0. Were the old value kept, the second pair
  // would read 1.
  f->OnMoveStarted(plainMove.get());
  f->OnComponentStarted(&attack);
  EXPECT_EQ(started, (std::vector<std::pair<const AttackData*, int>>{{&attack, 1}, {&attack, 0}}));
}

}  // namespace
}  // namespace riposte
