// Round snapshots, round retry, rematch and restart.
#include <algorithm>

#include "base/switch_flags.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "foundation/log.h"

namespace riposte {
namespace {

RoundSnapshot Snapshot(const FighterLoadout& loadout, const Fighter* fighter) {
  RoundSnapshot s;
  s.health = loadout.GetHealth();
  s.roundWins = loadout.counter;
  if (fighter) {
    s.meter = fighter->GetMeter();
    s.meterCharges = fighter->GetMeterCharges();
    s.chargeCounter = fighter->GetChargeCounter();
    s.damageFactor = fighter->GetDamageFactor();
  }
  return s;
}

}  // namespace

bool FightController::ReportSwitch() { return SwitchFlags::FightReportSwitch(); }

void FightController::TakeSnapshots() {
  playerSnapshot = Snapshot(*playerLoadout, playerFighter.get());
  const LoadoutPtr& entry =
      opponentIndex >= 0 && opponentIndex < static_cast<int32_t>(opponents.size())
          ? opponents[static_cast<size_t>(opponentIndex)]
          : opponentLoadout;
  opponentSnapshot = Snapshot(entry ? *entry : *opponentLoadout, opponentFighter.get());
}

void FightController::RestoreFighter(Fighter& fighter, const RoundSnapshot& snapshot) {
  fighter.SetMeter(std::clamp(snapshot.meter, 0.0f, 1.0f));
  if (snapshot.meterCharges > 1) {
    Log::ErrorFormat("FightController: restoring {0} meter charges", snapshot.meterCharges);
  }
  fighter.SetMeterCharges(snapshot.meterCharges);
  fighter.SetChargeCounter(snapshot.chargeCounter);
  fighter.SetDamageFactor(snapshot.damageFactor);
}

// What every replay does once its fighters are back: the HUD hidden, the rules and the move
// selector on the new fighters, the presenter started again, the round set up. showViews also
// shows the fight view and the presenter, which a rematch after the fight's end needs.
void FightController::ResetForReplay(bool showViews) {
  if (view) {
    if (showViews) view->SetActive(true);
    view->SetHudVisible(false);
  }
  parts::RulesResetForRound(rules.get(), activeFighters);
  parts::SelectorSetFighters(moveSelector.get(), activeFighters);
  if (auto p = presenter.lock()) {
    if (showViews) p->SetVisible(true);
    p->ResetComponents();
    p->Initialize(nullptr, nullptr);
    p->SetFighterCount(static_cast<int>(activeFighters.size()));
  }
  SetFightState(kFightNotStarted);
  SetupRound();
}

void FightController::RetryRound() {
  if (IsKindZero()) return;
  // The round is played again: its number goes back.
  fightFinished = false;
  outroDone = false;
  ResetFightersForRound();
  roundState.roundNumber -= 1;
  // The opponent's fighter goes; a new one is made from the round's snapshot.
  if (opponentFighter) {
    FighterPtr gone = opponentFighter;
    opponentFighter.reset();
    RemoveFighter(gone.get());
  }
  opponentLoadout = opponents[static_cast<size_t>(opponentIndex)];
  opponentLoadout->homePoint = arena.opponentStart;
  opponentLoadout->SetHealth(opponentSnapshot.health);
  opponentLoadout->counter = opponentSnapshot.roundWins;
  opponentControl = opponentLoadout->controlProfile;
  if (!SwitchFlags::Get6()) opponentLoadout->autoControl = false;
  opponentFighter = CreateFighter(opponentLoadout);
  if (opponentFighter) RestoreFighter(*opponentFighter, opponentSnapshot);
  // The player's fighter made anew from its snapshot.
  RecreatePlayerFighter();
  playerLoadout->SetHealth(playerSnapshot.health);
  playerLoadout->counter = playerSnapshot.roundWins;
  if (playerFighter) RestoreFighter(*playerFighter, playerSnapshot);
  fightersRebuilt = true;
  BuildAllLinks();
  ResetForReplay(false);
  if (auto p = presenter.lock()) p->OnRoundEnd();
}

void FightController::Rematch() {
  if (IsKindZero()) return;
  // The fight from its first round, both sides' wins cleared.
  frameCount = 0;
  roundState.roundNumber = 0;
  playerSnapshot.roundWins = 0;
  opponentSnapshot.roundWins = 0;
  paused = false;
  fightFinished = false;
  outroDone = false;
  ResetFightersForRound();
  opponentLoadout = opponents[static_cast<size_t>(opponentIndex)];
  opponentLoadout->SetHealth(opponentSnapshot.health);
  opponentLoadout->counter = 0;
  opponentControl = opponentLoadout->controlProfile;
  if (!SwitchFlags::Get6()) opponentLoadout->autoControl = false;
  // Both fighters kept, set back to their snapshots.
  if (opponentFighter) {
    RestoreFighter(*opponentFighter, opponentSnapshot);
    fighter_ops::ResetMeter(*opponentFighter);
    opponentFighter->EndRound();
    fighter_ops::SetController(*opponentFighter, opponentControl);
    fighter_ops::SetFinisherReady(*opponentFighter, true);
  }
  playerLoadout->SetHealth(playerSnapshot.health);
  playerLoadout->counter = 0;
  if (playerFighter) {
    RestoreFighter(*playerFighter, playerSnapshot);
    fighter_ops::ResetMeter(*playerFighter);
    playerFighter->EndRound();
    fighter_ops::SetFinisherReady(*playerFighter, true);
  }
  ResetForReplay(true);
  Update();
}

void FightController::RestartFight() {
  if (IsKindZero()) return;
  // The fight from its start: the opponent's fighter goes.
  fightFinished = false;
  outroDone = false;
  ResetFightersForRound();
  roundState.roundNumber = 0;
  if (opponentFighter) {
    FighterPtr gone = opponentFighter;
    opponentFighter.reset();
    RemoveFighter(gone.get());
  }
  // Every opponent at full health, its round state cleared.
  for (const LoadoutPtr& loadout : opponents) {
    if (!loadout) continue;
    loadout->counter = 0;
    loadout->AddHealthClamped(1.0f);
    loadout->auxInt4 = 0;
    loadout->flagC = false;
    loadout->flagD = false;
    loadout->defeated = false;
    loadout->flagE = true;
    loadout->flagH = true;
    loadout->flagJ = false;
  }
  // The first opponent faces the player again.
  opponentIndex = 0;
  opponentLoadout = opponents.front();
  opponentLoadout->homePoint = arena.opponentStart;
  opponentControl = opponentLoadout->controlProfile;
  if (!SwitchFlags::Get6()) opponentLoadout->autoControl = false;
  opponentFighter = CreateFighter(opponentLoadout);
  RecreatePlayerFighter();
  playerLoadout->AddHealthClamped(1.0f);
  playerLoadout->counter = 0;
  fightersRebuilt = true;
  BuildAllLinks();
  ResetForReplay(false);
}

void FightController::RestartThroughRules() {
  if (IsKindZero()) return;
  RestartFight();
  FightHosts::Rules().StartFightAgain(*setup);
}

}  // namespace riposte
