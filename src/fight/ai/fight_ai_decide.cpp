// The fight AI's per-tick decision: the situation, the countdown, the behaviour draws, the
// decision tree and the weighted choice, and the move notifications of the fighters.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "data/game_constants.h"
#include "fight/ai/fight_ai.h"
#include "fight/internal/ai/fight_ai_moves.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "fight/runtime/move_history.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {

namespace {

using fight_ai::AsMove;
using fight_ai::BusyEndTick;
using fight_ai::MatchesAny;

// The tick where the move's last wait-limit segment ends. ReactInWindow uses it as an upper bound
// when it weighs how long an opening move may hold the countdown.
int WaitLimitTick(const MoveData& move) {
  return move.GetEndOfNamedSegments(GameConstants::GetWaitLimitComponents());
}

// The linked move when the move has one.
const MoveData* Linked(const MoveData* move) {
  if (move == nullptr) return nullptr;
  std::shared_ptr<MoveData> linked = move->GetLinkedMove();
  return linked ? linked.get() : move;
}

// Skipped ticks count as played, so the result is a position within the move: 10 applied sub-steps
// and 2 skipped ticks give tick 12.
int PlayedTicks(const MoveState& state) {
  return state.GetSubStepsApplied() + state.GetSkippedTicks();
}

// The name of the segment kind that marks a move's reaction window.
constexpr std::string_view kFightAiDecideWindowSegment = fight_names::kSpecialIntervalNames[1];

}  // namespace

FightAi::FightAi(MoveState* state, const void* part, std::string_view name,
                 std::shared_ptr<FighterLoadout> own)
    : moveState(state), fighterPart(part), loadout(std::move(own)) {
  ownName = GameConstants::ResolveAlias(name);
  RefreshProfile();
  // Room for every list a decision builds, so the lists never grow in a fight.
  constexpr std::size_t kCandidateRoom = 32;
  // The reserve is not a cap: a longer list still works but has to allocate. Lists are emptied
  // with clear(), which keeps this room.
  candidates.reserve(kCandidateRoom);
  candidateMoves.reserve(kCandidateRoom);
  candidateValues.reserve(kCandidateRoom);
  scratchMoves.reserve(kCandidateRoom);
}

// A loadout without a profile leaves the one already held in place. While none is held at all,
// Update chooses no move.
void FightAi::RefreshProfile() {
  if (loadout && loadout->controlProfile) profile = loadout->controlProfile;
}

void FightAi::SetOpponentName(std::string_view name) {
  opponentName = GameConstants::ResolveAlias(name);
}

bool FightAi::IsActive() const {
  if (!IsEnabled()) return false;
  return (loadout && loadout->autoControl) || GameConstants::GetBoolSetting();
}

// Gathers the numbers the profile's scores are computed from. The three memory values come from
// the received record of watchedMove, so they keep their defaults until a move is watched and a
// history exists. Own health reads 0 without a loadout.
FightAiSituation FightAi::Snapshot(Fighter& opponent, bool partial) const {
  FightAiSituation s;
  Fighter* own = fighter;
  MoveHistory* history = own ? own->GetMoveHistory() : nullptr;
  const MoveData* watched = AsMove(watchedMove);
  if (history != nullptr && watched != nullptr) {
    const MoveHistory::Read read = history->ReadStats(MoveHistory::kReceived, watched);
    s.memoryA = read.attempts;
    s.memoryB = read.damage;
    s.memoryC = read.hits;
  }
  s.memory = history;
  s.ownHealth = loadout ? loadout->GetHealthFraction() : 0.0f;
  if (const FighterLoadout* other = opponent.GetLoadout()) {
    s.opponentHealth = other->GetHealthFraction();
  }
  if (const MoveState* state = opponent.GetMoveState()) s.opponentPlayed = state->GetSubStepsApplied();
  if (own != nullptr) {
    s.sideSign = own->GetSideSign();
    s.meterCharges = own->GetMeterCharges();
  }
  s.maxChildAge = MaxChildAge(opponent);
  // A partial snapshot ends here, with the node distance and both current moves at their defaults;
  // Resample and the reaction delay work from this short form.
  if (partial) return s;
  if (own != nullptr) s.nodeDistance = NodeDistance(*own);
  const MoveState* ownState = own ? own->GetMoveState() : moveState;
  if (ownState != nullptr) s.ownCurrent = ownState->GetCurrentMove();
  if (const MoveState* state = opponent.GetMoveState()) s.opponentCurrent = state->GetCurrentMove();
  return s;
}

