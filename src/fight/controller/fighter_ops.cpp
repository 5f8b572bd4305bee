/*
 * Carries the controller's calls to a fighter on to the Fighter itself or to its loadout, move
 * state or skeleton, and carries the fighter's events back to the controller. Make produces an
 * initialised main fighter and Subscribe then connects its events; the remaining functions are
 * stateless and work on the fighter they are given. Getters that go through a loadout, move state
 * or skeleton return a neutral value when that part is absent. The raw pointers handed out do not
 * own what they point to.
 */
#include "fight/controller/fighter_ops.h"

#include <limits>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_records.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"

namespace riposte {
namespace fighter_ops {

std::shared_ptr<Fighter> Make(const LoadoutPtr& loadout, const MoveBuilder& moves) {
  auto f = std::make_shared<Fighter>(loadout, moves);
  // Init runs once a shared_ptr already owns the fighter, so shared_from_this is usable from
  // inside it. The null argument makes this a main fighter without a parent.
  f->Init(nullptr);
  return f;
}

LoadoutPtr GetLoadout(const Fighter& f) { return f.loadout; }

// Every handler is added under the controller's address and captures the controller by reference,
// so the subscriptions must be gone before the controller is destroyed.
void Subscribe(Fighter& f, FightController& c) {
  // The fighter's event record carries the data of the raise: the move or the component.
  f.MoveStarted.Add(&c, [&c](FighterEventArgs& a) {
    // static_cast checks nothing at run time, so MoveStarted has to be raised with a MoveData or
    // null. Only a missing fighter is filtered out here; a null move still reaches the controller.
    if (a.fighter) c.OnMoveBegun(*a.fighter, static_cast<const MoveData*>(a.data));
  });
  f.MoveEnded.Add(&c, [&c](FighterEventArgs& a) {
    // The end of a move is what lets OnFighterMoveEvent see that both sides are done, which brings
    // on the start banner or the end of the outro.
    if (a.fighter) c.OnFighterMoveEvent(*a.fighter, static_cast<const MoveData*>(a.data));
  });
  f.ComponentStarted.Add(&c, [&c](FighterEventArgs& a) {
    // The fighter raises its component events with the frame segment.
    const auto* component = static_cast<const AttackInterval*>(a.data);
    // The fighter and the segment are required, while a.opponent goes on untested.
    if (a.fighter && component) c.OnComponentStarted(*a.fighter, a.opponent, *component);
  });
  f.ComponentEnded.Add(&c, [&c](FighterEventArgs& a) {
    const auto* component = static_cast<const AttackInterval*>(a.data);
    if (a.fighter && component) c.OnComponentEnded(*a.fighter, a.opponent, *component);
  });
  f.Ticked.Add(&c, [&c](FighterEventArgs& a) {
    if (a.fighter) c.OnFighterTicked(*a.fighter);
  });
  // A null choice is passed on as well, unlike the child and combo handlers below, which drop
  // null.
  f.TargetChosen.Add(&c, [&c](Fighter* chosen) { c.OnFighterSelected(chosen); });
  f.ChildSpawned.Add(&c, [&c](Fighter* child) {
    // The child must already be owned by a shared_ptr when ChildSpawned is raised, or
    // shared_from_this throws.
    if (child) c.OnChildFighterCreated(child->shared_from_this());
  });
  f.IndicatorChanged.Add(&c, [&c](const IndicatorInfo& i) { c.OnIndicatorChanged(i.kind, i.value, i.count, i.side); });
  f.IndicatorCountChanged.Add(&c, [&c](const IndicatorInfo& i) { c.OnIndicatorCount(i.kind, i.count); });
  f.ComboReached.Add(&c, [&c](Fighter* who) {
    if (who) c.OnComboEnded(*who);
  });
  f.ActionSignalD.Add(&c, [&c](MoveEvent* record) {
    if (record) c.OnRuleCommand(*record);
  });
  f.ActionSignalA.Add(&c, [&c](MoveEvent* record) {
    if (record) c.OnViewCommand(*record);
  });
  f.ActionSignalB.Add(&c, [&c](MoveEvent* record) {
    if (record) c.OnViewEffectCommand(*record);
  });
  f.ActionSignalC.Add(&c, [&c](MoveEvent* record) {
    if (record) c.OnCameraTweenCommand(*record);
  });
}

bool HasPendingMove(const Fighter& f) { return f.HasPendingMove(); }
void Update(Fighter& f) { f.Update(); }

bool CurrentAlignState(const Fighter& f, int32_t& state) {
  MoveState* ms = f.GetMoveState();
  const MoveData* move = ms ? ms->GetCurrentMove() : nullptr;
  // On false the caller's state variable is left as it was.
  if (move == nullptr) return false;
  state = move->AlignState;
  return true;
}

void UpdateControl(Fighter& f) { f.UpdateControl(); }
void EndTick(Fighter& f) { (void)f; }
int GetFacing(const Fighter& f) { return f.GetFacing(); }
void SetPosition(Fighter& f, float left, float right) {
  // The casts cut towards zero: 120.7 becomes 120 and -3.5 becomes -3.
  f.SetPosition(static_cast<int>(left), static_cast<int>(right));
}
void SetArenaLimits(Fighter& f, float limitA, float limitB, float minX, float maxX) {
  // Only the two limits are cut to whole numbers; minX and maxX keep their fractions.
  f.SetArenaLimits(static_cast<int>(limitA), static_cast<int>(limitB), minX, maxX);
}

float GetTotalWeight(const Fighter& f) {
  Skeleton* s = f.GetSkeleton();
  return s ? s->GetTotalMass() : 0.0f;
}

Point3 GetRootPosition(const Fighter& f) {
  Skeleton* s = f.GetSkeleton();
  BodyNode* root = s ? s->GetRoot() : nullptr;
  // A missing root gives the default point, which a caller cannot tell from a real position.
  // GetRootSpan reports the difference.
  return root ? root->GetPosition() : Point3();
}

void Push(Fighter& f, const Point3& d, bool resync) { f.Push(d, resync); }
void Slide(Fighter& f, const Point3& d) { f.Slide(d); }
bool GetRootSpan(const Fighter& f, float& x, float& low, float& high) {
  Skeleton* s = f.GetSkeleton();
  BodyNode* root = s ? s->GetRoot() : nullptr;
  if (root == nullptr) return false;
  x = root->GetPosition().x;
  // The open range starts at minus max(), because min() of a float is the smallest positive normal
  // value, not the lowest one.
  low = -std::numeric_limits<float>::max();
  high = std::numeric_limits<float>::max();
  const MoveState* ms = f.GetMoveState();
  // Bounds count as set only when left is below right. With bounds 0 and 1000 and margins of 50
  // the range is 50 to 950; with equal bounds it stays open.
  if (ms != nullptr && ms->GetBoundLeft() < ms->GetBoundRight()) {
    low = ms->GetBoundLeft() + static_cast<float>(ms->GetMarginLeft());
    high = ms->GetBoundRight() - static_cast<float>(ms->GetMarginRight());
  }
  return true;
}
void ScaleTime(Fighter& f, bool back, int32_t divisor) { (void)f, (void)back, (void)divisor; }

// The opponent goes over as a shared_ptr, so it must already be owned by one.
void LinkOpponent(Fighter& f, Fighter& opponent) { f.LinkOpponent(opponent.shared_from_this()); }
void RemoveOpponent(Fighter& f, Fighter& gone) { f.RemoveOpponent(&gone); }
void RetargetOpponent(Fighter& f) { f.ChooseOpponent(); }
Fighter* GetOpponent(const Fighter& f) { return f.GetOpponent().get(); }
Fighter* GetParent(const Fighter& f) { return f.GetParent().get(); }
Fighter* GetRoot(Fighter& f) { return f.GetRoot(); }

void RemoveChild(Fighter& parent, Fighter& child) {
  auto& children = parent.children;
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->get() == &child) {
      // The child is found by address, and an unknown one changes nothing. Erasing invalidates the
      // iterator, hence the immediate return, and drops the parent's hold, so the child may be
      // destroyed here if nothing else owns it.
      children.erase(it);
      return;
    }
  }
}

