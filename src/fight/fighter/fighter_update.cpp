// The per-tick update and the control pass of a fighter, its move requests, and its handlers
// of the move state's and input buffer's notifications.
#include <cmath>
#include <string>

#include "content/config/count_tables.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_memory.h"
#include "fight/fighter/input_buffer.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/moves/move_data.h"
#include "fight/runtime/fighter_tally.h"
#include "data/game_constants.h"
#include "foundation/log.h"

namespace riposte {

void Fighter::Update() {
  if (pendingReaction.move) {
    PlayPendingReaction();
  } else if (queuedActions) {
    ApplyQueuedActions();
  } else {
    ConsumeMoveRequest();
  }
  HandleHitThisTick();
  TickKnockdownAndStagger();
  ApplyArenaLimits();
  if (IsAnimated()) {
    if (UsesInputBuffer() && inputBuffer) inputBuffer->Tick();
  }
  TickComboTracker();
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

void Fighter::PlayPendingReaction() {
  StartReaction(pendingReaction.names, pendingReaction.useHit);
  pendingReaction.Clear();
  moveRequest.Clear();
  hitThisTick = false;
}

void Fighter::ApplyQueuedActions() {
  std::shared_ptr<MoveData> move = std::move(queuedActions);
  queuedActions = nullptr;
  if (move) QueueCommand(*move);
}

void Fighter::ConsumeMoveRequest() {
  if (moveRequest.IsEmpty()) return;
  // Copy first: PlayMove may replace the request through its listeners.
  const MoveRequest request = moveRequest;
  if (PlayMove(request.move, request.direction, request.relativeStart, request.startFrame)) {
    if (moveRequest.move == request.move) moveRequest.Clear();
  }
  hitThisTick = false;
}

void Fighter::HandleHitThisTick() { hitThisTick = false; }

void Fighter::ApplyArenaLimits() {}

void Fighter::TickComboTracker() { GetRoot()->comboTracker.OnTick(); }

void Fighter::ApplyPassiveHealth() {
  FightContext* fight = FightContext::Current();
  if (fight == nullptr) return;
  std::string key;
  float factor = 0.0f;
  if (!fight->GetPassiveHealthRule(&key, &factor)) return;
  int32_t value = 0;
  if (!loadout || !loadout->TryGetStatValue(key, value)) return;
  Fighter* other = GetOpponent();
  if (other == nullptr) return;
  const float change = factor * static_cast<float>(value) * other->damageFactor;
  if (change == 0.0f) return;
  // Healing always applies; a drain spares an invulnerable fighter.
  if (change < 0.0f && invulnerable) return;
  fight->ChangeHealth(*this, change);
}

bool Fighter::PlayMove(const std::shared_ptr<MoveData>& move, int direction, bool /*relativeStart*/,
                       int /*startFrame*/) {
  if (!move || !IsAnimated() || IsBodyFree()) return false;
  if (direction == 0) direction = GetFacing();
  return false;
}

bool Fighter::PlayMoveByName(const std::string& name, int direction) {
  for (const std::shared_ptr<MoveData>& move : moves) {
    if (move && move->name() == name) return PlayMove(move, direction, false, -1);
  }
  return false;
}

void Fighter::RequestMove(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                          int startFrame) {
  moveRequest.move = move;
  moveRequest.direction = direction;
  moveRequest.relativeStart = relativeStart;
  moveRequest.startFrame = startFrame;
}

void Fighter::QueueReaction(const std::shared_ptr<MoveData>& move, int useHit) {
  pendingReaction.move = move;
  pendingReaction.names = move ? move->Tags : std::vector<std::string>{};
  pendingReaction.useHit = useHit;
}

void Fighter::FallWithReaction(const std::vector<std::string>& names, int useHit) {
  StartReaction(names, useHit);
}

void Fighter::QueueCommand(const MoveData& /*move*/) {}

void Fighter::Push(const Point3& /*vector*/, bool /*withMove*/) {}

void Fighter::SetArenaLimits(int /*limitA*/, int /*limitB*/, float minX, float maxX) {
  arenaLimits.minX = minX;
  arenaLimits.maxX = maxX;
}

void Fighter::SetPosition(int /*limitA*/, int /*limitB*/) {}

void Fighter::SetController(const std::shared_ptr<ControlDefinition>& control) {
  if (!control) return;
  if (loadout) loadout->controlProfile = control;
  SetAiControl(control);
}

void Fighter::SetControllerByName(const std::string& name) {
  const ControlDefinition* found = GameConstants::FindControlProfile(name);
  SetController(found ? std::make_shared<ControlDefinition>(*found) : nullptr);
}

void Fighter::SetAiControl(const std::shared_ptr<ControlDefinition>& /*control*/) {}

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
bool Fighter::IsBodyFree() const { return false; }

int Fighter::GetControlKind() const { return loadout ? loadout->controlKind : 0; }

void Fighter::PressControl(int control) {
  if (inputBuffer) inputBuffer->Press(control);
}

void Fighter::ReleaseControl(int control) {
  if (inputBuffer) inputBuffer->Release(control);
}

void Fighter::UpdateControl() {
  if (!IsControlled()) {
    const FightContext* fight = FightContext::Current();
    if (fight == nullptr || !fight->AllControlled()) return;
  }
  if (fightState != 2) return;
  switch (GetControlKind()) {
    case 1: UpdateInputControl(true); break;
    case 2: UpdateAiControl(); break;
    default: break;
  }
}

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

void Fighter::UpdateAiControl() {
  if (!memory) {
    Log::Error("Fighter: AI control without memory");
    if (inputBuffer) inputBuffer->Clear();
    return;
  }
}

bool Fighter::FeedInput(const InputState& state) {
  if (inputBuffer) {
    inputBuffer->Clear();
    inputBuffer->SetInputState(state);
    inputBuffer->RaisePressed();
  }
  return true;
}

void Fighter::UpdateFacing() {
  if (forcedFacing != 0) {
    facing = forcedFacing;
    return;
  }
  facing = 1;
}

void Fighter::UpdateOpponentDistance() {}

void Fighter::UpdateEdgeDistance() {}

Fighter* Fighter::FindNearestOpponent() const { return nullptr; }

void Fighter::NotifyOpponentAi(const std::shared_ptr<MoveData>& /*move*/) {}

void Fighter::RecordMoveInHistories() {}

// ---- notification handlers

void Fighter::OnInputPressed() {
  if (!eventArgs) return;
  eventArgs->data = nullptr;
  InputPressed.Invoke(*eventArgs);
}

void Fighter::OnInputReleased() {
  if (!eventArgs) return;
  eventArgs->data = nullptr;
  InputReleased.Invoke(*eventArgs);
}

void Fighter::OnMoveStarted(const std::shared_ptr<MoveData>& move) {
  if (eventArgs) {
    eventArgs->data = move.get();
    MoveStarted.Invoke(*eventArgs);
  }
  Ptr other = opponent.lock();
  if (other && !IsSpawned()) {
    other->NotifyOpponentAi(GetCurrentMove());
    other->inputDelay = 0;
  }
}

void Fighter::OnMoveEnded(const std::shared_ptr<MoveData>& move) {
  RecordMoveInHistories();
  if (eventArgs) {
    eventArgs->data = move.get();
    MoveEnded.Invoke(*eventArgs);
  }
}

void Fighter::OnComponentStarted(MoveComponent* component) {
  if (!eventArgs) return;
  eventArgs->data = component;
  ComponentStarted.Invoke(*eventArgs);
}

void Fighter::OnComponentEnded(MoveComponent* component) {
  if (!eventArgs) return;
  eventArgs->data = component;
  ComponentEnded.Invoke(*eventArgs);
}

void Fighter::OnFrameActions(const FrameActionList& actions) { RunActions(*this, actions); }

}  // namespace riposte
