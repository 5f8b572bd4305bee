/*
 * Checks how cached player rows are ordered and compared with none, and that a level range
 * includes both its bounds.
 */
#include "online/internal/cached_player_row.h"

#include <gtest/gtest.h>

#include "profile/level_range.h"

namespace riposte {
namespace {

TEST(CachedPlayerRowTest, ComparesByOrderAndAgainstNone) {
  CachedPlayerRow row;
  row.order = 5;
  EXPECT_EQ(row.status, -1);
  EXPECT_EQ(row.last, 1);
  EXPECT_EQ(row.CompareTo(nullptr), 1);
  EXPECT_FALSE(row.Equals(nullptr));
  struct Case {
    int32_t other;
    int expected;
  };
  // The higher order sorts first: a row of order 5 gives -1 against 3 and 1 against 9. Equality
  // goes by the order alone here.
  for (const Case& c : {Case{3, -1}, Case{5, 0}, Case{9, 1}}) {
    CachedPlayerRow other;
    other.order = c.other;
    EXPECT_EQ(row.CompareTo(&other), c.expected) << c.other;
    EXPECT_EQ(row.Equals(&other), c.expected == 0) << c.other;
  }
}

TEST(LevelRangeTest, BothBoundsInside) {
  const LevelRange range{3, 7};
  EXPECT_TRUE(range.Contains(3));
  EXPECT_TRUE(range.Contains(7));
  EXPECT_FALSE(range.Contains(2));
  EXPECT_FALSE(range.Contains(8));
}

}  // namespace
}  // namespace riposte
