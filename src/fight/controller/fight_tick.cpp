// The fixed tick of 1/60 s and what runs in it.
#include <algorithm>
#include <cmath>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "fight/controller/body_separation.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "foundation/log.h"

namespace riposte {

// Double speed runs the whole pass twice instead of lengthening the step, so each step still
// stands for one tick. The pause flag is read again in each pass, so a pause set during the first
// step stops the second.
void FightController::Update() {
  if (LeaveIfArenaMissing()) return;
  // What a person pressed since the last update, paused or not.
  TakePresses();
  int passes = FightHosts::Rules().IsDoubleSpeed() ? 2 : 1;
  for (int i = 0; i < passes; ++i) {
    // The presenter hears the pause state before the early return, so it also learns of a fight
    // that has just stopped.
    if (auto p = presenter.lock()) p->SetPaused(paused);
    if (paused) return;
    if (auto p = presenter.lock()) p->BeforeTick();
    PlaceFighters();
    FixedStep();
  }
}

// Simulation and view switch on and off separately, and tickCount advances even when both are off.
void FightController::FixedStep() {
  // A step of its own (a paused fight stepped by hand) takes them too.
  TakePresses();
  if (simulationEnabled) Tick();
  if (viewEnabled) ViewStep();
  tickCount += 1;
}

// The order carries the result: fighters move, are aligned and kept apart, and only then are
// attacks resolved on the final positions. Round flow and the clock come after the attacks, so a
// hit on this tick counts before the tick's time is taken off. Removal and the fighters'
// end-of-tick work close the tick.
void FightController::Tick() {
  if (roundState.clockRunning) frameCount += 1;
  if (knockOutFailed) {
    Log::Error("FightController: the forced knock-out found no fighter");
    knockOutFailed = false;
  }
  // OnFighterTicked raises this flag during the updates. However many fighters report there,
  // exchangeTicks grows by one: with the counter at 4, two reports both hand 4 to the rules and
  // the counter then becomes 5.
  exchangeThisTick = false;
  parts::RulesTick(rules.get());
  std::vector<Fighter*> started;
  UpdateFighters(started);
  if (exchangeThisTick) exchangeTicks += 1;
  // A fighter that started a move alone stays where it is; only two or more starting on the same
  // tick are brought to a common centre.
  if (started.size() >= 2) AlignFighters(started);
  UpdateArrivingFighters();
  // Every fighter has moved: the two bodies keep apart before any attack is checked.
  SeparateFighters();
  // OnComponentStarted only raises the request; it is applied here, once the updates are over and
  // before the attacks are resolved.
  if (slowMotionRequest) SetSlowMotion(true, false);
  if (!playerLoadout->flagD) {
    ResolveAttacks();
    parts::SelectorPreTick(moveSelector.get());
    for (size_t i = 0; i < activeFighters.size(); ++i) {
      if (Fighter* f = activeFighters[i].get()) fighter_ops::UpdateControl(*f);
    }
  }
  CheckZones();
  parts::SelectorPostTick(moveSelector.get());
  parts::RulesAfterTick(rules.get());
  if (viewReady) StepViewOfTick();
  if (queueRequested) {
    // Cleared before the call, so a request raised while the next entry is being shown survives to
    // the following tick.
    queueRequested = false;
    ShowNextQueued();
  }
  RoundFlow();
  roundState.TickClock();
  if (auto p = presenter.lock()) p->TickTimer();
  FlushRemovedFighters();
  EndFighterTicks();
  StepSlowMotion();
}

void FightController::UpdateFighters(std::vector<Fighter*>& started) {
  // By index: a fighter spawned during an update goes to pendingFighters, not here. A fighter
  // that had a move request and whose align state is now the fight's goes to `started`.
  for (size_t i = 0; i < activeFighters.size(); ++i) {
    Fighter* f = activeFighters[i].get();
    if (f == nullptr) continue;
    // Asked before the update, because a request that the update uses up would no longer show
    // afterwards.
    bool hadRequest = fighter_ops::HasPendingMove(*f);
    fighter_ops::Update(*f);
    int32_t align = 0;
    if (hadRequest && fighter_ops::CurrentAlignState(*f, align) && align == fightState) {
      started.push_back(f);
    }
  }
}

void FightController::UpdateArrivingFighters() {
  // Fighters that spawn while these first updates run wait for the next tick in lateFighters_
  // instead of being dropped with the list.
  if (pendingFighters.empty()) return;
  std::vector<FighterPtr> arriving;
  arriving.swap(pendingFighters);
  flushingPending_ = true;
  for (const auto& f : arriving) {
    if (!f) continue;
    fighter_ops::Update(*f);
    // Added after its own update and after UpdateFighters has run, so an arriving fighter is
    // updated once on this tick.
    activeFighters.push_back(f);
  }
  flushingPending_ = false;
  pendingFighters.swap(lateFighters_);
  lateFighters_.clear();
}

void FightController::StepViewOfTick() {
  RecordFightEvent(1, 3);
  if (!view) return;
  view->StepCamera();
  view->StepCameraFollow();
  if (playerFighter) view->RefreshFighter(*playerFighter);
  if (opponentFighter) view->RefreshFighter(*opponentFighter);
  view->StepRig();
}

void FightController::StepSlowMotion() {
  if (slowMotion) {
    slowMotionTime += 0.016666668f;
    // Slow motion is timed in whole ticks, not in slowed time: a duration of 0.5 lasts about 30
    // ticks. The end is forced, so it comes even while slow motion is held.
    if (slowMotionTime >= FightHosts::Rules().GetSlowMotionDuration()) SetSlowMotion(false, true);
  } else {
    slowMotionTime = 0.0f;
  }
}

void FightController::ViewStep() {
  if (auto p = presenter.lock()) p->ViewTick();
  if (roundEndShown) FadeZone(2.0f);
  if (view) view->Step();
}

namespace {

// The lower bound is tested first, so crossed bounds still give a defined result: with min 100 and
// max 50, 80 gives 100 and 120 gives 50.
float ClampBounds(float x, float min, float max) {
  if (x < min) return min;
  if (x > max) return max;
  return x;
}

}  // namespace

// Outside kind 18, or without a view, each fighter gets a fixed pair of values, swapped by facing.
// Otherwise both values come from how far the scaled arena reaches beyond half the visible width,
// and the fixed pair serves as their lower bounds.
void FightController::PlaceFighters() {
  Fighter* fighters[2] = {playerFighter.get(), opponentFighter.get()};
  if (GetKind() != 18 || !view) {
    for (Fighter* f : fighters) {
      if (f == nullptr) continue;
      if (fighter_ops::GetFacing(*f) < 1) {
        fighter_ops::SetPosition(*f, 100.0f, 30.0f);
      } else {
        fighter_ops::SetPosition(*f, 30.0f, 100.0f);
      }
    }
    return;
  }
  const float k = 0.85f;
  float v = view->GetRigVisibleWidth();
  float x = view->GetRigOffsetX();
  float d = arena.right * view->GetRigScale();
  // With arena.right 500, rig scale 2.8, visible width 1000 and offset 0, d is 1400 and both l and
  // r are 595 - 425 = 170. An offset of 50 moves the share across: l becomes 120 and r 220.
  float l = -(x + (d * -0.5f) * k) - (v * k) * 0.5f;
  float r = (x + (d * 0.5f) * k) - (v * k) * 0.5f;
  float u = (v * k) + (v * k);
  for (Fighter* f : fighters) {
    if (f == nullptr) continue;
    bool back = fighter_ops::GetFacing(*f) < 1;
    float lo = back ? 100.0f : 30.0f;
    float hi = back ? 30.0f : 100.0f;
    fighter_ops::SetPosition(*f, std::floor(ClampBounds(l, lo, u)), std::floor(ClampBounds(r, hi, u)));
  }
}

// Takes the weighted centre of the given fighters and pushes them all by the same amount along x,
// which keeps the distances between them. Weights 1 and 3 at x 0 and 100 give a centre of 75; with
// the reference point at 0 each is pushed by -75.
void FightController::AlignFighters(const std::vector<Fighter*>& started) {
  float total = 0.0f;
  Point3 c(0.0f, 0.0f, 0.0f);
  for (Fighter* f : started) {
    float w = fighter_ops::GetTotalWeight(*f);
    // A weightless body has no centre to contribute (and would make the sum meaningless).
    if (!(w > 0.0f)) continue;
    c = c + fighter_ops::GetRootPosition(*f) * w;
    total += w;
  }
  if (!(total > 0.0f)) return;
  c = c * (1.0f / total);
  Point3 reference = view ? view->GetReferencePoint() : Point3{};
  Point3 d = reference - c;
  d.y = 0.0f;
  d.z = 0.0f;
  for (Fighter* f : started) fighter_ops::Push(*f, d, true);
}

void FightController::SeparateFighters() {
  Fighter* a = playerFighter.get();
  Fighter* b = opponentFighter.get();
  if (a == nullptr || b == nullptr || a == b) return;
  SeparationSpan sa, sb;
  if (!fighter_ops::GetRootSpan(*a, sa.x, sa.low, sa.high) || !fighter_ops::GetRootSpan(*b, sb.x, sb.low, sb.high)) {
    return;
  }
  // Two bodies on one spot: the player goes to the side it faces away from.
  const bool playerLeft = sa.x < sb.x || (sa.x == sb.x && fighter_ops::GetFacing(*a) > 0);
  Fighter* left = playerLeft ? a : b;
  Fighter* right = playerLeft ? b : a;
  // SeparateBodies takes the left body first, so the spans are ordered before the call and its
  // left and right shifts go back to the matching fighters.
  const SeparationShift shift = playerLeft ? SeparateBodies(sa, sb, kBodyWidth) : SeparateBodies(sb, sa, kBodyWidth);
  if (shift.left != 0.0f) fighter_ops::Slide(*left, Point3(shift.left, 0.0f, 0.0f));
  if (shift.right != 0.0f) fighter_ops::Slide(*right, Point3(shift.right, 0.0f, 0.0f));
}

void FightController::CheckZones() {
  if (!clampActive) return;
  if (playerFighter) CheckZone(*playerFighter);
  if (opponentFighter) CheckZone(*opponentFighter);
}

void FightController::FlushRemovedFighters() {
  std::vector<FighterPtr> doomed;
  // The list is swapped out first, so a removal queued while these are destroyed waits for the
  // next flush instead of disturbing the loop. The local list also keeps each fighter alive during
  // its removal.
  doomed.swap(removedFighters);
  for (const auto& f : doomed) RemoveFighter(f.get());
}

void FightController::EndFighterTicks() {
  for (size_t i = 0; i < activeFighters.size(); ++i) {
    if (Fighter* f = activeFighters[i].get()) fighter_ops::EndTick(*f);
  }
}

// An unforced switch-off while slow motion is held turns it straight back on with the slow
// divisor; a forced one ignores the hold. With a divisor of 4, the rules host gets 4 while slow
// and 1 once time is normal.
void FightController::SetSlowMotion(bool on, bool force) {
  if (slowMotion == on) return;
  slowMotion = on;
  FightRulesHost& rulesHost = FightHosts::Rules();
  // A divisor below 1 would stop or reverse time: slow motion never runs faster than normal.
  int32_t divisor = std::max(1, rulesHost.GetSlowMotionDivisor());
  int32_t d = 1;
  if (!force && slowMotionHeld) {
    slowMotion = true;
    d = divisor;
  } else if (on) {
    d = divisor;
  }
  rulesHost.SetTimeDivisor(d);
  for (const auto& f : activeFighters) {
    if (f) fighter_ops::ScaleTime(*f, !slowMotion, divisor);
  }
  if (slowMotion) slowMotionRequest = false;
}

void FightController::SetSlowMotionHeld(bool on) {
  if (slowMotionHeld == on) return;
  // Set before the switch: on release the hold must already be gone, or SetSlowMotion would keep
  // the slow motion on.
  slowMotionHeld = on;
  SetSlowMotion(on, false);
}

void FightController::ApplySlowMotionRequest() {
  if (slowMotionRequest) SetSlowMotion(true, false);
}

// Foresees a deciding hit: a component of code 4 whose computed damage reaches the other fighter's
// health, say 30 against 25, requests slow motion. It needs a running clock, a kind other than 0
// and a root that is still finisher-ready. That readiness is used up with the request, so later
// components do not ask again until it is restored.
void FightController::OnComponentStarted(Fighter& fighter, Fighter* other, const AttackInterval& component) {
  int kind = component.GetCode();
  if (kind == 7) SetFighterVisible(fighter, false);
  if (!roundState.clockRunning || GetKind() == 0 || slowMotion || slowMotionRequest) return;
  Fighter* root = fighter_ops::GetRoot(fighter);
  if (root == nullptr || !fighter_ops::IsFinisherReady(*root) || kind != 4) return;
  if (other == nullptr) {
    Log::Error("FightController: an attack started without an opponent");
    return;
  }
  float damage = 0.0f;
  if (!fighter_ops::ComputeComponentDamage(*other, component, damage)) return;
  if (damage >= fighter_ops::GetHealth(*other)) {
    fighter_ops::SetFinisherReady(*root, false);
    slowMotionRequest = true;
  }
}

// Undoes what the start did: code 7 makes the fighter visible again and code 4 ends slow motion,
// unforced, so a hold outlasts it.
void FightController::OnComponentEnded(Fighter& fighter, Fighter* other, const AttackInterval& component) {
  (void)other;
  int kind = component.GetCode();
  if (kind == 7) SetFighterVisible(fighter, true);
  if (kind == 4 && slowMotion) SetSlowMotion(false, false);
}

}  // namespace riposte
