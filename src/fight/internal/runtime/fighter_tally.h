#pragma once
// A fighter's per-fight tally: flawless rounds, the best round score of its side and its hit
// streaks (a streak closes when its timer runs out).
#include <cstdint>

namespace riposte {

class FighterTally {
 public:
  int32_t GetBestRoundScore() const { return bestRoundScore; }
  // The higher of the kept and the given score; returns it.
  int32_t RaiseBestRoundScore(int32_t score);
  void AddFlawlessRound() { ++flawlessRounds; }
  // One flawless round when the two values are equal.
  void CountIfEqual(float a, float b);
  // Once per fighter update: runs the streak timer down and closes the streak at 0.
  void Tick();
  void Reset();
  bool HasLongStreak() const { return longestStreak > 2; }

  int32_t flawlessRounds = 0;
  int32_t bestRoundScore = 0;
  int32_t streaksDone = 0;
  int32_t longestStreak = 0;
  bool tallyMode = true;
  int32_t streakTimer = 0;
  int32_t currentStreak = 0;
};

}  // namespace riposte