void FightAi::Resample(Fighter& opponent) { Resample(Snapshot(opponent, true)); }

// Acting needs a playing state, an ownMove recorded by NoteOwnMove, no component from the no-act
// list and a move outside the no-act moves. One failed test is enough to end the tick's decision.
bool FightAi::CanAct() const {
  const MoveState* own = fighter ? fighter->GetMoveState() : moveState;
  if (own == nullptr) return false;
  for (const std::string& name : GameConstants::GetNoActComponents()) {
    if (own->GetComponentByName(name) != nullptr) return false;
  }
  if (!own->IsPlaying() || ownMove == nullptr) return false;
  return !MatchesAny(ownMove, GameConstants::GetNoActMoves());
}

// One draw is held against the running sum of three scores, and stance 1 takes what is left. With
// scores 0.2, 0.3 and 0.1, a draw of 0.45 misses 0.2 but is under 0.5 and gives stance 3, while
// 0.7 passes 0.6 and gives stance 1. When the sum goes over 1, the later stances lose their share
// first.
int FightAi::ChooseStance(Fighter& opponent) {
  // Drawn before the profile test, so the call uses up one game random value with or without a
  // profile.
  const float r = FightRandom::GameValue();
  if (!profile) return 1;
  const FightAiSituation s = Snapshot(opponent);
  stanceP2 = profile->StanceScore2(s);
  stanceP3 = profile->StanceScore3(s);
  stanceP4 = profile->StanceScore4(s);
  if (r < stanceP2) return 2;
  if (r < stanceP2 + stanceP3) return 3;
  if (r < stanceP2 + stanceP3 + stanceP4) return 4;
  return 1;
}

int FightAi::PickIndex(const std::vector<const MoveAiTarget*>& moves) {
  Fighter* opponent = fighter ? fighter->GetOpponent().get() : nullptr;
  if (opponent == nullptr) return -1;
  return PickIndex(moves, true, Snapshot(*opponent->GetRoot()));
}

void FightAi::ResetWith(int reason) {
  if (fighter != nullptr) fighter->ClearCommand();
  ResetDecision(reason);
}