bool IsSpawned(const Fighter& f) { return f.IsSpawned(); }
void Destroy(Fighter& f) { f.Destroy(); }
void SetViewIndex(Fighter& f, int index) { f.viewId = index; }
void SetListIndex(Fighter& f, int index) { (void)f, (void)index; }
void SetKnockedDown(Fighter& f, bool on) { f.SetKnockedDown(on); }
void SetStaggered(Fighter& f, bool on) { f.SetStaggered(on); }
bool IsStaggered(const Fighter& f) { return f.IsStaggered(); }
bool HasActiveItem(const Fighter& f) { return f.HasReplacedItem(); }
void ReturnHome(Fighter& f) { f.ResetForNewRound(); }
// A fighter without a loadout reads as having no health left.
float GetHealth(const Fighter& f) { return f.loadout ? f.loadout->GetHealth() : 0.0f; }
void SetHealth(Fighter& f, float health) {
  if (f.loadout) f.loadout->SetHealth(health);
}
void SetControlsEnabled(Fighter& f, bool on) { f.SetInputEnabled(on); }
int32_t GetHeldDirection(const Fighter& f) { return f.GetHeldControl(); }
void SetHeldDirection(Fighter& f, int32_t direction) { f.SetHeldControl(direction); }
void PressDirection(Fighter& f, int32_t direction) { f.PressControl(direction); }
void SetFightState(Fighter& f, int32_t state) { f.fightState = state; }
void SetEventPayload(Fighter& f, int32_t value) {
  // The value travels as decimal text, so 14 is stored as "14". Without event args nothing is
  // written.
  if (auto* args = f.GetEventArgs()) args->label = std::to_string(value);
}
void ClearEventPayload(Fighter& f) {
  if (auto* args = f.GetEventArgs()) args->data = nullptr;
}
void SetController(Fighter& f, const std::shared_ptr<ControlProfile>& profile) {
  // A null profile leaves the present controller in place, so ResetRound can pass the opponent's
  // profile without testing it.
  if (profile) f.SetController(profile);
}
void SetControllerByName(Fighter& f, const std::string& name) { f.SetControllerByName(name); }
void EndRound(Fighter& f) { (void)f; }
void BeginRound(Fighter& f, int32_t roundNumber) {
  f.SetRoundNumber(roundNumber);
  // The finishing-blow slow motion is available again each round.
  f.SetRootFlag(true);
}
bool IsSequenceDone(const Fighter& f) {
  // A loadout with flagF off counts as done at any time, so that side does not hold up the round
  // in OnFighterMoveEvent. ClearSequenceDone resets only the ready flag and does not change this.
  return f.IsSequenceDone() || (f.loadout && !f.loadout->flagF);
}
void ClearSequenceDone(Fighter& f) { f.ready = false; }
bool IsFinisherReady(const Fighter& f) { return f.GetRootFlag(); }
void SetFinisherReady(Fighter& f, bool on) { f.SetRootFlag(on); }
bool IsShown(const Fighter& f) { return f.IsViewShown(); }
void SetShown(Fighter& f, bool on) { f.SetViewShown(on); }
void SendIndicator(Fighter& f, int32_t kind, int32_t value) {
  IndicatorInfo info(kind, value, -1, 0.0f);
  // The side is filled in from the fighter, so callers name only the kind and the value.
  info.side = f.GetSideIndex();
  f.IndicatorChanged.Invoke(info);
}
const MoveData* GetCurrentMove(const Fighter& f) { return f.GetCurrentMove(); }
bool IsPlayingMove(const Fighter& f) {
  MoveState* ms = f.GetMoveState();
  return ms && ms->IsPlaying();
}
bool CurrentMoveHasEvade(const Fighter& f) {
  for (const auto& component : f.GetActiveComponents()) {
    // The code 6 alone decides; null entries in the list are passed over.
    if (component && component->GetCode() == 6) return true;
  }
  return false;
}
void RequestReaction(Fighter& f, const std::shared_ptr<MoveData>& move, bool withPush) {
  f.QueueReaction(move, withPush ? 1 : 0);
}
int32_t GetPanelIndex(const Fighter& f) { return f.meterLevel; }
int32_t GetMeterCharges(const Fighter& f) { return f.meterCharges; }
float GetMeter(const Fighter& f) { return f.meter; }
void SetMeterCharges(Fighter& f, int32_t charges) { f.meterCharges = charges; }
void SetMeter(Fighter& f, float meter) { f.meter = meter; }
// The meter and its charges go back to zero, while meterLevel, which GetPanelIndex returns, is
// kept.
void ResetMeter(Fighter& f) {
  f.meter = 0.0f;
  f.meterCharges = 0;
}
int32_t GetComboValue(const Fighter& f) { return f.GetLastComboLength(); }
int32_t GetComboLength(const Fighter& f) { return f.GetComboLength(); }
int32_t GetComboCounter(const Fighter& f) { return f.GetComboLength(); }
int32_t GetConsumablesSpent(const Fighter& f) { return f.GetSpecialSpends(); }
int32_t GetModelResult(const Fighter& f) { (void)f; return 0; }
void RaiseModelResult(Fighter& f, int32_t value) { (void)f, (void)value; }
void CountFlaggedWin(Fighter& f) { (void)f; }
void RefreshEffects(Fighter& f) { (void)f; }
void SetRaidCharges(Fighter& f, int32_t charges) { f.specialCharges = charges; }
int32_t GetRaidCharges(const Fighter& f) { return f.specialCharges; }
void SetDamageFactor(Fighter& f, float factor) { f.SetDamageFactor(factor); }
void SetSecondFactor(Fighter& f, float factor) { f.SetDamageOffset(factor); }
bool ComputeComponentDamage(Fighter& defender, const AttackInterval& component, float& damage) {
  (void)defender, (void)component, (void)damage;
  return false;
}
std::vector<std::shared_ptr<MoveData>> GetKnownMoves(const Fighter& f) { return f.GetMoves(); }

}  // namespace fighter_ops
}  // namespace riposte
