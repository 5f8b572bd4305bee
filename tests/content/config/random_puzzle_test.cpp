/*
 * Checks a puzzle over four numbers, solved when the second exceeds the first and the fourth is
 * below the third.
 */
#include <gtest/gtest.h>

#include <array>

#include "content/config/random_puzzle.h"

namespace {

using riposte::RandomPuzzle;

TEST(RandomPuzzle, SolvedOnlyWhenTheFirstPairRisesAndTheSecondFalls) {
  struct Row {
    std::array<double, 4> values;
    int32_t result;
  };
  // Both comparisons are strict: {0, 1, 0, 0} fails because its second pair is level.
  const Row rows[] = {
      {{0, 1, 1, 0}, 1}, {{0, 1, 0, 0}, 0}, {{1, 0, 1, 0}, 0},
      {{0, 0, 1, 0}, 0}, {{0, 1, 1, 1}, 0},
  };
  for (const Row& row : rows) {
    RandomPuzzle puzzle;
    for (double v : row.values) puzzle.AddValue(v);
    EXPECT_EQ(puzzle.Evaluate(), row.result)
        << row.values[0] << row.values[1] << row.values[2] << row.values[3];
  }
  EXPECT_EQ(RandomPuzzle().GetName(), RandomPuzzle::kName);
}

TEST(RandomPuzzle, FillAppendsFourSeededDrawsOfZeroOrOne) {
  RandomPuzzle puzzle;
  puzzle.Fill();
  ASSERT_EQ(puzzle.values().size(), 4u);
  // The seed-42 draws mod 2.
  EXPECT_EQ(puzzle.GetValue(1), 0.0);
  // Positions count from 1. The draws 0, 1, 0, 0 rise and then stay level, so the filled puzzle
  // evaluates to 0.
  EXPECT_EQ(puzzle.GetValue(2), 1.0);
  EXPECT_EQ(puzzle.GetValue(3), 0.0);
  EXPECT_EQ(puzzle.GetValue(4), 0.0);
  EXPECT_EQ(puzzle.Evaluate(), 0);
  // Too few values is a plain failure, not a guess.
  EXPECT_THROW(RandomPuzzle().Evaluate(), riposte::InvalidValueCast);
}

}  // namespace
