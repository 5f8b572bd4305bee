#include "generic/angle_utils.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(AngleUtilsTest, AnglesRunCounterClockwiseFromTheXAxisWithinAFullTurn) {
  struct Row {
    float x, y, degrees;
  };
  const Row rows[] = {{1, 0, 0},     {0, 1, 90},     {-1, 0, 180}, {0, -1, 270},
                      {1, 1, 45},    {-1, -1, 225},  {1, -1, 315}, {0, 0, 0},
                      {1, -1e-7f, 0}};  // just below the axis: a full turn is 0 again
  for (const Row& row : rows) {
    const float angle = AngleUtils::AngleOf(row.x, row.y);
    EXPECT_NEAR(angle, row.degrees, 1e-3f) << row.x << ", " << row.y;
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
  }
  // Between two points: the vector from the first to the second.
  EXPECT_NEAR(AngleUtils::AngleBetween(3, 4, 3, 2), 270.0f, 1e-3f);
  EXPECT_NEAR(AngleUtils::AngleBetween(5, 5, 2, 5), 180.0f, 1e-3f);
}

}  // namespace
}  // namespace riposte
