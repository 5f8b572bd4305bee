// A fighter's move lists, the actions its moves fire, the events those actions raise, its hit
// effect, sounds and small services.
#include <string>

#include "content/fight/fighter_actions.h"
#include "core/sound/sound_facade.h"
#include "fight/body/body_physics.h"
#include "fight/fighter/fight_context.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/internal/move_state/move_state.h"
#include "fight/internal/fighter/fight_cues.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// Sets the action's owner to the fighter while the listeners run.
template <class Raise>
void WithOwner(MoveEvent& action, Fighter& fighter, Raise&& raise) {
  // The mark from before the call is kept, because the listeners must see this fighter whatever
  // the action carried until now.
  EventTarget* previous = action.GetCurrentFighter();
  action.SetCurrentFighter(&fighter);
  raise();
  // The old mark survives only if it was already this fighter, as when a raise happens inside a
  // call that marked the action itself. An action that came in unmarked, or marked with another
  // fighter, leaves with null, so code after the raise can't count on the earlier owner.
  action.SetCurrentFighter(previous == &fighter ? previous : nullptr);
}

}  // namespace

// The trigger table is derived from the collected list, so collecting has to come first. Clearing
// before the fill keeps entries of an earlier list from staying beside the new ones.
void Fighter::RebuildReactions() {
  CollectReactions();
  reactionsByTrigger.Clear();
  reactionsByTrigger.Fill(reactions);
}

void Fighter::LinkMovesWith(const std::vector<Fighter*>& fighters) {
  for (Fighter* other : fighters) {
    // Null entries are skipped. This fighter gets no special treatment: if the list holds it, its
    // moves are resolved against itself too.
    if (other) ResolveMovesAgainst(*other);
  }
}

void Fighter::RunActions(Fighter& fighter, const FrameActionList& actions) {
  for (const std::shared_ptr<MoveEvent>& action : actions) {
    // Actions run in list order, and a null entry is passed over without stopping the rest.
    if (action) action->Apply(fighter);
  }
}

void Fighter::RunActions(Fighter& fighter, const std::vector<const MoveEvent*>& actions) {
  // The records are shared data; applying one only marks its current fighter for the call.
  for (const MoveEvent* action : actions) {
    if (action) const_cast<MoveEvent*>(action)->Apply(fighter);
  }
}

void Fighter::RaisePresentationA(MoveEvent& action) {
  WithOwner(action, *this, [&] { PresentationA.Invoke(&action); });
}
void Fighter::RaisePresentationB(MoveEvent& action) {
  WithOwner(action, *this, [&] { PresentationB.Invoke(&action); });
}
void Fighter::RaisePresentationC(MoveEvent& action) {
  WithOwner(action, *this, [&] { PresentationC.Invoke(&action); });
}
void Fighter::RaiseArenaSignal() { ArenaSignal.Invoke(); }
// Signals A and B go out without WithOwner, so their listeners find whatever current fighter the
// action already carries. C and D mark this fighter first.
void Fighter::RaiseActionSignalA(MoveEvent& action) { ActionSignalA.Invoke(&action); }
void Fighter::RaiseActionSignalB(MoveEvent& action) { ActionSignalB.Invoke(&action); }
void Fighter::RaiseActionSignalC(MoveEvent& action) {
  WithOwner(action, *this, [&] { ActionSignalC.Invoke(&action); });
}
void Fighter::RaiseActionSignalD(MoveEvent& action) {
  WithOwner(action, *this, [&] { ActionSignalD.Invoke(&action); });
}

// The count is dropped: listeners receive only the fighter and have to ask it for the combo's
// length.
void Fighter::OnCombo(int /*count*/) { ComboReached.Invoke(this); }

void Fighter::SetPushBack(const Point3& position, const Point3& direction, float frameSeconds) {
  pushBack.position = position;
  pushBack.direction = direction;
  pushBack.frameSeconds = frameSeconds;
  // PlayHitEffect does nothing until this flag is set, and it reads the flag without clearing it,
  // so more than one effect can use the same stored position and direction.
  pushBack.pending = true;
}

