/*
 * Keeps a fighter's running counts; a streak is counted once its timer runs out.
 */
#include "fight/internal/runtime/fighter_tally.h"

#include <algorithm>

namespace riposte {

int32_t FighterTally::RaiseBestRoundScore(int32_t score) {
  bestRoundScore = std::max(bestRoundScore, score);
  return bestRoundScore;
}

void FighterTally::CountIfEqual(float a, float b) {
  if (a == b) ++flawlessRounds;
}

void FighterTally::Tick() {
  if (streakTimer <= 0) return;
  --streakTimer;
  // Goes on only at the step from 1 to 0, so each streak closes once.
  if (streakTimer != 0) return;
  if (currentStreak > 0) {
    ++streaksDone;
    longestStreak = std::max(longestStreak, currentStreak);
    currentStreak = 0;
  }
}

// Drops an open streak uncounted; the totals stay.
void FighterTally::Reset() {
  tallyMode = true;
  streakTimer = 0;
  currentStreak = 0;
}

}  // namespace riposte
