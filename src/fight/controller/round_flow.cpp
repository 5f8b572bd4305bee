// Rounds and matches: set-up, banners, the fight state, the round end and what follows it.
#include <algorithm>

#include "base/switch_flags.h"
#include "core/system/channel_log.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "foundation/log.h"

namespace riposte {

// Prepares the round's settings and shows the intro. The round itself starts in StartNextRound,
// once the presenter reports banner 1 as finished.
void FightController::SetupRound() {
  if (LeaveIfArenaMissing()) return;
  roundState.clockRunning = false;
  roundState.winsNeeded = setup->GetWinsNeeded();
  roundState.roundSeconds = setup->GetRoundSeconds();
  roundState.ResetClock();
  RoundIntro intro;
  FillRoundIntro(*setup, *playerLoadout, *opponentLoadout, opponents, opponentIndex, intro);
  if (auto p = presenter.lock()) {
    // This must come before ShowIntro: the headless presenter ends the intro inside that call, so
    // StartNextRound runs at once and its banner resets a clock that reads the round state stored
    // here.
    p->SetupRound(roundState, *playerLoadout, *opponentLoadout, intro.sidePanelFlag);
    p->ShowIntro(*playerLoadout, intro.opponents, intro.position, intro.stageList, intro.introFlagB,
                 intro.introFlagA, intro.specialEntry);
    if (p->DrawsSidePanels()) {
      if (!p->HasSidePanel(0)) Log::Error("FightController: the player side panel is missing");
      if (!p->HasSidePanel(1)) Log::Error("FightController: the opponent side panel is missing");
    }
    if (p->HasSidePanel(0) || p->HasSidePanel(1)) p->ListenToSidePanels(SidePanelRelay());
  }
}

void FightController::FillRoundIntro(FightSetup& setup, FighterLoadout& player, FighterLoadout& opponent,
                                     const std::vector<LoadoutPtr>& opponentList, int32_t index,
                                     RoundIntro& intro) {
  intro = RoundIntro{};
  bool fresh = true;
  // With several rounds the intro counts as fresh only while neither side has a win; at 1 to 0 it
  // no longer does. A single-round setup is always fresh.
  if (setup.HasMoreThanOneRound()) fresh = player.counter == 0 && opponent.counter == 0;
  intro.introFlagB = fresh;
  intro.introFlagA = fresh;
  int t = setup.entryType;
  // A negative entry type keeps the two intro flags set above and leaves the other fields at their
  // defaults.
  if (t < 0) return;
  // These types list the loadouts of the stages, leaving out null ones, and take the position from
  // the stage index. The others list the opponents of this fight.
  if (t == 2 || t == 11 || t == 22) {
    for (int stage = 0; stage < setup.entryStageCount; ++stage) {
      if (auto loadout = FightHosts::Rules().GetStageLoadout(stage)) intro.opponents.push_back(loadout);
    }
    intro.position = setup.stageIndex;
    intro.stageList = true;
  } else {
    intro.opponents = opponentList;
    intro.position = index;
  }
  // These two types override the fresh result, so it has to be worked out first.
  if (t == 5 || t == 21) {
    intro.introFlagA = false;
    intro.introFlagB = false;
  }
  intro.sidePanelFlag = t != 21;
  intro.specialEntry = t == 18;
}

// Each finished banner moves the round one step on: the intro starts the next round, a round
// banner makes the fighters ready and the start banner opens the fight. Other kinds change
// nothing.
void FightController::OnBannerFinished(int kind) {
  auto p = presenter.lock();
  if (!p) return;
  switch (kind) {
    case 1:
      StartNextRound();
      break;
    case 2:
    case 3:
      BeginRoundIntro();
      if (GetKind() == 21 && !setup->GetRaidText().empty()) {
        if (auto again = presenter.lock()) again->ShowRaidText();
      }
      break;
    case 5:
      StartFighting();
      break;
    default:
      break;
  }
}

void FightController::StartNextRound() {
  FightStateHost& state = GetStateHost();
  state.TraceRound(setup->keyText, roundState.roundNumber + 1);
  if (ChannelFightReport* report = ChannelLog::DebugFightReport()) report->OnNextRound();
  if (auto p = presenter.lock()) p->ResetMessages();
  // The sides as the round starts, for a retry of it.
  TakeSnapshots();
  // Nothing of the last round sounds or shows on.
  state.StopAllSounds();
  if (view) {
    view->ResetEffectLayers();
    view->ResetRoundDecorations();
  }
  HideZone();
  ClearRoundFlags();
  // The number goes up before the banner, ResetRound and BeginFightersRound, which all read it.
  // The trace above runs earlier and therefore adds the 1 itself.
  roundState.roundNumber += 1;
  roundState.ResetClock();
  ShowRoundStartBanner();
  ResetRound();
  // Loading is needed only after fighters were made anew, as when NextMatch brings in another
  // opponent.
  if (fightersRebuilt) {
    if (GetKind() == 5 && diagnosticSwitch) {
      LogFighterItems();
    } else {
      PreloadFighterModels();
    }
    fightersRebuilt = false;
  }
  // This follows ResetRound so that the health snapshot is taken after the loadout records were
  // refreshed.
  BeginFightersRound();
  parts::RulesResetRound(rules.get());
  SetSlowMotion(false, false);
  fightersRebuilt = false;
}

// Forgets how the last round ended. A result provider left in place would make RoundFlow end the
// new round as soon as its clock runs.
void FightController::ClearRoundFlags() {
  outroDone = false;
  firstHitLanded = false;
  roundEndShown = false;
  mirrorInput = false;
  roundEndReason = 0;
  resultProvider = nullptr;
  playerKnockedDown = false;
}

void FightController::ShowRoundStartBanner() {
  auto p = presenter.lock();
  if (!p) return;
  p->ClearBanner();
  if (GetKind() == 21) {
    p->ShowRaidRoundBanner();
  } else {
    p->ShowRoundBanner(roundState.roundNumber);
  }
}

void FightController::BeginFightersRound() {
  // Counts the round once if either side enters it at 0 health or below, even when both do.
  if (playerLoadout->GetHealth() <= 0.0f || opponentLoadout->GetHealth() <= 0.0f) ++tally.roundsStartedWithoutHealth;
  playerLoadout->SnapshotHealth();
  for (const auto& f : activeFighters) {
    if (!f) continue;
    fighter_ops::BeginRound(*f, roundState.roundNumber);
    if (LoadoutPtr loadout = fighter_ops::GetLoadout(*f)) loadout->EnableEffects();
  }
}

void FightController::ResetRound() {
  // Each side's control: the opponent's, and the player's when the AI plays it.
  if (opponentFighter) fighter_ops::SetController(*opponentFighter, opponentControl);
  // The player's fighter gets an automatic controller only when its loadout asks for one: the
  // loadout's own profile if it has one, otherwise the default profile by name.
  if (playerLoadout->autoControl && playerFighter) {
    if (playerLoadout->controlProfile) {
      fighter_ops::SetController(*playerFighter, playerLoadout->controlProfile);
      Log::DebugFormat("FightController: the player side is controlled by {0}", playerLoadout->controlProfileName);
    } else {
      fighter_ops::SetControllerByName(*playerFighter, controller_names::kAutoControlProfile);
      Log::DebugFormat("FightController: the player side is controlled by {0}",
                       controller_names::kAutoControlProfile);
    }
  }
  // The first round skips this step; from round 2 on the tracker is told the number and the
  // current stage is refreshed.
  if (roundState.roundNumber > 1) {
    parts::TrackerStartRound(tracker.get(), roundState.roundNumber);
    setup->RefreshCurrentStage();
  }
  ClearRoundValues();
  for (ModifierEventRecord& record : modifierEvents) record.Reset();
  RefreshPlayerRecords();
  RefreshOpponentRecords();
  opponentLoadout->RefreshStats();
  parts::TrackerApplyRoundStart(tracker.get(), *this);
  GetStateHost().ResetHudIndicators();
  RegisterRules();
}

// In the ready state the fighters play their entry moves, and OnFighterMoveEvent waits for both to
// be done before it asks for the start banner.
void FightController::BeginRoundIntro() {
  if (view) view->SetHudVisible(true);
  SetFightState(kFightReady);
}

void FightController::StartFighting() {
  SetFightState(kFightFighting);
  if (ChannelFightReport* report = ChannelLog::DebugFightReport()) report->OnFightStarted();
  pauseAllowed = true;
  // RoundFlow looks for a round end only while this is set, so neither a defeat nor the time limit
  // counts before this point.
  roundState.clockRunning = true;
  if (auto p = presenter.lock()) p->StartClock();
  SetControlsEnabled(true);
  parts::TrackerSetRoundFlag(tracker.get(), true);
  // Directions held before the start are pressed again only now, after the controls were enabled.
  ReplayHeldDirections();
  // A knock-out put off until the fight runs is carried out here, and knockOutFailed keeps whether
  // it could not be done. Clearing the flag makes it a single attempt.
  if (knockOutDeferred) {
    knockOutFailed = !ForceKnockOut(0, false);
    knockOutDeferred = false;
  }
  if (playerFighter) fighter_ops::SendIndicator(*playerFighter, 14, playerLoadout->bannerValue);
  if (opponentFighter) fighter_ops::SendIndicator(*opponentFighter, 14, opponentLoadout->bannerValue);
}

void FightController::SetFightState(int32_t state) {
  if (state == kFightRoundOver) GetStateHost().SetFightingFlag(false);
  if (state == kFightFighting) GetStateHost().SetFightingFlag(true);
  fightState = state;
  // The loop runs over a copy, so a rule or selector that adds or removes fighters cannot
  // invalidate it, and the copied pointers keep each fighter alive until its turn is over.
  std::vector<FighterPtr> fighters = activeFighters;
  for (const auto& f : fighters) {
    if (!f) continue;
    fighter_ops::SetEventPayload(*f, state);
    fighter_ops::SetFightState(*f, state);
    parts::RulesFire(rules.get(), *f, 1, 0);
    // Payload and state are written again because the rules ran in between and may have changed
    // them; the selector then sees this state.
    fighter_ops::SetEventPayload(*f, state);
    fighter_ops::SetFightState(*f, state);
    parts::SelectorFightEvent(moveSelector.get(), 1, *f);
  }
}

// Fires the move rules, then checks whether both sides have finished their sequences. That moves a
// ready round on to the fight and a decided round on to the end of its outro; in any other state
// nothing follows.
void FightController::OnFighterMoveEvent(Fighter& fighter, const MoveData* move) {
  parts::RulesSetContextMove(rules.get(), move);
  parts::RulesFire(rules.get(), fighter, 10, 1);
  Fighter* other = fighter_ops::GetOpponent(fighter);
  // Without an opponent the rules have still fired, but the round is not moved on.
  if (other == nullptr) return;
  if (!fighter_ops::IsSequenceDone(fighter) || !fighter_ops::IsSequenceDone(*other)) return;
  if (fightState == kFightReady) {
    // The flags are cleared before the state changes, so the end of the entry moves is not taken
    // for the end of the outro later.
    for (const auto& f : activeFighters) {
      if (f) fighter_ops::ClearSequenceDone(*f);
    }
    // Kind 0 starts fighting without a banner, so StartFighting is not run from here and the round
    // clock is not started.
    if (GetKind() == 0) {
      SetFightState(kFightFighting);
    } else if (auto p = presenter.lock()) {
      p->ShowStartBanner();
    }
  } else if (fightState == kFightRoundOver) {
    for (const auto& f : activeFighters) {
      if (f) fighter_ops::ClearSequenceDone(*f);
    }
    OnOutroFinished();
  }
}

// The round-decided flag is set when a round ends and cleared when the fighters are reset for
// the next one, so it marks exactly the stretch in which the outro may finish the round.
bool FightController::RoundAwaitsOutro() const {
  return fightState == kFightRoundOver && !roundResultPending && playerLoadout && playerLoadout->flagD;
}

// Handles one stage per call, the latest first: a recorded result, a finished fight, a finished
// outro, then the running round. A round end therefore takes several calls: EndRound, later
// FinishRound once the outro is done, and on a further call the choice between another round,
// another opponent and the end of the fight.
void FightController::RoundFlow() {
  if (roundResultPending) {
    // Without a winner the wins count as 0. With two wins needed, a counter of 1 goes on and 2
    // ends the match.
    int32_t wins = roundResult.winner ? roundResult.winner->counter : 0;
    bool matchOver = wins >= roundState.winsNeeded;
    // Kind 21 ends here at once, without waiting for the item queue as the cases below do.
    if (GetKind() == 21 && matchOver) {
      roundResultPending = false;
      fightersSettled = false;
      EndFight(roundResult.winner, roundResult.loser);
      return;
    }
    // The pending flag stays set while items wait or show, so this branch is entered again on the
    // next call.
    if (queueWaiting || queueShowing) return;
    roundResultPending = false;
    bool winnerIsPlayer = roundResult.winner && roundResult.winner->isPlayer;
    // A lost match leaves no further opponent. After a win with three opponents, index 1 still has
    // one to come (1 is below 2), while index 2 is the last.
    bool noFurtherOpponent =
        !winnerIsPlayer || opponentIndex >= static_cast<int32_t>(opponents.size()) - 1;
    bool team = setup->HasMoreThanOneRound();
    fightersSettled = false;
    // A new match follows when a won match has another opponent left, or when an undecided fight
    // has more than one round in its setup. Otherwise a decided match ends the fight, and an
    // undecided one plays its next round with the same fighters.
    if ((matchOver && !noFurtherOpponent) || (!matchOver && team)) {
      if (view) view->SetHudVisible(false);
      ReturnFightersHome();
      if (team) {
        // A team match replays the same opponent after a lost round, and never runs past the
        // last opponent.
        bool next = winnerIsPlayer && opponentIndex < static_cast<int32_t>(opponents.size()) - 1;
        NextMatch(next);
        if (auto p = presenter.lock()) p->OnRoundEnd();
      } else {
        NextMatch(true);
        playerLoadout->counter = 0;
      }
    } else if (matchOver) {
      EndFight(roundResult.winner, roundResult.loser);
    } else {
      if (view) view->SetHudVisible(false);
      ReturnFightersHome();
      ResetFightersForRound();
      StartNextRound();
    }
    return;
  }
  if (fightFinished) {
    if (GetKind() == 21) {
      FinishRaidFight();
    } else if (!queueWaiting && !queueShowing) {
      FinishFight();
    }
    GetStateHost().MarkProgressSyncPending();
    return;
  }
  if (outroDone) {
    FinishRound();
    return;
  }
  // The clock flag is cleared when a round ends, so the calls made during the outro stop here and
  // do not end it a second time.
  if (GetKind() == 0 || !roundState.clockRunning) return;
  const bool timeOver = roundState.IsTimeOver();
  // Any one of four things ends the round: either side defeated, a result provider set, or the
  // time used up.
  if (!playerLoadout->defeated && !opponentLoadout->defeated && !resultProvider && !timeOver) return;
  if (slowMotion) SetSlowMotion(false, false);
  SetControlsEnabled(false);
  roundState.clockRunning = false;
  // A time-out replaces a reason set earlier by SetResultProvider. Kind 18 gets 6, which EndRound
  // settles by health; other kinds get 3, which goes to the opponent unless the provider names the
  // player.
  if (timeOver) {
    if (GetKind() == 18) {
      roundEndReason = 6;
      HandToTracker(13, 3);
    } else {
      roundEndReason = 3;
      HandToTracker(9, 3);
    }
  }
  EndRound(GetRoundWinner(true), GetRoundWinner(false), roundEndReason);
}

namespace {

// Returns 1 for the player, 2 for the opponent and 0 for no decision from a null or unsuited
// provider. A RoundDecider is asked first, so its answer stands even if the object is also
// side-bound.
int DecidedSide(const FightModifierPtr& provider) {
  if (auto decider = std::dynamic_pointer_cast<RoundDecider>(provider)) return decider->GetDecidedSide();
  // Otherwise a side-bound entry's own answer (the hit-count condition names the side that leads).
  if (auto sided = std::dynamic_pointer_cast<SidedFightModifier>(provider)) return sided->GetWinnerSide();
  return 0;
}

}  // namespace

LoadoutPtr FightController::GetRoundWinner(bool winner) const {
  // Reason 5 ignores the provider and goes by health, as does a provider that names no side.
  if (roundEndReason != 5 && resultProvider) {
    int side = DecidedSide(resultProvider);
    if (side == 1) return winner ? playerLoadout : opponentLoadout;
    if (side == 2) return winner ? opponentLoadout : playerLoadout;
  }
  float p = playerLoadout->GetHealth();
  float o = opponentLoadout->GetHealth();
  // A tie goes to the opponent: at 40 against 40 the test p > o fails, so the opponent is the
  // winner and the player the loser.
  if (winner) return p > o ? playerLoadout : opponentLoadout;
  return p > o ? opponentLoadout : playerLoadout;
}

void FightController::EndRound(LoadoutPtr winner, LoadoutPtr loser, int32_t reason) {
  parts::TrackerSetRoundFlag(tracker.get(), false);
  parts::TrackerEndRound(tracker.get());
  bool draw = false;
  // For these reasons the winner and loser passed in are replaced. The player wins only if the
  // provider names side 1, so a time-out with reason 3 and no provider is lost even at 80 health
  // against 10.
  if (reason == 2 || reason == 3 || reason == 4) {
    if (resultProvider && DecidedSide(resultProvider) == 1) {
      winner = playerLoadout;
      loser = opponentLoadout;
    } else {
      winner = opponentLoadout;
      loser = playerLoadout;
      noRoundLost = false;
    }
  } else if (reason == 6) {
    float p = playerLoadout->GetHealth();
    float o = opponentLoadout->GetHealth();
    if (p > o) {
      winner = playerLoadout;
      loser = opponentLoadout;
    } else if (p < o) {
      winner = opponentLoadout;
      loser = playerLoadout;
    } else {
      draw = true;
    }
  }
  // A draw adds no win to either counter but sets flagC on both sides. FinishRound looks at the
  // player's flagC first and so records a draw as a player win.
  if (!draw) {
    winner->counter += 1;
    winner->flagC = true;
    loser->flagC = false;
  } else {
    playerLoadout->flagC = true;
    opponentLoadout->flagC = true;
  }
  for (const LoadoutPtr& l : {playerLoadout, opponentLoadout}) {
    l->flagD = true;
    l->auxInt4 = reason;
  }
  ++tally.roundsEnded;
  // A defeat is tallied as a knock-out only under reason 0, so a round ended by a provider or by
  // time is not counted here.
  if (reason == 0 && (playerLoadout->defeated || opponentLoadout->defeated)) ++tally.knockOuts;
  if (reason == 3 || reason == 6) ++tally.timeOuts;
  if (auto p = presenter.lock()) p->OnRoundEnd();
  slowMotionHeld = false;
  SetSlowMotion(false, false);
  if (playerFighter) fighter_ops::EndRound(*playerFighter);
  if (opponentFighter) fighter_ops::EndRound(*opponentFighter);
  // The state changes last, when flagD is already set on both sides; RoundAwaitsOutro needs the
  // two together.
  SetFightState(kFightRoundOver);
}

void FightController::FinishRound() {
  if (playerFighter) fighter_ops::RaiseModelResult(*playerFighter, GetSidePanelValue(0));
  if (opponentFighter) fighter_ops::RaiseModelResult(*opponentFighter, GetSidePanelValue(1));
  const int32_t secondsLeft = GetSecondsLeft();
  SideStatisticsPtr side0, side1;
  if (auto p = presenter.lock()) {
    side0 = p->GetSideRecord(0);
    side1 = p->GetSideRecord(1);
  }
  FightHosts::Rules().RecordRound(roundState.roundNumber, playerFighter.get(), opponentFighter.get(),
                                  secondsLeft, setup->GetRoundSeconds(), side0, side1);
  LoadoutPtr winner, loser;
  int32_t outcome = 0;
  if (playerLoadout->flagC) {
    winner = playerLoadout;
    loser = opponentLoadout;
    outcome = 1;
    if (winner->flagE && playerFighter) fighter_ops::CountFlaggedWin(*playerFighter);
  } else {
    noRoundLost = false;
    winner = opponentLoadout;
    loser = playerLoadout;
    if (opponentLoadout->flagE && opponentFighter) fighter_ops::CountFlaggedWin(*opponentFighter);
    // The outcome is 1 for a win, 0 for a loss and 3 for a kind 21 round lost with no time left.
    if (secondsLeft <= 0 && GetKind() == 21) outcome = 3;
  }
  roundResult.outcome = outcome;
  RecordRoundStatistics(winner);
  pauseAllowed = false;
  // RoundFlow acts on the stored result at its next call, not within this one.
  roundResultPending = true;
  roundResult.winner = winner;
  roundResult.loser = loser;
}

void FightController::RecordRoundStatistics(const LoadoutPtr& winner) {
  if (winner && winner->isPlayer) {
    // The time recorded is what has been used up: a round of 99 seconds with 42 left counts as 57.
    parts::StatsRecordRoundWin(statistics.get(), setup->GetRoundSeconds() - GetSecondsLeft(),
                               winner->GetHealth(), winner->flagE, playerKnockedDown);
  }
  parts::StatsEndRound(statistics.get());
}

void FightController::NextMatch(bool nextOpponent) {
  ResetFightersForRound();
  // What carries over is saved while the old fighter still exists and is given to its successor
  // after the links are built.
  SaveCarryOver(opponentFighter.get());
  // Without a next opponent the present fighter stays and only the round's records are reset.
  if (nextOpponent && opponentIndex + 1 < static_cast<int32_t>(opponents.size())) {
    // The wins belong to the opponent's side, so the new loadout takes over the count of the one
    // it replaces.
    int32_t keep = opponentLoadout->counter;
    if (opponentFighter) {
      fighter_ops::SetController(*opponentFighter, opponentControl);
      // The local pointer keeps the old fighter alive while RemoveFighter works, since the member
      // is emptied first.
      FighterPtr gone = opponentFighter;
      opponentFighter.reset();
      RemoveFighter(gone.get());
    }
    opponentIndex += 1;
    opponentLoadout = opponents[static_cast<size_t>(opponentIndex)];
    opponentLoadout->homePoint = arena.opponentStart;
    opponentLoadout->counter = keep;
    // ResetRound hands this profile to the opponent's fighter, so it has to change along with the
    // loadout.
    opponentControl = opponentLoadout->controlProfile;
    if (!SwitchFlags::Get6()) opponentLoadout->autoControl = false;
    parts::TrackerApplyLoadout(tracker.get(), *opponentLoadout, false);
    opponentFighter = CreateFighter(opponentLoadout);
    fightersRebuilt = true;
    BuildAllLinks();
    RestoreCarryOver(opponentFighter.get());
  }
  opponentLoadout->SaveSlots(opponentSlots);
  // The rules and the selector are given the list again because a replaced opponent has changed
  // it.
  parts::RulesResetForRound(rules.get(), activeFighters);
  parts::SelectorSetFighters(moveSelector.get(), activeFighters);
  fightFinished = false;
  outroDone = false;
  if (auto p = presenter.lock()) {
    // The side records are fetched before the components are reset and passed back in, so the
    // statistics carry on into the new match.
    SideStatisticsPtr record0 = p->GetSideRecord(0);
    SideStatisticsPtr record1 = p->GetSideRecord(1);
    p->ResetComponents();
    p->Initialize(record0, record1);
    p->SetFighterCount(static_cast<int>(activeFighters.size()));
  }
  SetFightState(kFightNotStarted);
  // This comes last because the intro may end at once and start the next round within the call.
  SetupRound();
}

void FightController::SetResultProvider(FightModifierPtr item) {
  resultProvider = std::move(item);
  if (!resultProvider) return;
  int k = resultProvider->GetKind();
  // The kind of the provider picks the reason. Under 2 and 4 EndRound asks which side it names,
  // while 5 leaves the decision to health. A null provider or an unlisted kind leaves the earlier
  // reason unchanged.
  switch (k) {
    case 7: case 8: case 13: case 17: case 18: case 26: case 27: case 28:
      roundEndReason = 2;
      break;
    case 9: case 14:
      roundEndReason = 5;
      break;
    case 5:
      roundEndReason = 4;
      break;
    default:
      break;
  }
}

void FightController::SetControlsEnabled(bool on) {
  for (const auto& f : activeFighters) {
    if (f) fighter_ops::SetControlsEnabled(*f, on);
  }
}

void FightController::ReplayHeldDirections() {
  for (const auto& f : activeFighters) {
    if (!f) continue;
    int32_t held = fighter_ops::GetHeldDirection(*f);
    // A value of -1 means no direction is held. It is written back after the press, so each held
    // direction is replayed once.
    if (held == -1) continue;
    fighter_ops::PressDirection(*f, held);
    fighter_ops::SetHeldDirection(*f, -1);
  }
}

int32_t FightController::GetSidePanelValue(int side) const {
  auto p = presenter.lock();
  // Without a presenter, or with one that has no timer, the value is 3 for either side.
  if (!p || !p->HasTimer()) return 3;
  return p->GetSidePanelValue(side);
}

}  // namespace riposte