void Fighter::PlayHitEffect(const std::string& effectName) {
  if (!pushBack.pending) return;
  FightContext* fight = FightContext::Current();
  if (fight == nullptr) return;
  fight->PlayEffect(pushBack.position, pushBack.direction, effectName, pushBack.frameSeconds,
                    damageMultiplier);
}

// The filter is matched against the loadout's tag text, which is empty when there is no loadout. A
// result of 0 here means that the filter refused and no sound was requested.
int Fighter::PlaySoundAction(const FilteredEvent& action) {
  if (!action.Matches(DefinitionText())) return 0;
  return SoundFacade::Play(action.name, action.flag, action.factor, 1.0f);
}

int Fighter::PlayOnceAction(const FilteredEvent& action) {
  if (!action.Matches(DefinitionText())) return 0;
  // Unlike PlaySoundAction, this ignores the action's own flag and factor and passes fixed values.
  return SoundFacade::Play(action.name, false, 1.0f, 1.0f);
}

// No filter is checked here, so the stop goes out by name even for an action whose filter would
// have refused to play.
void Fighter::StopSoundAction(const FilteredEvent& action) { SoundFacade::StopByName(action.name); }

// The steps run in a fixed order: the current move is ended, the body is set free, the reaction is
// recorded, and the hit is applied last, so that it acts on a body that has already left its move.
void Fighter::StartReaction(const std::vector<std::string>& pose, int hitFlag) {
  if (moveState) {
    moveState->StopAndAdvance();
    moveState->WithdrawExpectedMove(nullptr);
  }
  if (bodyPhysics) {
    // This local dies at the end of the block, so the pointer handed to StartFree is good only
    // during the call.
    RagdollData data(pose.begin(), pose.end());
    bodyPhysics->StartFree(&data);
  }
  // Spawned fighters still react, but their reactions are not recorded with the fight.
  if (FightContext* fight = FightContext::Current(); fight && !IsSpawned()) {
    fight->RecordReaction(*this);
  }
  ApplyHitToBody(hitFlag);
}

void Fighter::ApplyHitToBody(int hitFlag) {
  // A flag of 0 means no push. The link is checked as well because it is dereferenced just below.
  if (hitFlag == 0 || !bodyHelper || !hitInfo || hitInfo->defenderLink == nullptr) return;
  bodyHelper->ApplyHit(*hitInfo->defenderLink, hitInfo->contactPointOther, hitInfo->hitPoint);
  // The pushed nodes may have left their locks: the physics looks at them again.
  if (bodyPhysics && skeleton) skeleton->RestoreSimulation();
}

// A fighter that is not animated counts as ready whatever the flag says.
bool Fighter::IsReady() const { return ready || !IsAnimated(); }

Fighter& Fighter::SetMeterLevel(int level, const std::string& levelName, bool measure, float fill) {
  // The gain is worked out before the fields below are overwritten, since it needs the old level
  // and fill. Without measure, the previous meterGain stays as it was.
  if (measure) {
    if (level == meterLevel) {
      meterGain = fill - meterFill;
    } else {
      // Adds the rest of the old level, the new fill and the whole levels between. From level 1 at
      // 0.75 to level 3 at 0.25 this gives 0.25 + 0.25 + 1 = 1.5. It holds downwards too: level 2
      // at 0.25 to level 1 at 0.5 gives 0.75 + 0.5 - 2 = -0.75.
      meterGain = (1.0f - meterFill) + fill + static_cast<float>(level - meterLevel - 1);
    }
  }
  meterLevel = level;
  meterLevelName = levelName;
  meterFill = fill;
  return *this;
}

// The shown hits come from the root fighter's tracker, while GetLastComboLength reads this
// fighter's own.
int Fighter::GetComboLength() const { return GetRoot()->comboTracker.GetShownHits(); }

int Fighter::GetLastComboLength() const { return comboTracker.GetLastCombo(); }

bool Fighter::ShowSidePanelItem(int item, bool show) {
  FightContext* fight = FightContext::Current();
  return fight != nullptr && fight->ShowSidePanelItem(*this, item, show);
}

