// The per-tick update and the control pass of a fighter, its move requests, and its handlers
// of the move state's and input buffer's notifications.
#include <cmath>
#include <string>

#include "content/config/count_tables.h"
#include "fight/ai/fight_ai.h"
#include "fight/body/body_physics.h"
#include "fight/fight_names.h"
#include "fight/internal/move_state/move_state.h"
#include "fight/fighter/control_hook.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_tracker.h"
#include "fight/fighter/input_buffer.h"
#include "fight/internal/hits/hit_detector.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/fight/behaviour_nodes.h"
#include "content/moves/move_data.h"
#include "fight/internal/runtime/fighter_tally.h"
#include "data/game_constants.h"
#include "foundation/log.h"

namespace riposte {

// One source starts each tick: a pending reaction wins over queued actions, and these over a move
// request. The move state advances before the physics step, and the skeleton's centre and weighted
// nodes are refreshed after both, so they match the final positions. Ticked listeners therefore
// see a body that is done moving for this tick.
void Fighter::Update() {
  if (pendingReaction.move) {
    PlayPendingReaction();
  } else if (queuedActions) {
    ApplyQueuedActions();
  } else {
    ConsumeMoveRequest();
  }
  // Runs after the move request was taken, so a request made by its listeners waits for the next
  // update.
  ResumeInput();
  HandleHitThisTick();
  TickKnockdownAndStagger();
  ApplyArenaLimits();
  if (IsAnimated()) {
    if (moveState) moveState->Update();
    if (UsesInputBuffer() && inputBuffer) inputBuffer->Tick();
    // A body left to physics with no move playing still counts its free ticks.
    if (moveState && !moveState->IsPlaying() && IsBodyFree()) moveState->AdvanceFrame();
  }
  TickComboTracker();
  if (bodyPhysics) bodyPhysics->Step();
  if (skeleton) {
    skeleton->UpdateCentre();
    skeleton->UpdateWeightedNodes();
  }
  if (tally) tally->Tick();
  if (FightContext::Current() != nullptr) {
    if (fightState == 2) {
      UpdateFighting();
    } else if (fightState == 1) {
      UpdateReady();
    }
  }
  if (eventArgs) Ticked.Invoke(*eventArgs);
  ApplyPassiveHealth();
}

// The move state is reset before it gets the reaction's move. A waiting move request is thrown
// away, or it would play on the next tick over the reaction. Clearing hitThisTick keeps
// HandleHitThisTick from applying a hit later in this same update.
void Fighter::PlayPendingReaction() {
  StartReaction(pendingReaction.names, pendingReaction.useHit);
  if (moveState) {
    moveState->Reset();
    moveState->SetCurrentMove(pendingReaction.move.get());
  }
  pendingReaction.Clear();
  moveRequest.Clear();
  hitThisTick = false;
}

void Fighter::ApplyQueuedActions() {
  // Taken out of the member before QueueCommand raises events, so actions queued by a listener
  // survive for the next update.
  std::shared_ptr<MoveData> move = std::move(queuedActions);
  queuedActions = nullptr;
  if (move) QueueCommand(*move);
}

void Fighter::ConsumeMoveRequest() {
  if (moveRequest.IsEmpty()) return;
  // Copy first: PlayMove may replace the request through its listeners.
  const MoveRequest request = moveRequest;
  // PlayMove refuses a free body, so the physics has to let go first. IsBodyFree is true just when
  // bodyPhysics exists, which makes the call valid.
  if (IsBodyFree()) bodyPhysics->Stop();
  if (PlayMove(request.move, request.direction, request.relativeStart, request.startFrame)) {
    // After a successful start the request is cleared if it still names the same move; a different
    // one set by a listener stays for the next tick. A refused request stays too and is tried
    // again.
    if (moveRequest.move == request.move) moveRequest.Clear();
  }
  hitThisTick = false;
}

// The flag is cleared whether or not the hit was applied, so a hit never carries over to a later
// tick.
void Fighter::HandleHitThisTick() {
  const MoveData* move = GetCurrentMove();
  if (hitThisTick && move != nullptr && move->RawFrameCount) ApplyHitToBody(1);
  hitThisTick = false;
}

void Fighter::ApplyArenaLimits() {
  if (!bodyPhysics || !skeleton || IsBodyFree()) return;
  // A node already outside the limits widens the range instead of being snapped back.
  float low = arenaLimits.minX;
  float high = arenaLimits.maxX;
  // With limits -5 to 5 and a node at 5.3, the range becomes -5 to 5.3. It starts from the limits
  // again each tick, so it narrows as the node comes back.
  for (const BodyNode* node : skeleton->GetPointNodes()) {
    const float x = node->GetPosition().x;
    if (x < low) low = x;
    if (x > high) high = x;
  }
  bodyPhysics->SetRange(low, high);
}

void Fighter::TickComboTracker() { GetRoot()->comboTracker.OnTick(); }

// The change per tick is factor x stat x the opponent's damage factor: -0.01 x 5 x 2 gives -0.1.
// Without a fight, a rule, the stat or an opponent nothing happens.
void Fighter::ApplyPassiveHealth() {
  FightContext* fight = FightContext::Current();
  if (fight == nullptr) return;
  std::string key;
  float factor = 0.0f;
  if (!fight->GetPassiveHealthRule(&key, &factor)) return;
  int32_t value = 0;
  if (!loadout || !loadout->TryGetStatValue(key, value)) return;
  Ptr other = GetOpponent();
  if (other == nullptr) return;
  const float change = factor * static_cast<float>(value) * other->damageFactor;
  if (change == 0.0f) return;
  // Healing always applies; a drain spares an invulnerable fighter.
  if (change < 0.0f && invulnerable) return;
  fight->ChangeHealth(*this, change);
}

// Returns false before touching anything when the move or move state is missing, the fighter is
// not animated or its body is free. Direction 0 means the current facing.
bool Fighter::PlayMove(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                       int startFrame) {
  if (!move || !IsAnimated() || IsBodyFree() || !moveState) return false;
  if (direction == 0) direction = GetFacing();
  if (hitDetector) hitDetector->ClearLastKey();
  return moveState->PlayMove(move.get(), direction, !move->NoTransition, relativeStart, startFrame);
}

// The first move with the name is used. False can mean an unknown name or a move that PlayMove
// refused.
bool Fighter::PlayMoveByName(const std::string& name, int direction) {
  for (const std::shared_ptr<MoveData>& move : moves) {
    if (move && move->name() == name) return PlayMove(move, direction, false, -1);
  }
  return false;
}

void Fighter::RequestMove(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                          int startFrame) {
  if (ControlHook* hook = ControlHook::Current()) {
    // Two pointers fit in the function's own room: a hooked request allocates nothing.
    struct Request {
      const std::shared_ptr<MoveData>& move;
      int direction;
      bool relativeStart;
      int startFrame;
    } const request{move, direction, relativeStart, startFrame};
    // The callback keeps a pointer to a struct on this stack frame, and that struct refers to the
    // caller's move. The hook must therefore run it before returning and never store it.
    hook->RequestMove(*this, move, direction, relativeStart, startFrame, [this, r = &request] {
      RequestMoveNow(r->move, r->direction, r->relativeStart, r->startFrame);
    });
    return;
  }
  RequestMoveNow(move, direction, relativeStart, startFrame);
}

// Records the request for ConsumeMoveRequest to play in an update; a later call replaces an
// earlier one, and a null move empties it. The start offset, however, shifts the body right away.
void Fighter::RequestMoveNow(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                             int startFrame) {
  if (moveState) moveState->WithdrawExpectedMove(move.get());
  moveRequest.move = move;
  moveRequest.direction = direction;
  moveRequest.relativeStart = relativeStart;
  moveRequest.startFrame = startFrame;
  if (!move || !skeleton) return;
  const Point3& offset = move->StartOffset;
  // The shift adds no speed: each node's previous position follows it.
  if (std::fabs(offset.x) + std::fabs(offset.y) + std::fabs(offset.z) <= 1e-10f) return;
  // Just x follows the direction: an offset of 2 with direction -1 shifts the body by -2, while y
  // and z stay as given.
  const Point3 shift(offset.x * static_cast<float>(direction), offset.y, offset.z);
  for (BodyNode* node : skeleton->GetPointNodes()) {
    node->SyncPrevious();
    node->GetPosition().AddInPlace(shift);
    node->GetPreviousPosition().AddInPlace(shift);
  }
}

// Stores the reaction for the next Update, which puts it before other requests. A null move leaves
// the request empty and so withdraws a waiting one.
void Fighter::QueueReaction(const std::shared_ptr<MoveData>& move, int useHit) {
  if (moveState) moveState->WithdrawExpectedMove(nullptr);
  pendingReaction.move = move;
  pendingReaction.names = move ? move->GetTags() : std::vector<std::string>{};
  pendingReaction.useHit = useHit;
}

void Fighter::FallWithReaction(const std::vector<std::string>& names, int useHit) {
  StartReaction(names, useHit);
}

// Raises the move's events at once without playing the move. A move with no effects does nothing.
void Fighter::QueueCommand(const MoveData& move) {
  if (moveState && !move.Components.Effects.empty()) moveState->RaiseAllEvents(move);
}

// Moves the body, lets the physics solve and then matches the previous positions, so the
// displacement does not turn into speed. withMove shifts the move state's stored frames by the
// same vector, so the running move goes on from the new place.
void Fighter::Push(const Point3& vector, bool withMove) {
  if (!skeleton) return;
  skeleton->Translate(vector);
  if (bodyPhysics) bodyPhysics->Solve();
  skeleton->UpdateCentre();
  skeleton->UpdateWeightedNodes();
  skeleton->SyncPrevious();
  if (withMove && moveState) {
    moveState->ShiftFrames(vector.x, vector.y, vector.z);
    moveState->ShiftSubSteps(vector);
  }
}

// Unlike Push, this neither solves the physics nor matches the previous positions, and it carries
// the move state along whenever there is one.
void Fighter::Slide(const Point3& vector) {
  if (!skeleton) return;
  skeleton->Translate(vector);
  skeleton->UpdateWeightedNodes();
  if (moveState) {
    moveState->ShiftFrames(vector.x, vector.y, vector.z);
    moveState->ShiftSubSteps(vector);
  }
}

// The range is kept here as well as passed on, because ApplyArenaLimits rebuilds the physics range
// from it each tick and UpdateEdgeDistance measures against it.
void Fighter::SetArenaLimits(int limitA, int limitB, float minX, float maxX) {
  arenaLimits.minX = minX;
  arenaLimits.maxX = maxX;
  if (bodyPhysics) bodyPhysics->SetRange(minX, maxX);
  if (moveState) moveState->SetBounds(limitA, limitB, minX, maxX);
}

// Changes the two integer limits alone: the left and right bounds are read back from the move
// state and handed in unchanged.
void Fighter::SetPosition(int limitA, int limitB) {
  if (moveState) {
    moveState->SetBounds(limitA, limitB, moveState->GetBoundLeft(), moveState->GetBoundRight());
  }
}

// A null profile is ignored, so the current one stays in force. The loadout is updated along with
// the AI.
void Fighter::SetController(const std::shared_ptr<ControlDefinition>& control) {
  if (!control) return;
  if (loadout) loadout->controlProfile = control;
  SetAiControl(control);
}

void Fighter::SetControllerByName(const std::string& name) {
  const ControlDefinition* found = GameConstants::FindControlProfile(name);
  if (found == nullptr) return;
  // A copy, so that changes to this fighter's profile do not reach the shared constants.
  SetController(std::make_shared<ControlDefinition>(*found));
  // Keeps the name beside the profile, so later rounds still know which one runs.
  if (loadout) loadout->controlProfileName = name;
}

void Fighter::SetAiControl(const std::shared_ptr<ControlDefinition>& control) {
  if (ai) ai->SetProfile(control);
}

// Gives the AI a copy of the profile but leaves the loadout's profile and its name alone, unlike
// SetControllerByName. An unknown name returns null and changes nothing.
std::shared_ptr<ControlDefinition> Fighter::SetAiControlByName(const std::string& name) {
  const ControlDefinition* found = GameConstants::FindControlProfile(name);
  if (found == nullptr) return nullptr;
  auto control = std::make_shared<ControlDefinition>(*found);
  SetAiControl(control);
  return control;
}

// Without a loadout a fighter is animated and runs nothing by itself.
bool Fighter::IsAnimated() const { return !loadout || loadout->animated; }
bool Fighter::UsesInputBuffer() const { return loadout && loadout->inputControl; }
bool Fighter::IsControlled() const { return loadout && loadout->autoControl; }
bool Fighter::IsBodyFree() const { return bodyPhysics && bodyPhysics->IsFree(); }

int Fighter::GetControlKind() const { return loadout ? loadout->controlKind : 0; }

void Fighter::PressControl(int control) {
  if (inputBuffer) inputBuffer->Press(control);
}

void Fighter::ReleaseControl(int control) {
  if (inputBuffer) inputBuffer->Release(control);
}

// A press is refused while input waits to resume, a reaction is pending or the body is free. A
// waiting request or a playing move blocks it just when that move is not interruptible.
bool Fighter::TakesPressNow() const {
  if (inputResumeDue || pendingReaction.move || IsBodyFree()) return false;
  if (!moveRequest.IsEmpty() && moveRequest.move && !moveRequest.move->Interruptible) return false;
  const MoveData* move = GetCurrentMove();
  return move == nullptr || !moveState->IsPlaying() || move->Interruptible;
}

// OnMoveEnded sets the flag. It is cleared before the checks, so a chance missed outside state 2
// is not made up later. Fresh presses win over a held direction, and 0 means that no direction is
// held.
void Fighter::ResumeInput() {
  if (!inputResumeDue) return;
  inputResumeDue = false;
  if (!UsesInputBuffer() || !inputBuffer || fightState != 2) return;
  if (!inputBuffer->GetFreshPresses().empty()) {
    inputBuffer->RaisePressed();
  } else if (const int held = inputBuffer->HeldDirection(); held != 0) {
    inputBuffer->PressAgain(held);
  }
}

// Returns the combo just when all its pressed and held codes are down. The first input definition
// among the main components decides. An empty combo gives null, since it would otherwise pass the
// test with no key down.
const InputCombo* Fighter::HeldInputOf(const MoveData& move) const {
  if (!UsesInputBuffer() || !inputBuffer || fightState != 2) return nullptr;
  const MoveInputDefinition* input = nullptr;
  for (const auto& component : move.Components.MainComponents) {
    if ((input = dynamic_cast<const MoveInputDefinition*>(component.get())) != nullptr) break;
  }
  if (input == nullptr) return nullptr;
  const InputCombo& combo = input->ForDirection(moveState ? moveState->GetFacing() : 1);
  if (combo.pressed.empty() && combo.held.empty()) return nullptr;
  for (const std::vector<int>* codes : {&combo.pressed, &combo.held}) {
    for (int code : *codes) {
      if (!inputBuffer->IsPressed(code)) return nullptr;
    }
  }
  return &combo;
}

bool Fighter::KeepsMoveHeld(const MoveData& move) {
  // These moves are decided by the held input alone; the single repeated press below is for the
  // others.
  if (move.KeptWhileHeld) return HeldInputOf(move) != nullptr;
  // A walk whose direction is still held starts its next cycle from its last frame: its press
  // is made again now, the selector takes it this tick, and the rest move never comes between
  // two cycles. Once a cycle only: a press nothing takes lets the move end as any other.
  if (!move.Interruptible || heldMoveRepeated || pendingReaction.move || !moveRequest.IsEmpty()) return false;
  if (!inputBuffer || !inputBuffer->GetFreshPresses().empty()) return false;
  const InputCombo* combo = HeldInputOf(move);
  if (combo == nullptr || combo->pressed.empty()) return false;
  // Set before the presses, so that a listener leading back here finds the repeat already used.
  // OnMoveStarted clears it, which allows one repeat for each started move.
  heldMoveRepeated = true;
  for (int code : combo->pressed) inputBuffer->PressAgain(code);
  return true;
}

// Control runs if the loadout, the constants' switch or the current fight asks for it, and then
// just in fight state 2. A hook gets the fighter's own control as a callback.
void Fighter::UpdateControl() {
  // The constants' switch puts every fighter under control.
  if (!IsControlled() && !GameConstants::GetBoolSetting()) {
    const FightContext* fight = FightContext::Current();
    if (fight == nullptr || !fight->AllControlled()) return;
  }
  if (fightState != 2) return;
  if (ControlHook* hook = ControlHook::Current()) {
    hook->RunControl(*this, [this] { RunOwnControl(); });
    return;
  }
  RunOwnControl();
}

void Fighter::RunOwnControl() {
  switch (GetProfileControlKind()) {
    case 1: UpdateInputControl(true); break;
    case 2: UpdateAiControl(); break;
    default: break;
  }
}

// A positive inputDelay counts down, 0 runs one pass and sets it to -1, and below 0 a pass needs
// inputRetry. A delay of 2 thus skips two calls, runs on the third and then rests. Without
// withDelay each call runs the pass.
void Fighter::UpdateInputControl(bool withDelay) {
  if (withDelay) {
    if (inputDelay > 0) {
      --inputDelay;
      return;
    }
    if (inputDelay == 0) {
      inputRetry = true;
      inputDelay = -1;
    } else if (!inputRetry) {
      return;
    }
    // Reached with a retry due, whether it was set just now or earlier.
    inputRetry = false;
  }
  if (eventArgs) eventArgs->data = nullptr;
  if (FightContext* fight = FightContext::Current(); fight && eventArgs) {
    fight->RunInputPass(*eventArgs);
  }
}

// A decision takes two ways: it is fed to the input buffer as a press, and the same move is
// requested directly. Without a decision the buffer is cleared, so an earlier AI press does not
// linger.
void Fighter::UpdateAiControl() {
  if (!tracker) {
    Log::Error("Fighter: AI control without memory");
    if (inputBuffer) inputBuffer->Clear();
    return;
  }
  Ptr other = GetOpponent();
  const MoveData* decision = ai ? ai->Update(other.get()) : nullptr;
  if (decision == nullptr) {
    if (inputBuffer) inputBuffer->Clear();
    return;
  }
  // The plan of a decision is its move's input: only a move the fighter knows has one.
  std::shared_ptr<MoveData> move = FindKnownMove(decision);
  if (!move) {
    Log::Error("Fighter: no input for the AI's move " + decision->name());
    return;
  }
  // Set before the input is fed, so listeners of that press already find the expected move in
  // place.
  if (moveState) moveState->SetExpectedMove(move.get());
  InputState plan;
  plan.move = move;
  plan.pressed = true;
  FeedInput(plan);
  // Input made by the AI carries its move: the fighter plays it, facing the opponent.
  UpdateFacing();
  // The condition state needs the fresh facing first, because the move's direction is worked out
  // from it on the next line.
  GetConditionState().facing = facing;
  RequestMove(move, move->GetFacing(GetConditionState(), facing), false, -1);
}

bool Fighter::FeedInput(const InputState& state) {
  if (ControlHook* hook = ControlHook::Current()) {
    // The callback holds the state by reference, so the hook has to run it within this call. Its
    // result becomes the result of FeedInput.
    return hook->FeedInput(*this, state, [this, &state] { return FeedInputNow(state); });
  }
  return FeedInputNow(state);
}

// Clears the buffer first, so older presses do not mix with the new state. Returns true even when
// there is no buffer.
bool Fighter::FeedInputNow(const InputState& state) {
  if (inputBuffer) {
    inputBuffer->Clear();
    inputBuffer->SetInputState(state);
    inputBuffer->RaisePressed();
  }
  return true;
}

namespace {
// A fighter without a skeleton or root node counts as standing at x = 0.
float RootX(const Fighter& f) {
  const Skeleton* s = f.GetSkeleton();
  return s && s->GetRoot() ? s->GetRoot()->GetPosition().x : 0.0f;
}
}  // namespace

// A forced facing wins over the positions, and without an opponent the fighter faces 1. At x = 3
// against an opponent at 1 it faces -1; equal positions give 1.
void Fighter::UpdateFacing() {
  if (forcedFacing != 0) {
    facing = forcedFacing;
    return;
  }
  Ptr other = GetOpponent();
  if (other == nullptr) {
    facing = 1;
    return;
  }
  facing = RootX(*this) > RootX(*other) ? -1 : 1;
}

// Without an opponent the last distance stays in place.
void Fighter::UpdateOpponentDistance() {
  if (Ptr other = GetOpponent()) opponentDistance = std::fabs(RootX(*this) - RootX(*other));
}

// Measures to the edge behind the fighter. With limits -10 to 10 and x = 4, facing -1 gives 6, the
// way to maxX, and facing 1 gives 14, the way to minX.
void Fighter::UpdateEdgeDistance() {
  const float x = RootX(*this);
  edgeDistance = GetFacing() == -1 ? arenaLimits.maxX - x : x - arenaLimits.minX;
}

Fighter* Fighter::FindNearestOpponent() const {
  Fighter* best = nullptr;
  float bestValue = 0.0f;
  for (const Link& link : opponents) {
    Ptr f = link.lock();
    if (!f) continue;
    const float value = RootX(*this) - RootX(*f);
    if (best == nullptr || value < bestValue) {
      best = f.get();
      bestValue = value;
    }
  }
  return best;
}

// Run on the opponent of the mover: an active AI watches the move, an inactive one notes it;
// the mover's own AI notes its own move.
void Fighter::NotifyOpponentAi(const MoveData* move) {
  Ptr mover = GetOpponent();
  if (!mover) return;
  const bool allControlled = GameConstants::GetBoolSetting();
  if (ai) {
    if (IsControlled() || allControlled) {
      ai->WatchOpponentMove(*mover);
    } else {
      ai->NoteOpponentMove(*mover);
    }
  }
  if (FightAi* own = mover->GetAi()) {
    if (!mover->IsControlled() && !allControlled) {
      own->NoteOpponentMove(*mover);
    } else {
      own->NoteOwnMove(move);
    }
  }
}

// Closes the same move on both sides: as received in the history of the opponent's root and as
// given in that of its own root. A root without a history is skipped.
void Fighter::RecordMoveInHistories() {
  const MoveData* move = GetCurrentMove();
  if (Ptr other = GetOpponent()) {
    if (MoveHistory* history = other->GetRoot()->GetMoveHistory()) {
      history->CloseEntry(MoveHistory::kReceived, move);
    }
  }
  if (MoveHistory* history = GetRoot()->GetMoveHistory()) {
    history->CloseEntry(MoveHistory::kGiven, move);
  }
}

// ---- notification handlers

void Fighter::OnInputPressed() {
  if (!eventArgs) return;
  // The argument object is shared by the fighter's events, so data left by an earlier event must
  // not reach the input listeners.
  eventArgs->data = nullptr;
  InputPressed.Invoke(*eventArgs);
}

void Fighter::OnInputReleased() {
  if (!eventArgs) return;
  eventArgs->data = nullptr;
  InputReleased.Invoke(*eventArgs);
}

void Fighter::OnMoveStarted(const MoveData* move) {
  MoveType = move != nullptr ? move->SideKind : 0;
  heldMoveRepeated = false;
  // The same attack record may connect again in the new move.
  if (hitDetector) hitDetector->ClearLastAttack();
  if (eventArgs) {
    eventArgs->data = move;
    MoveStarted.Invoke(*eventArgs);
  }
  Ptr other = opponent.lock();
  // A spawned child's move neither reaches the opponent's AI nor resets its delay. For other
  // fighters, the delay of 0 makes the opponent's next delayed input pass run without waiting.
  if (other && !IsSpawned()) {
    other->NotifyOpponentAi(GetCurrentMove());
    other->inputDelay = 0;
  }
}

void Fighter::OnMoveEnded(const MoveData* move) {
  if (move != nullptr && move->Components.Label.HasMarker) ready = true;
  // Just marks the input as due. ResumeInput acts on it during an update, and TakesPressNow
  // refuses presses until then.
  if (UsesInputBuffer()) inputResumeDue = true;
  RecordMoveInHistories();
  if (eventArgs) {
    eventArgs->data = move;
    MoveEnded.Invoke(*eventArgs);
  }
}

// Attack components raise a second event after the general one. A null component still raises the
// first, and the cast then gives null.
void Fighter::OnComponentStarted(const FrameSegment* component) {
  if (!eventArgs) return;
  eventArgs->data = component;
  ComponentStarted.Invoke(*eventArgs);
  if (const auto* attack = dynamic_cast<const AttackData*>(component)) AttackStarted.Invoke(*attack);
}

void Fighter::OnComponentEnded(const FrameSegment* component) {
  if (eventArgs) {
    eventArgs->data = component;
    ComponentEnded.Invoke(*eventArgs);
  }
  // Listeners hear of a null component too, but the name rules below need a real one.
  if (component == nullptr) return;
  const std::string& name = component->GetName();
  const InputDelayRules& delays = NamedCountTable::Instance();
  const MoveData* move = GetCurrentMove();
  // A listed name draws a new delay, chosen with the current move's tags, for UpdateInputControl
  // to count down.
  if (delays.ContainsName(name)) {
    inputDelay = delays.DrawCount(move ? move->GetTags() : std::vector<std::string>{});
  }
  // The attempt is recorded twice, as received for the opponent's root and as given for this
  // fighter's root, like the entries in RecordMoveInHistories.
  if (name == FighterNames::kAttemptComponent) {
    if (Ptr other = GetOpponent()) {
      if (MoveHistory* history = other->GetRoot()->GetMoveHistory()) {
        history->RecordAttempt(MoveHistory::kReceived, move);
      }
    }
    if (MoveHistory* history = GetRoot()->GetMoveHistory()) {
      history->RecordAttempt(MoveHistory::kGiven, move);
    }
  }
}

void Fighter::OnFrameActions(const std::vector<const MoveEvent*>& actions) {
  RunActions(*this, actions);
}

}  // namespace riposte
