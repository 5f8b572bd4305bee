/*
 * Turns a fight situation into weighted random choices and a countdown to the next decision.
 * Resample draws the behaviour thresholds; DrawBehaviour compares the profile's scores with them,
 * so until the next draw a flag changes only when its score does. CommitCandidates must run before
 * ChooseCandidate, which picks from the arrays it fills. ResetDecision marks a reset that
 * ApplyPendingReset later turns into a countdown, and CountDown tells when a decision is due.
 * Without a profile, Resample and ChooseStance still draw, but the scores keep their old values.
 */
#include "fight/ai/fight_ai.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "data/game_constants.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {

namespace {

bool& Enabled() {
  // One switch shared by every FightAi, created on first use.
  static bool enabled = true;
  return enabled;
}

void Refresh(std::vector<FightAiListState>& states, std::size_t count) {
  // Resizing keeps the score and active flag of surviving entries; only their thresholds are new.
  states.resize(count);
  for (FightAiListState& state : states) state.threshold = FightRandom::GameValue();
}

void Evaluate(std::vector<FightAiListState>& states,
              const std::vector<ControlProfile::NamedScore>& lists, const FightAiSituation& t) {
  // Both sizes bound the loop, as the profile can change after the thresholds were refreshed.
  for (std::size_t i = 0; i < lists.size() && i < states.size(); ++i) {
    states[i].score = lists[i].Second.Evaluate(t);
    states[i].active = states[i].threshold < states[i].score;
  }
}

}  // namespace

void FightAi::SetEnabled(bool on) { Enabled() = on; }
void FightAi::ResetForTests() { Enabled() = true; }
bool FightAi::IsEnabled() { return Enabled(); }

void FightAi::SetProfile(std::shared_ptr<const ControlProfile> p) {
  if (p) profile = std::move(p);
}

const ControlProfile* FightAi::SetProfileByName(std::string_view name) {
  const ControlProfile* found = GameConstants::FindControlProfile(name);
  // The constants own their profiles for the whole run; the AI only refers to one.
  if (found != nullptr) profile = std::shared_ptr<const ControlProfile>(std::shared_ptr<void>(), found);
  return found;
}

void FightAi::Resample(const FightAiSituation& partial) {
  // Drawn before the profile check, so the same six random values are used up with or without a
  // profile.
  for (float& d : draws) d = FightRandom::GameValue();
  if (!profile) return;
  distanceOffset = profile->DistanceOffset(partial);
  tickOffsetSample = profile->OpponentTickOffset(partial);
}

void FightAi::RefreshListThresholds() {
  Refresh(listStatesA, profile ? profile->GetListsA().size() : 0);
  Refresh(listStatesB, profile ? profile->GetListsB().size() : 0);
}

void FightAi::EvaluateLists(const FightAiSituation& situation) {
  if (!profile) return;
  Evaluate(listStatesA, profile->GetListsA(), situation);
  Evaluate(listStatesB, profile->GetListsB(), situation);
}

int FightAi::ChooseStance(const FightAiSituation& situation) {
  const float r = FightRandom::GameValue();
  if (!profile) return 1;
  stanceP2 = profile->StanceScore2(situation);
  stanceP3 = profile->StanceScore3(situation);
  stanceP4 = profile->StanceScore4(situation);
  // The scores are stacked: with 0.2, 0.3 and 0.1, a draw of 0.45 misses 0.2 but lies below 0.5
  // and gives stance 3, while 0.7 gives 1.
  if (r < stanceP2) return 2;
  if (r < stanceP2 + stanceP3) return 3;
  if (r < stanceP2 + stanceP3 + stanceP4) return 4;
  return 1;
}

void FightAi::DrawBehaviour(const FightAiSituation& situation) {
  if (!profile) return;
  counterScore = profile->ScoreCounter(situation);
  counterOn = counterScore > draws[kCounter];
  punishScore = profile->ScorePunish(situation);
  punishOn = punishScore > draws[kPunish];
  EvaluateLists(situation);
  openScore = profile->ScoreOpen(situation);
  openOn = openScore > draws[kOpen];
  projectileAScore = profile->ScoreProjectileA(situation);
  projectileAOn = projectileAScore > draws[kProjectileA];
  projectileBScore = profile->ScoreProjectileB(situation);
  projectileBOn = projectileBScore > draws[kProjectileB];
}

int FightAi::PickIndex(const std::vector<const MoveAiTarget*>& moves, bool has_opponent,
                       const FightAiSituation& situation) const {
  if (!has_opponent || !profile) return -1;
  return profile->PickWeighted(moves, ownMove, situation);
}

void FightAi::CommitCandidates() {
  // The two arrays stay parallel, so one index from PickIndex serves both.
  candidateMoves.clear();
  candidateValues.clear();
  for (const FightAiCandidate& c : candidates) {
    candidateMoves.push_back(c.move);
    candidateValues.push_back(c.value);
  }
}

const MoveAiTarget* FightAi::ChooseCandidate(bool has_opponent,
                                             const FightAiSituation& situation) {
  const int i = PickIndex(candidateMoves, has_opponent, situation);
  if (i < 0) return nullptr;
  countdown = candidateValues[static_cast<std::size_t>(i)];
  return candidateMoves[static_cast<std::size_t>(i)];
}

void FightAi::ResetDecision(int reason) {
  decisionState = -2;
  resetPending = true;
  // Any value below 2 lets CountDown decide at once, even when ApplyPendingReset sets no
  // countdown.
  countdown = std::numeric_limits<int>::min();
  resetReason = reason;
}

void FightAi::ReactNow() {
  if (IsEnabled()) countdown = 1;
}

bool FightAi::CountDown() {
  // From 3, two calls return false (3 to 2, 2 to 1) and the third returns true, leaving 1 in
  // place.
  if (countdown >= 2) {
    countdown = countdown - 1;
    return false;
  }
  return true;
}

void FightAi::ApplyPendingReset(const ResetTiming& timing) {
  if (resetPending) {
    resetPending = false;
    if (timing.bothPlaying) {
      const int busy = timing.ownBusyEnd;
      if (resetReason == 3) {
        countdown = busy - 1;
      } else if (resetReason == 1 || resetReason == 2) {
        const int end = resetReason == 1 ? timing.opponentStrikeEnd : timing.opponentWindowEnd;
        const int remaining = end - opponentTick + 1;
        // With end 30 and opponentTick 20, 11 ticks remain; a wait limit of 8 cuts that to 8, a
        // busy end of 5 does not raise it, and the countdown becomes 7.
        countdown = std::max(busy, std::min(remaining, timing.ownWaitLimit)) - 1;
      }
    }
  } else if (resetReason >= 1 && resetReason <= 3) {
    Log::Error(fmt::format("Fight AI: reset reason {} without a pending reset", resetReason));
  }
  resetReason = 0;
}

int FightAi::DecisionPeriod() { return GameConstants::aiStep(); }

// Remainders in 64 bits: a period of -1 with the smallest tick does not trap.
bool FightAi::IsOnPeriod(int t, int period) {
  // A remainder by 0 is undefined, so period 0 is answered before dividing.
  if (period == 0) return t == 0;
  return static_cast<std::int64_t>(t) % period == 0;
}

int FightAi::RoundUpToPeriod(int t, int period) {
  if (period == 0) return 0;
  const std::int64_t rest = static_cast<std::int64_t>(t) % period;  // takes the sign of t
  if (rest == 0) return t;
  // With period 5, 7 has rest 2 and goes up to 10, while -7 has rest -2 and goes to -5.
  const std::int64_t up = t > 0 ? t + period - rest : t - rest;
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(up)));
}

}  // namespace riposte