void Fighter::UpdateSidePanelItem(int item, const std::string& data) {
  if (FightContext* fight = FightContext::Current()) fight->UpdateSidePanelItem(*this, item, data);
}

float Fighter::GetBestStat(const std::vector<std::pair<std::string, float>>& entries) const {
  // Starting at zero makes 0 the floor: negative totals never win, and no loadout or no known key
  // also gives 0.
  float best = 0.0f;
  if (!loadout) return best;
  for (const auto& [key, bonus] : entries) {
    int32_t value = 0;
    // A key the loadout lacks is skipped together with its bonus, so a bonus counts only on top of
    // an existing stat, such as 3 + 0.5 = 3.5.
    if (!loadout->TryGetStatValue(key, value)) continue;
    const float total = static_cast<float>(value) + bonus;
    if (total > best) best = total;
  }
  return best;
}

bool Fighter::IsAllowed(int id) const {
  // No loadout or an empty list means no restriction, not that everything is refused.
  if (!loadout || loadout->allowedIds.empty()) return true;
  // Ids are compared as text, so a list entry has to be spelled exactly as FormatInt writes the
  // number.
  const std::string text = engine::FormatInt(id);
  for (const std::string& allowed : loadout->allowedIds) {
    if (allowed == text) return true;
  }
  return false;
}

std::pair<float, float> Fighter::GetGuardWeights() const {
  // This is the index of the move state component to look up; the 5.0f returned below is a
  // separate weight.
  constexpr int kBlock = 5;
  const bool blocking = moveState && moveState->GetComponent(kBlock) != nullptr;
  return {blocking ? 5.0f : 1.0f, 1.0f};
}

const InputState* Fighter::GetInputSnapshot() {
  // The pointer refers to what the input buffer hands out, so the caller doesn't own it and must
  // expect null when there is no buffer.
  return inputBuffer ? &inputBuffer->GetSnapshot() : nullptr;
}

const InputState* Fighter::GetInputState() const {
  return inputBuffer ? &inputBuffer->GetInputState() : nullptr;
}

int Fighter::GetMoveStateFlag() const { return 0; }
int Fighter::GetPoseMatch() const { return 0; }
bool Fighter::HasMoveKey(int /*key*/) const { return false; }
void Fighter::ClearMoveKeys() {}
std::vector<std::string> Fighter::GetBodyNames() const { return {}; }

// ---- move events

void Fighter::OnUnhandledEvent(MoveEvent& event) {
  // The event is only logged and then dropped; nothing is thrown to the caller.
  Log::Error("Fighter: no handler for move event kind " + engine::FormatInt(event.GetKind()));
}

void Fighter::OnNamedSignal(MoveEvent& event) { RaiseActionSignalD(event); }
void Fighter::OnFlagSignal(MoveEvent& event) { RaisePresentationC(event); }
void Fighter::OnSprite(MoveEvent& event) { RaisePresentationA(event); }
void Fighter::OnNamedEvent(MoveEvent& event) { RaisePresentationB(event); }
void Fighter::OnCallback() { RaiseArenaSignal(); }

void Fighter::OnFiltered(MoveEvent& event) {
  // The cast checks the event's real type, so an event of another type is logged instead of being
  // misread. The result of PlaySoundAction is not kept.
  if (auto* cue = dynamic_cast<FilteredEvent*>(&event)) {
    PlaySoundAction(*cue);
  } else {
    OnUnhandledEvent(event);
  }
}

void Fighter::OnFourValues(MoveEvent& event) {
  if (auto* request = dynamic_cast<SideTweenRequest*>(&event)) {
    ApplySideTween(*request, *this);
  } else {
    OnUnhandledEvent(event);
  }
}

std::string Fighter::DefinitionText() const { return loadout ? loadout->tagText : std::string(); }

void Fighter::PlaySound(const std::string& name) { SoundFacade::Play(name, false, 1.0f, 1.0f); }

void Fighter::OnCounterAction(CounterAction& action) { ApplyChargeChange(action.GetMode(), action.GetAmount()); }

void Fighter::OnIndicatorAction(IndicatorAction& action) {
  StartGaugeFromRequest(action.GetIndicatorName(), action.GetValue());
}

}  // namespace riposte