// Runs one tick and returns the move to start, or null for none. Ticks are measured first, then a
// pending reset and the countdown are handled, and only when the countdown lets the tick through
// are stance and behaviours drawn. Think fills the candidates, which are filtered, committed and
// picked from by weight.
const MoveData* FightAi::Update(Fighter* opponent) {
  if (!IsActive()) return nullptr;
  MoveState* own = fighter ? fighter->GetMoveState() : moveState;
  // The helpers called from here on use profile without testing it, so this check has to stay
  // ahead of them.
  if (opponent == nullptr || own == nullptr || !profile) return nullptr;
  MoveState* opp = opponent->GetMoveState();

  const FightAiSituation s = Snapshot(*opponent);
  if (opp != nullptr && opp->IsPlaying()) {
    // The opponent's tick is shifted by the profile's offset while the own tick stays exact, so
    // the AI can judge the opponent's move to be earlier or later than it is. Either tick is -1
    // when that side is not playing.
    opponentTick = PlayedTicks(*opp) + profile->OpponentTickOffset(s);
  } else {
    opponentTick = -1;
  }
  ownTick = own->IsPlaying() ? PlayedTicks(*own) : -1;

  ResetTiming timing;
  const MoveData* ownCur = own->GetCurrentMove();
  const MoveData* oppCur = opp ? opp->GetCurrentMove() : nullptr;
  timing.bothPlaying = own->IsPlaying() && opp != nullptr && opp->IsPlaying() && ownCur != nullptr &&
                       oppCur != nullptr;
  if (timing.bothPlaying) {
    timing.ownBusyEnd = BusyEndTick(*ownCur);
    timing.ownWaitLimit = WaitLimitTick(*ownCur);
    timing.opponentStrikeEnd = oppCur->GetStrikeEnd(true);
    timing.opponentWindowEnd = oppCur->GetSegmentEnd(true);
  }
  ApplyPendingReset(timing);
  if (!CountDown()) return nullptr;

  if (oppCur != nullptr && InGroupList(oppCur, GameConstants::GetResampleGroups())) {
    Resample(*opponent);
  }
  RefreshListThresholds();
  if (!CanAct()) return nullptr;
  stance = ChooseStance(*opponent);
  DrawBehaviour(s);

  const int n = Think(*opponent);
  // The counter and defence builders can return a negative number, so anything below 1 counts as
  // no move, not just 0.
  if (n < 1) {
    // Aggression won in Think lasts over ticks that find no move, until a move is found or a reset
    // is pending.
    if (resetPending) aggressive = false;
    return nullptr;
  }
  aggressive = false;
  FilterCandidates();
  CommitCandidates();
  const int i = PickIndex(candidateMoves);
  if (i < 0 || static_cast<std::size_t>(i) >= candidateMoves.size()) return nullptr;
  // candidateValues runs parallel to candidateMoves, so the same index gives the picked move's
  // tick value, which becomes the wait before the next decision.
  countdown = candidateValues[static_cast<std::size_t>(i)];
  return AsMove(candidateMoves[static_cast<std::size_t>(i)]);
}

// Returns 0 so that a decision branch can reset and report no candidates in one statement.
int FightAi::ResetAndStop(int reason) {
  ResetWith(reason);
  return 0;
}

int FightAi::CandidateCount() const { return static_cast<int>(candidates.size()); }

// Answers the watched move while opponentTick lies in its window segment. Until the attack is
// past, the stance decides; afterwards counter, punish and opening moves are tried in that order,
// each only if its behaviour was drawn. decisionState records which branch supplied the
// candidates.
int FightAi::ReactInWindow(Fighter& opponent, MoveState& opponentState) {
  MoveState* oppMS = &opponentState;
  const MoveData* watched = AsMove(watchedMove);
  if (watched == nullptr || !watched->HasSegmentAtTick(kFightAiDecideWindowSegment, opponentTick))
    return 0;
  if (!PastAttack(oppMS)) {
    switch (stance) {
      // Stance 4 lets the attack come: no candidates and no reset, only the state is noted.
      case 4:
        decisionState = 10;
        return 0;
      case 2: {
        const int r = BuildCounter(opponent);
        if (r > 0) {
          decisionState = 1;
          return r;
        }
        // A negative result ends the decision, while 0 means no counter was found and falls
        // through to the defence of stance 3.
        if (r < 0) return r;
        [[fallthrough]];
      }
      case 3: {
        const int r = BuildDefence(opponent, 0);
        if (r < 1) return r;
        decisionState = 2;
        return r;
      }
      default:
        return ResetAndStop(1);
    }
  }
  if (counterOn) {
    const int r = BuildCounter(opponent);
    if (r > 0) {
      decisionState = 1;
      return CandidateCount();
    }
    // In an off period a failed counter ends the decision here, without trying to punish or open.
    if (offPeriod) return CandidateCount();
  }
  if (punishOn) {
    const int r = BuildPunish(opponent);
    if (r >= 1) {
      decisionState = 0;
      return CandidateCount();
    }
    if (offPeriod) return CandidateCount();
  }
  if (!openOn) return ResetAndStop(2);
  int left = 0;
  const MoveData* oppCur = oppMS->GetCurrentMove();
  // Ticks left in the opponent's window, the current one included: an end at 30 seen from tick 25
  // leaves 6.
  if (oppCur != nullptr && oppMS->IsPlaying()) left = oppCur->GetSegmentEnd(true) + 1 - opponentTick;
  candidates.clear();
  for (const auto& entry : GameConstants::GetOpenGroups()) {
    const MoveData* move = AsMove(entry.get());
    if (move == nullptr) continue;
    // Waits out the window but not beyond the move's wait limit, and never less than its busy end.
    // With 6 ticks left and a limit of 10, a busy end of 4 gives 6 and a busy end of 8 gives 8.
    candidates.emplace_back(move, std::max(BusyEndTick(*move), std::min(left, WaitLimitTick(*move))));
  }
  if (!candidates.empty()) decisionState = 5;
  return CandidateCount();
}

