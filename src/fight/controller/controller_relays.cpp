// The raid damage feed, the forced knock-out, and the view operations others reach through the
// controller.
#include <algorithm>
#include <cmath>

#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/internal/tracking/fight_event_tracker.h"
#include "fight/tracking/fight_statistics.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"

namespace riposte {

// Applies damage reported by name to the boss of a shared raid. It changes the opponent fighter
// and the boss health in the setup, queues a notice, and starts a knock-out when the boss has
// nothing left. A standalone raid takes no such damage.
void FightController::ApplyRaidDamage(const std::string& name, int32_t damage, int32_t bossHealthLeft) {
  if (!setup->IsRaidSetup() || setup->IsStandaloneRaid()) return;
  // Damage that comes in once the round is being decided is dropped, so it cannot knock the boss
  // out a second time or change a settled result.
  if (roundEndShown || fightFinished || roundResultPending) return;
  if (!opponentFighter || !opponentLoadout) return;
  float health = fighter_ops::GetHealth(*opponentFighter);
  if (health <= 0.0f) return;
  // The server's number: a negative damage would heal the boss.
  float amount = std::max(0.0f, static_cast<float>(damage));
  damageNotices.emplace_back(name, static_cast<int32_t>(amount));
  // The setup's boss health drops by no more than the opponent still had: health 300 and damage
  // 450 lower it by 300.
  setup->LowerBossHealth(std::min(health, amount));
  fighter_ops::SetHealth(*opponentFighter, health - amount);
  // Either number can end the fight: the reported boss health may reach 0 while the local fighter
  // still shows some, and the other way round.
  if (bossHealthLeft < 1 || fighter_ops::GetHealth(*opponentFighter) <= 0.0f) {
    // Before the fighting starts the knock-out is just noted as deferred; otherwise it is tried at
    // once, and knockOutFailed remembers that no fighter took it.
    if (fightState == kFightReady) {
      knockOutDeferred = true;
    } else {
      knockOutFailed = !ForceKnockOut(0, false);
    }
  }
  // While a notice is up the new one waits in the queue, and the running timer brings it out in
  // its turn.
  if (noticeSlotFree) ShowNextDamageNotice();
}

void FightController::ShowNextDamageNotice() {
  if (damageNotices.empty()) {
    noticeSlotFree = true;
    return;
  }
  auto [name, damage] = damageNotices.front();
  damageNotices.pop_front();
  noticeSlotFree = false;
  if (auto p = presenter.lock()) {
    std::string text = controller_names::kNoticeFormat;
    // The format must carry two "{}" markers, the first for the name and the second for the
    // damage.
    auto at = text.find("{}");
    text.replace(at, 2, name);
    at = text.find("{}");
    text.replace(at, 2, std::to_string(damage));
    p->ShowNotice(text);
  }
  if (auto runner = JobRunner::Instance()) {
    FightController* self = this;
    noticeJob_ = runner->CallLater(
        [self]() {
          // The controller may be gone when the timer fires.
          if (FightController::Current() == self) self->ShowNextDamageNotice();
        },
        0.6f);
  }
}

// Knocks out the player's fighters for side 1 and the others for any other side, by the first move
// of the knock-out group. Returns true when at least one fighter took it. With settle the win is
// also booked for the other side.
bool FightController::ForceKnockOut(int side, bool settle) {
  if (GetKind() == 0) return false;
  auto move = parts::FirstMoveOfGroup(controller_names::kKnockOutGroup);
  if (!move) return false;
  bool handled = false;
  // A copy is walked, so a change to activeFighters during the calls below cannot invalidate the
  // loop.
  std::vector<FighterPtr> fighters = activeFighters;
  for (const auto& f : fighters) {
    if (!f) continue;
    LoadoutPtr loadout = fighter_ops::GetLoadout(*f);
    if (!loadout) continue;
    if (loadout->isPlayer != (side == 1)) continue;
    Fighter* other = fighter_ops::GetOpponent(*f);
    // Passed over are fighters with no opponent, with flagD set, with no move playing, or in a
    // move that has an evade. If that leaves nobody, the result is false and nothing has been
    // changed.
    if (other == nullptr || loadout->flagD || !fighter_ops::IsPlayingMove(*f) ||
        fighter_ops::CurrentMoveHasEvade(*f)) {
      continue;
    }
    fighter_ops::ClearEventPayload(*f);
    loadout->defeated = true;
    fighter_ops::SetHealth(*f, 0.0f);
    fighter_ops::RequestReaction(*f, move, true);
    if (settle) {
      // The other side's counter jumps straight to the number of wins needed: with winsNeeded 2 it
      // goes from 0 to 2 at once.
      if (LoadoutPtr otherLoadout = fighter_ops::GetLoadout(*other)) otherLoadout->counter = roundState.winsNeeded;
    }
    handled = true;
  }
  if (settle && handled && side == 0 && setup->HasMoreThanOneRound()) {
    // Settling against the opponent side also moves on to the last opponent in the list: with
    // three opponents the index becomes 2.
    opponentIndex = static_cast<int32_t>(opponents.size()) - 1;
  }
  return handled;
}

// The width is kept even without a view, because PlaceZone works out the bounds from it. Call this
// before PlaceZone.
void FightController::ShowZone(const std::string& a, const std::string& b, float width) {
  clampActive = true;
  clampWidth = width;
  if (view) view->ShowZone(a, b, width);
}

void FightController::PlaceZone(uint8_t side, float x, float y, float alpha) {
  // The zone's x is from the arena's middle; the arena need not start at 0.
  const float middle = (arena.left + arena.right) * 0.5f;
  // With an arena from 100 to 900 the middle is 500, so x 50 and width 200 give bounds of 450 and
  // 650. The view gets the x as it was passed in, still measured from the middle.
  clampMinX = x - clampWidth / 2.0f + middle;
  clampMaxX = x + clampWidth / 2.0f + middle;
  clampSide = side;
  if (view) view->PlaceZone(x, y, alpha);
}

void FightController::HideZone() {
  clampActive = false;
  if (view) view->HideZone();
}

void FightController::FadeZone(float step) {
  if (viewReady && view) view->FadeZone(step);
}

void FightController::SetFighterVisible(Fighter& fighter, bool visible) {
  if (view) view->SetFighterVisible(fighter, visible);
}

void FightController::ShowNodeText(const Point3& at, const Point2& direction, const std::string& text,
                                   float a, float b) {
  if (view) view->ShowNodeText(at, direction, text, a, b);
}

// ---- HUD relays.

void FightController::RelayPanelSetup(int32_t a, int32_t b, float x, float y, float value) {
  if (auto p = presenter.lock()) p->SetupClockPanel(a, b, x, y, value);
}

void FightController::RelayPanelValue(int32_t a, int32_t b) {
  if (auto p = presenter.lock()) p->SetClockPanelValue(a, b);
}

void FightController::SetViewEffectValue(float value) {
  if (view) view->SetViewEffectValue(value);
}

void FightController::StartViewEffect(const std::shared_ptr<void>& effect) {
  if (view) view->StartViewEffect(effect);
}

void FightController::PlayViewEffect() {
  if (view) view->PlayViewEffect();
}

// Side 1 addresses panel 0, side 2 panel 1, and side 3 both, which is why the two tests are not
// exclusive. Other values change nothing and are logged, provided a presenter is there.
void FightController::SetPanelValueA(int32_t side, bool on) {
  auto p = presenter.lock();
  if (!p) return;
  if (side == 1 || side == 3) p->SetPanelValueA(0.0f, on ? 1.0f : 0.0f);
  if (side == 2 || side == 3) p->SetPanelValueA(1.0f, on ? 1.0f : 0.0f);
  if (side < 1 || side > 3) Log::ErrorFormat("FightController: no panel side {0}", side);
}

void FightController::SetPanelValueB(int32_t side, bool on) {
  auto p = presenter.lock();
  if (!p) return;
  if (side == 1 || side == 3) p->SetPanelValueB(0.0f, on ? 1.0f : 0.0f);
  if (side == 2 || side == 3) p->SetPanelValueB(1.0f, on ? 1.0f : 0.0f);
  if (side < 1 || side > 3) Log::ErrorFormat("FightController: no panel side {0}", side);
}

namespace {
// A side and control the fight has: anything else is dropped where it comes in, so it neither
// waits nor reaches a record.
bool TakesControl(int32_t player, int32_t code) {
  return (player == 0 || player == 1) && code >= 1 && code <= InputBuffer::kSlots;
}
}  // namespace

// The press is just queued here; TakePresses applies the queue in order of arrival.
void FightController::PressDirection(int32_t player, int32_t direction) {
  if (TakesControl(player, direction)) {
    waitingPresses_.push_back(ControlPress{ControlPress::Kind::Press, player, direction});
  }
}

void FightController::ReleaseDirection(int32_t player, int32_t direction) {
  if (TakesControl(player, direction)) {
    waitingPresses_.push_back(ControlPress{ControlPress::Kind::Release, player, direction});
  }
}

// The hook gets the queue before any press in it is applied. Presses added while the loop runs are
// handled in the same call, since the size is read again on each pass.
void FightController::TakePresses() {
  if (ControlHook* hook = ControlHook::Current()) hook->TakePresses(waitingPresses_);
  // By index: a press taken may bring another.
  for (size_t i = 0; i < waitingPresses_.size(); ++i) {
    // Copied, because a press added during ApplyPress can move the vector's storage and leave a
    // reference dangling.
    const ControlPress press = waitingPresses_[i];
    ApplyPress(press);
  }
  waitingPresses_.clear();
}

// Leave, pause and resume are dealt with first, as they need no fighter. Control presses then
// require a fighter whose loadout has inputControl on; for others they are dropped.
void FightController::ApplyPress(const ControlPress& press) {
  using Kind = ControlPress::Kind;
  if (press.kind == Kind::Leave) {
    if (!resultApplied) LeaveFight();
    return;
  }
  if (press.kind == Kind::Pause || press.kind == Kind::Resume) {
    if (press.kind == Kind::Pause) {
      Pause();
    } else {
      Resume(true);
    }
    return;
  }
  Fighter* f = GetInputFighter(press.player);
  if (f == nullptr || !f->GetLoadout() || !f->GetLoadout()->inputControl) return;
  // Press and release go through the same mirror, so they match: with the mirror on, pressing 2
  // holds 6 and releasing 2 lets go of 6.
  const int32_t d = MirrorDirection(press.code);
  if (press.kind == Kind::Release) {
    // Only the direction that is held gets cleared: with 3 held, releasing 5 leaves 3 in place.
    if (fighter_ops::GetHeldDirection(*f) == d) fighter_ops::SetHeldDirection(*f, -1);
    f->ReleaseControl(d);
  } else if (fightState == kFightFighting) {
    fighter_ops::PressDirection(*f, d);
  } else if (fightState == kFightReady && fighter_ops::GetHeldDirection(*f) == -1) {
    // Replayed when the fight starts.
    fighter_ops::SetHeldDirection(*f, d);
  }
}

void FightController::OnPausePanelButton(int32_t button) {
  switch (button) {
    case 0: Pause(); break;
    case 1:
      // The presenter asks first; its confirmation leaves through LeaveFight.
      if (auto p = presenter.lock()) p->ShowLeaveConfirmation(GetKind() == 18 ? 0 : -1);
      break;
    case 2: Resume(false); break;
    default: KnockOutFromPanel(button); break;
  }
}

// Works only while the fight is running. Button 3 knocks out the opponent side and button 5 the
// player's, both with the win settled; other buttons reaching this point do nothing.
void FightController::KnockOutFromPanel(int32_t button) {
  if (fightState != kFightFighting) return;
  if (button == 3) ForceKnockOut(0, true);
  if (button == 5) ForceKnockOut(1, true);
}

// Stops both the clock and the simulation, and OnCinematicEnded undoes both. Without a presenter
// the simulation still stops, so the two calls must come in pairs.
void FightController::OnCinematicStarted() {
  if (auto p = presenter.lock()) p->SetClockHold(true);
  simulationEnabled = false;
}

void FightController::OnCinematicEnded() {
  if (auto p = presenter.lock()) p->SetClockHold(false);
  simulationEnabled = true;
}

// Hands the opponent side to a person or back to automatic control, in kind 18 alone. The whole
// list of opponents is switched, so that one who comes in later is controlled the same way.
void FightController::SetSecondLocalPlayer(bool present) {
  if (GetKind() != 18 || present == opponentLoadout->inputControl) return;
  opponentLoadout->autoControl = !present;
  opponentLoadout->inputControl = present;
  for (const auto& loadout : opponents) {
    if (!loadout) continue;
    loadout->autoControl = !present;
    loadout->inputControl = present;
  }
}

void FightController::OnSidePanelEvent(int32_t index, const std::string& text, float position,
                                       bool flag, int32_t side) {
  (void)text, (void)position, (void)flag;
  if (side != 0 && side != 1) {
    Log::ErrorFormat("FightController: a side panel event of side {0}", side);
    return;
  }
  Fighter* f = side == 0 ? playerFighter.get() : opponentFighter.get();
  // A repeat of the index the fighter already has is dropped, so it is not counted, fired or
  // recorded twice.
  if (f == nullptr || index == fighter_ops::GetPanelIndex(*f)) return;
  if (side == 0 && statistics) statistics->CountPanelIndex(index);
  // The rules fire while meterLevel still holds its old value.
  if (rules) rules->Fire(f->AsSubject(), RuleEventKind::SidePanel, false);
  f->meterLevel = index;
  // The record numbers the sides from 1, so side 0 is written as 1 and side 1 as 2.
  RecordFightEvent(8, side == 0 ? 1 : 2);
}

// The listener may outlive the controller. It checks the weak token before it touches this, and
// LetGoOfCurrent turns it into a no-op by resetting the token.
SidePanelListener FightController::SidePanelRelay() {
  std::weak_ptr<int> alive = relayToken_;
  return [this, alive](const SidePanelEvent& e) {
    if (alive.expired()) return;
    OnSidePanelEvent(e.index, e.text, e.position, e.flag, e.side);
  };
}

void FightController::ScaleFighterTime(bool restore) {
  const int32_t d = FightHosts::Rules().GetSlowMotionDivisor();
  for (const auto& f : activeFighters) {
    if (f) fighter_ops::ScaleTime(*f, restore, d);
  }
}

void FightController::ResetAllMeters() {
  for (const auto& f : activeFighters) {
    if (f) fighter_ops::ResetMeter(*f);
  }
}

void FightController::ClearRoundDisplay() {
  if (tracker) {
    tracker->enabled = false;
    tracker->EndRound();
  }
  HideZone();
  SetViewEffectValue(0.0f);
}

}  // namespace riposte
