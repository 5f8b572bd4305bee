// The end of a fight and what it hands to the game rules.
#include <algorithm>

#include "data/fight_results_log.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/tracking/fight_statistics.h"
#include "foundation/log.h"

namespace riposte {

namespace {
// The outcome of a fight the player left.
constexpr int32_t kOutcomeAbandoned = -1;
}  // namespace

void FightController::RecordFightEvent(int32_t type, int32_t side) { HandToTracker(type, side); }

void FightController::HandToTracker(int32_t type, int32_t side) {
  FillResult(type);
  eventSnapshot.Take(playerFighter.get(), opponentFighter.get());
  parts::TrackerOnEvent(tracker.get(), type, side, result);
}

void FightController::FillResult(int32_t type) {
  result.player.eventType = type;
  result.opponent.eventType = type;
  result.player.move = playerFighter ? fighter_ops::GetCurrentMove(*playerFighter) : nullptr;
  result.opponent.move = opponentFighter ? fighter_ops::GetCurrentMove(*opponentFighter) : nullptr;
  result.player.stateIndex = playerFighter ? fighter_ops::GetPanelIndex(*playerFighter) : 0;
  result.opponent.stateIndex = opponentFighter ? fighter_ops::GetPanelIndex(*opponentFighter) : 0;
  bool playerItem = playerFighter && fighter_ops::HasActiveItem(*playerFighter);
  bool opponentItem = opponentFighter && fighter_ops::HasActiveItem(*opponentFighter);
  result.player.ownItemActive = playerItem;
  result.player.otherItemActive = opponentItem;
  result.opponent.ownItemActive = opponentItem;
  result.opponent.otherItemActive = playerItem;
  bool playerStaggered = playerFighter && fighter_ops::IsStaggered(*playerFighter);
  bool opponentStaggered = opponentFighter && fighter_ops::IsStaggered(*opponentFighter);
  result.player.ownStaggered = playerStaggered;
  result.player.otherStaggered = opponentStaggered;
  result.opponent.ownStaggered = opponentStaggered;
  result.opponent.otherStaggered = playerStaggered;
  result.timeDivisor = FightHosts::Rules().GetTimeDivisor();
}

void FightController::ClearRoundValues() {
  result.player.Clear();
  result.opponent.Clear();
}

void FightController::EndFight(LoadoutPtr winner, LoadoutPtr loser) {
  (void)loser;
  ShowEndOnSidePanels(true);
  // No round follows: the fighters keep the health they ended with (the result reads it).
  fightersSettled = true;
  if (GetKind() != 21) ResetFightersForRound();
  fightFinished = true;
  if (GetKind() == 21) {
    FightStateHost& state = GetStateHost();
    if (!state.IsOnlineOrConnecting()) state.StartOnline();
  }
  setup->reachedOpponentIndex = opponentIndex;
  RecordFightStatistics(winner);
  if (!postFightQueue.empty() || queueShowing) queueWaiting = true;
}

void FightController::RecordFightStatistics(const LoadoutPtr& winner) {
  int32_t k = GetKind();
  bool won = winner && winner->isPlayer;
  FightStatistics* stats = statistics.get();
  if (stats == nullptr) return;
  if (setup->entryType >= 0) {
    bool last = setup->entryStageCount == setup->stageIndex + 1;
    if (won) {
      if (k == 1 && last) stats->CountLadderCompleted();
      if (k == 2 || k == 11 || k == 22) {
        if (!last) stats->CountStageWin();
        if (last) {
          stats->CountFinalStageWin();
          if (noRoundLost) stats->CountFlawlessFinal();
        }
      }
      if ((k == 3 || k == 18) && last) stats->CountModeWinA();
      if (k == 9 && last) stats->CountModeWinB();
    }
  }
  if (won) {
    stats->CountSetupWonByKey(setup->keyText);
    stats->CountSetupWonByPredicates(setup->keyText);
    stats->CountFightWon();
  } else {
    stats->CountFightLost();
  }
  CheckLevelMilestone(won);
  if (k == 5 || k == 21) stats->CountOpponentsBeaten((won ? 1 : 0) + opponentIndex);
  stats->EndFight(roundState.winsNeeded, false);
}

void FightController::ShowEndOnSidePanels(bool on) {
  auto p = presenter.lock();
  if (!p || !p->HasTimer()) return;
  for (int side = 0; side < 2; ++side) {
    if (p->HasSidePanel(side)) p->ShowEndOnSidePanel(side, on);
  }
}

namespace {

// A side by its fighter's definition; the profile's own fighter has none and is named by its side.
std::string SideName(const FighterLoadout& side) {
  if (!side.definitionId.empty()) return side.definitionId;
  return side.isPlayer ? "player" : "opponent";
}

// The developer's results log counts wins and losses: a draw is neither.
void LogFightResult(const FightController& c) {
  if (!FightResultsLog::Enabled()) return;
  const RoundResult& r = c.GetRoundResult();
  if (!r.winner || !r.loser) return;
  FightResultsLog::OnFightFinished(SideName(*r.winner), SideName(*r.loser));
}

FightResultHandOver MakeHandOver(FightController& c, SideStatisticsPtr side0, SideStatisticsPtr side1) {
  FightResultHandOver handOver;
  handOver.playerRecord = std::move(side0);
  handOver.setup = c.setup.get();
  handOver.winner = c.roundResult.winner;
  handOver.loser = c.roundResult.loser;
  handOver.outcome = c.roundResult.outcome;
  handOver.opponentRecord = std::move(side1);
  if (c.playerFighter) {
    handOver.consumablesSpent = fighter_ops::GetConsumablesSpent(*c.playerFighter);
    handOver.modelResult = fighter_ops::GetModelResult(*c.playerFighter);
  }
  handOver.fightDuration = c.fightDuration;
  handOver.durationSeconds = static_cast<float>(c.frameCount) / 60.0f;
  return handOver;
}

}  // namespace

void FightController::FinishFight() {
  FightStateHost& state = GetStateHost();
  state.StopAllSounds();
  if (noRoundLost && statistics) statistics->CountFlawlessWin();
  if (view) {
    view->SetActive(false);
    view->SetHudVisible(false);
  }
  ReturnFightersHome();
  if (opponentFighter) fighter_ops::SetController(*opponentFighter, opponentControl);
  SideStatisticsPtr side0, side1;
  if (auto p = presenter.lock()) {
    side0 = p->GetSideRecord(0);
    side1 = p->GetSideRecord(1);
    p->SetVisible(false);
  }
  // Applied once: the result views pause the controller, but a fight without them must not
  // apply its result again on every later tick.
  if (!resultApplied) {
    resultApplied = true;
    LogFightResult(*this);
    FightHosts::Rules().ApplyFightResult(MakeHandOver(*this, side0, side1));
    parts::StatsCommit(statistics.get(), false);
    FightHosts::Rules().AfterFight();
    if (setup->saveRecords) state.SaveProfileRecords();
  }
}

void FightController::FinishRaidFight() {
  if (noRoundLost && statistics) statistics->CountFlawlessWin();
  if (!resultApplied) {
    resultApplied = true;
    LogFightResult(*this);
    // Without a presenter there are no side records: the result is applied with empty ones.
    SideStatisticsPtr side0, side1;
    if (auto p = presenter.lock()) {
      side0 = p->GetSideRecord(0);
      side1 = p->GetSideRecord(1);
    }
    FightHosts::Rules().ApplyFightResult(MakeHandOver(*this, side0, side1));
  }
  GetStateHost().StopAllSounds();
}

void FightController::FinishWithResult(int32_t outcome) {
  // One result per fight: a second leave, or a leave after the fight ended, must not record
  // the round or hand the rewards over again.
  if (resultApplied) return;
  resultApplied = true;
  simulationEnabled = false;
  FightStateHost& state = GetStateHost();
  state.StopAllSounds();
  // A fight the player leaves counts as lost; a local versus has no player's side to lose, and
  // a raid round reports its leave on its own.
  if (statistics && outcome == kOutcomeAbandoned && GetKind() != 18 && GetKind() != 21) statistics->CountFightLost();
  if (statistics) statistics->EndFight(roundState.winsNeeded, true);
  parts::StatsCommit(statistics.get(), true);
  SideStatisticsPtr side0, side1;
  const int32_t secondsLeft = GetSecondsLeft();
  if (auto p = presenter.lock()) {
    side0 = p->GetSideRecord(0);
    side1 = p->GetSideRecord(1);
  }
  FightRulesHost& rulesHost = FightHosts::Rules();
  rulesHost.RecordRound(roundState.roundNumber, playerFighter.get(), opponentFighter.get(), secondsLeft,
                        setup->GetRoundSeconds(), side0, side1);
  FightResultHandOver handOver;
  handOver.playerRecord = side0;
  handOver.setup = setup.get();
  handOver.outcome = outcome;
  handOver.opponentRecord = side1;
  if (GetKind() == 21) {
    handOver.winner = opponentLoadout;
    handOver.loser = playerLoadout;
    if (playerFighter) {
      handOver.consumablesSpent = fighter_ops::GetConsumablesSpent(*playerFighter);
      handOver.modelResult = fighter_ops::GetModelResult(*playerFighter);
    }
    handOver.durationSeconds = static_cast<float>(frameCount) / 60.0f;
  }
  rulesHost.ApplyFightResult(handOver);
  if (setup->saveRecords) state.SaveProfileRecords();
}

void FightController::Surrender() {
  if (leaving || fightFinished) return;
  leaving = true;
  Resume(false);
  FinishWithResult(2);
}

void FightController::LeaveFight() {
  if (!resultApplied) leftFight_ = true;
  Resume(true);
  FinishWithResult(kOutcomeAbandoned);
}

void FightController::OnMilestoneCounted(const std::string& key, int32_t amount) {
  if (!setup->saveRecords) return;
  auto milestone = FightHosts::Rules().FindReachedMilestone(key, amount);
  if (!milestone) return;
  postFightQueue.push_back(*milestone);
  queueRequested = true;
}

void FightController::ShowNextQueued() {
  if (queueShowing) return;
  if (postFightQueue.empty()) {
    queueWaiting = false;
    return;
  }
  queueShowing = true;
  SortQueue();
  MilestoneEntry item = postFightQueue.front();
  postFightQueue.erase(postFightQueue.begin());
  if (auto p = presenter.lock()) {
    p->ShowQueuedItem(item);
  } else {
    OnQueuedItemClosed();
  }
}

void FightController::OnQueuedItemClosed() {
  queueShowing = false;
  if (!postFightQueue.empty()) {
    ShowNextQueued();
  } else {
    queueWaiting = false;
  }
}

void FightController::SortQueue() {
  std::stable_sort(postFightQueue.begin(), postFightQueue.end(),
                   [](const MilestoneEntry& a, const MilestoneEntry& b) { return a.order > b.order; });
}

void FightController::ShowFightResult(const std::shared_ptr<void>& data) {
  auto p = presenter.lock();
  if (!p) return;
  paused = true;
  p->ShowResultView(data);
}

void FightController::ShowRaidRoundResult(const std::shared_ptr<void>& data) {
  auto p = presenter.lock();
  if (!p) return;
  paused = true;
  p->ShowRaidRoundView(data);
}

void FightController::ShowRaidEndResult(const std::shared_ptr<void>& data) {
  auto p = presenter.lock();
  if (!p) return;
  paused = true;
  p->ShowRaidEndView(data);
}

void FightController::RequestLeave() {
  // As a pause: taken at the next update, so a record holds the tick the fight was left.
  waitingPresses_.push_back(ControlPress{ControlPress::Kind::Leave, 0, 0});
}

void FightController::OnPresenterCommand(int code) {
  // A person's pause and resume wait for the update, as the presses do, so a record takes them
  // at the tick they hold the fight.
  switch (code) {
    case 0:
      waitingPresses_.push_back(ControlPress{ControlPress::Kind::Pause, 0, 0});
      break;
    case 2:
      waitingPresses_.push_back(ControlPress{ControlPress::Kind::Resume, 0, 0});
      break;

    default:
      break;
  }
}

// A fight whose arena cannot be shown is left before its first round: an abandoned result
// reaches the rules once and the fight never ticks.
bool FightController::LeaveIfArenaMissing() {
  if (!arenaMissing_) return false;
  if (leftWithoutArena_) return true;
  leftWithoutArena_ = true;
  Log::ErrorFormat("FightController: no arena can be shown for the set-up '{0}' (arena '{1}'); the fight is left",
                   setup->keyText, setup->arenaTextA);
  leaving = true;
  simulationEnabled = false;
  viewEnabled = false;
  LeaveFight();
  return true;
}

}  // namespace riposte