// List states and profile lists are matched by index, and the loop stops at the shorter. Usable
// moves are added to the candidates already there, and state 6 is set only if a list gave at least
// one.
void FightAi::AddActiveListMoves() {
  FightStatics::MoveList& collected = scratchMoves;
  const auto& listsA = profile->GetListsA();
  for (std::size_t i = 0; i < listStatesA.size() && i < listsA.size(); ++i) {
    if (!listStatesA[i].active) continue;
    collected.clear();
    FightStatics::AppendNamed(listsA[i].First, collected);
    bool added = false;
    for (const auto& move : collected) {
      if (move && CanUse(move.get())) {
        candidates.emplace_back(move.get(), BusyEndTick(*move));
        added = true;
      }
    }
    if (added) decisionState = 6;
  }
}

// Asks the opponent's own AI whether it can use a move from an active B list; an opponent without
// an AI is never a threat. It overwrites scratchMoves, so no caller may hold results there across
// the call.
bool FightAi::OpponentCanThreaten(Fighter& opponent) const {
  bool threat = false;
  FightStatics::MoveList& collected = scratchMoves;
  const auto& listsB = profile->GetListsB();
  FightAi* opponentAi = opponent.GetAi();
  // The break below leaves only the inner loop; the threat test here stops the outer one.
  for (std::size_t i = 0; i < listStatesB.size() && i < listsB.size() && !threat; ++i) {
    if (!listStatesB[i].active) continue;
    collected.clear();
    FightStatics::AppendNamed(listsB[i].First, collected);
    if (opponentAi == nullptr) continue;
    for (const auto& move : collected) {
      if (move && opponentAi->CanUse(move.get())) {
        threat = true;
        break;
      }
    }
  }
  return threat;
}

// Clears first, so moves added by AddActiveListMoves are dropped even when the groups turn out
// empty.
int FightAi::ReplaceByGroups(const GameConstants::MoveGroupList& groups) {
  candidates.clear();
  for (const auto& entry : groups) {
    const MoveData* move = AsMove(entry.get());
    if (move != nullptr) candidates.emplace_back(move, BusyEndTick(*move));
  }
  return CandidateCount();
}

