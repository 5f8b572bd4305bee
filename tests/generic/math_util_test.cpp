#include "generic/math_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "device/easing.h"
#include "platform/engine/random.h"

namespace {

using riposte::MathUtil;

TEST(MathUtilTest, LinearMaps) {
  struct Case {
    bool clamped;
    float y0, y1, x0, x1, x, want;
  };
  const Case cases[] = {
      {false, 2, 4, 1, 1, 7, 3},          // zero width: midpoint of the y values
      {true, 2, 4, 1, 1, 7, 3},           // the width test comes before the end tests
      {true, 10, 20, 0, 1, 5, 20},
      {true, 10, 20, 0, 1, -5, 10},
      {false, 10, 20, 0, 1, 2, 30},       // extrapolates
      {false, 20, 10, 1, 0, 0.25f, 12.5f},  // reversed points, same line
      {true, 10, 20, 0, 1, 0.5f, 15},
      // Reversed ends are tested unswapped: x1 (0) <= x gives y1 at once.
      {true, 20, 10, 1, 0, 0.25f, 10},
  };
  for (const Case& c : cases) {
    const float got = c.clamped ? MathUtil::LinearMapClamped(c.y0, c.y1, c.x0, c.x1, c.x)
                                : MathUtil::LinearMap(c.y0, c.y1, c.x0, c.x1, c.x);
    EXPECT_FLOAT_EQ(got, c.want) << c.clamped << " " << c.y0 << " " << c.y1 << " " << c.x0
                                 << " " << c.x1 << " " << c.x;
  }
}

TEST(MathUtilTest, EaseMapClampsOnlyWhenAsked) {
  const int linear = static_cast<int>(riposte::EaseKind::Linear);
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(true, linear, 10, 20, 0, 1, 2), 20);
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(true, linear, 10, 20, 0, 1, -1), 10);
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(false, linear, 10, 20, 0, 1, 0.25f), 12.5f);
  // Unclamped, t = 2 reaches the curve: a cubic-in curve gives 8 there.
  const int cubic = static_cast<int>(riposte::EaseKind::CubicIn);
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(false, cubic, 0, 1, 0, 1, 2),
                  riposte::Easing::EvaluateUnit(cubic, 2.0f));
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(false, cubic, 0, 1, 0, 1, 2), 8.0f);
  // A degenerate box (both spans zero) gives the midpoint, never 0/0.
  EXPECT_FLOAT_EQ(MathUtil::EaseMap(false, linear, 5, 5, 3, 3, 9), 5);
}

TEST(MathUtilTest, DigitsAndLengths) {
  struct Case {
    int64_t n;
    int digits, length;
  };
  const Case cases[] = {{0, 1, 1},       {9, 1, 1},     {10, 2, 2},  {99, 2, 2},
                        {-100, 3, 4},    {-1, 1, 2},    {999999999999, 12, 12},
                        {std::numeric_limits<int64_t>::min(), 19, 20},
                        {std::numeric_limits<int64_t>::max(), 19, 19}};
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtil::DigitCount(c.n), c.digits) << c.n;
    EXPECT_EQ(MathUtil::DecimalLength(c.n), c.length) << c.n;
  }
}

TEST(MathUtilTest, RangesAreStrictWhereNamed) {
  EXPECT_FALSE(MathUtil::InOpenRange(1, 1, 2));
  EXPECT_TRUE(MathUtil::InRange(1, 1, 2));
  EXPECT_TRUE(MathUtil::InRange(2, 1, 2));
  EXPECT_FALSE(MathUtil::AbsLess(-2, 2));
  EXPECT_TRUE(MathUtil::AbsLess(-1.5f, 2));
  EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.5f, 0.5f));
  // The sum of differences counts, not the largest one.
  EXPECT_FALSE(MathUtil::ApproximatelyV2({0, 0}, {0.3f, 0.3f}, 0.5f));
  EXPECT_TRUE(MathUtil::ApproximatelyV3({0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0.5f));
}

TEST(MathUtilTest, ChanceAtTheEndsDrawsNothing) {
  engine::Random::InitState(7);
  const auto before = engine::Random::state();
  EXPECT_FALSE(MathUtil::Chance(0.00001f));
  EXPECT_FALSE(MathUtil::Chance(-3.0f));
  EXPECT_TRUE(MathUtil::Chance(0.99999f));
  EXPECT_TRUE(MathUtil::Chance(2.0f));
  EXPECT_EQ(engine::Random::state(), before);

  // In between exactly one draw is made, and it decides.
  const float draw = engine::Random::Range(0.0f, 1.0f);
  engine::Random::set_state(before);
  EXPECT_EQ(MathUtil::Chance(0.5f), draw < 0.5f);
  engine::Random::set_state(before);
  engine::Random::Range(0.0f, 1.0f);
  const auto afterOne = engine::Random::state();
  engine::Random::set_state(before);
  MathUtil::Chance(0.5f);
  EXPECT_EQ(engine::Random::state(), afterOne);
}

}  // namespace
