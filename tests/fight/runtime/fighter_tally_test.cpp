/*
 * Checks the per-fighter counters: a best score that only rises, a streak that a countdown closes,
 * and the counts that survive a reset. Tick lowers a running timer, and on reaching 0 it moves the
 * current streak into the totals. The cases set the public fields directly, so each Tick starts
 * from a known state.
 */
#include "fight/internal/runtime/fighter_tally.h"

#include <gtest/gtest.h>

namespace {

using riposte::FighterTally;

TEST(FighterTallyTest, BestRoundScoreOnlyRises) {
  FighterTally t;
  EXPECT_EQ(t.RaiseBestRoundScore(2), 2);
  EXPECT_EQ(t.RaiseBestRoundScore(3), 3);
  EXPECT_EQ(t.RaiseBestRoundScore(1), 3);
  EXPECT_EQ(t.GetBestRoundScore(), 3);
}

TEST(FighterTallyTest, StreakClosesWhenItsTimerRunsOut) {
  struct Case {
    int timer, current, longestBefore;
    int done, longest, currentAfter, timerAfter;
  };
  const Case cases[] = {
      {1, 4, 0, 1, 4, 0, 0},  // closes: one more streak, longest 4
      {1, 4, 6, 1, 6, 0, 0},  // a shorter streak keeps the longest
      {1, 0, 0, 0, 0, 0, 0},  // nothing in progress: only the timer runs out
      {2, 4, 0, 0, 0, 4, 1},  // not yet
      {0, 4, 0, 0, 0, 4, 0},  // a stopped timer never closes
      {-3, 4, 0, 0, 0, 4, -3},
  };
  // A fresh tally per case keeps streaksDone from adding up. For example, timer 1 with streak 4
  // ends at timer 0, one streak done and current streak 0.
  for (const Case& c : cases) {
    FighterTally t;
    t.streakTimer = c.timer;
    t.currentStreak = c.current;
    t.longestStreak = c.longestBefore;
    t.Tick();
    EXPECT_EQ(t.streaksDone, c.done) << c.timer << "/" << c.current;
    EXPECT_EQ(t.longestStreak, c.longest) << c.timer << "/" << c.current;
    EXPECT_EQ(t.currentStreak, c.currentAfter) << c.timer << "/" << c.current;
    EXPECT_EQ(t.streakTimer, c.timerAfter) << c.timer << "/" << c.current;
  }
}

TEST(FighterTallyTest, LongStreaksAndFlawlessRounds) {
  FighterTally t;
  // The limit for a long streak lies between these two values: 2 is too short, 3 is enough.
  t.longestStreak = 2;
  EXPECT_FALSE(t.HasLongStreak());
  t.longestStreak = 3;
  EXPECT_TRUE(t.HasLongStreak());
  // Only the equal pair counts, so 100 against 99.5 adds nothing and the direct call brings the
  // total to 2.
  t.CountIfEqual(100.0f, 100.0f);
  t.CountIfEqual(100.0f, 99.5f);
  t.AddFlawlessRound();
  EXPECT_EQ(t.flawlessRounds, 2);
  t.tallyMode = false;
  t.streakTimer = 5;
  t.currentStreak = 2;
  t.Reset();
  EXPECT_TRUE(t.tallyMode);
  EXPECT_EQ(t.streakTimer, 0);
  EXPECT_EQ(t.currentStreak, 0);
  EXPECT_EQ(t.flawlessRounds, 2);  // the reset keeps the fight's counts
}

}  // namespace