// Walks the tree from most to least urgent: facing, projectiles, the reaction window, then active
// lists, patience, punishing, and opening or threat moves. A branch that returns early keeps the
// later ones from replacing its candidates.
int FightAi::Think(Fighter& opponent) {
  candidates.clear();
  MoveState* oppMS = opponent.GetMoveState();
  if (oppMS == nullptr || fighter == nullptr) return 0;

  // The opponent faces away.
  const float side = SideSign(oppMS);
  if (side * static_cast<float>(oppMS->GetFacing()) > 0.0f) return ResetAndStop(3);

  bool handledA = false;
  // The return for this kind waits until the second kind has been checked, so defences against
  // both can be built in one tick.
  if (ProjectileThreat(opponent, 0) && projectileAOn) {
    BuildProjectileDefence(opponent, 0);
    decisionState = 2;
    handledA = true;
  }
  if (projectileBOn && ProjectileThreat(opponent, 1)) {
    BuildProjectileDefence(opponent, 1);
    decisionState = 2;
    return CandidateCount();
  }
  if (handledA) return CandidateCount();

  // Compares the unshifted sub-steps with the delay set by WatchOpponentMove, so the profile's
  // tick offset does not shorten the reaction time.
  if (reactionTicks < oppMS->GetSubStepsApplied() && !PastWindow(oppMS)) {
    return ReactInWindow(opponent, *oppMS);
  }
  AddActiveListMoves();
  opponentThreat = OpponentCanThreaten(opponent);

  // Patience: a score x turns the AI aggressive with a chance of 1/x.
  float x = profile->Patience(ownMove, Snapshot(opponent));
  // Keeps the chance within 0 to 1 and the division defined. A score of 4 needs a draw above 0.75;
  // a score of 0.5 is raised to 1 and needs only a draw above 0.
  if (x < 1.0f) x = 1.0f;
  if (FightRandom::GameValue() > 1.0f - 1.0f / x) {
    aggressive = true;
  } else if (!aggressive && !opponentThreat) {
    // Neither aggressive nor threatened: only the active lists' moves, if there are any, go on to
    // the pick.
    return CandidateCount();
  }

  int u = 0;
  if (punishOn) {
    u = BuildPunish(opponent);
    if (u > 0) decisionState = 0;
    if (offPeriod && !opponentThreat) return CandidateCount();
    if (u > 0) return u;
  }
  if (!opponentThreat && openOn) {
    u = ReplaceByGroups(GameConstants::GetOpenGroups());
    if (u > 0) {
      decisionState = 5;
      return CandidateCount();
    }
  }
  if (opponentThreat) {
    u = ReplaceByGroups(GameConstants::GetThreatGroups());
    if (u > 0) {
      decisionState = 9;
      return CandidateCount();
    }
  }
  if (u == 0) return ResetAndStop(3);
  return CandidateCount();
}

// ---- move notifications

bool FightAi::NoteOwnMove(const MoveData* move) {
  // Stores the linked move in place of the played one, or null when nothing plays, which makes
  // CanAct refuse. True means the move is a quick-react one and the countdown was set to 1.
  if (!IsActive()) return false;
  const MoveState* own = fighter ? fighter->GetMoveState() : moveState;
  if (own != nullptr && own->IsPlaying() && move != nullptr) {
    ownMove = Linked(move);
  } else {
    ownMove = nullptr;
  }
  if (MatchesAny(ownMove, GameConstants::GetQuickReactMoves())) {
    countdown = 1;
    return true;
  }
  return false;
}

void FightAi::WatchOpponentMove(Fighter& opponent) {
  if (!IsActive()) return;
  const MoveState* state = opponent.GetMoveState();
  if (state == nullptr || !state->IsPlaying() || state->GetCurrentMove() == nullptr) return;
  // Set before Resample, whose snapshot reads the history of watchedMove.
  watchedMove = Linked(state->GetCurrentMove());
  Resample(opponent);
  if (MatchesAny(watchedMove, GameConstants::GetNoReactionDelayMoves())) return;
  // With a profile delay of 5 this stores 6, and the strict comparison in Think first lets the AI
  // react at sub-step 7.
  if (profile) reactionTicks = profile->ReactionTicks(Snapshot(opponent, true)) + 1;
}

// Unlike WatchOpponentMove, this keeps the move itself rather than its linked one, and neither
// resamples nor touches the reaction delay. With nothing playing, the earlier watched move stays.
void FightAi::NoteOpponentMove(Fighter& mover) {
  const MoveState* state = mover.GetMoveState();
  if (state != nullptr && state->IsPlaying() && state->GetCurrentMove() != nullptr) {
    watchedMove = state->GetCurrentMove();
  }
}

}  // namespace riposte
