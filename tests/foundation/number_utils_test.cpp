/*
 * Pins down the numeric helpers at the inputs where rounding modes, saturation and invalid
 * arguments make a difference. Exact comparison is used where the result is exactly representable
 * or must match bit for bit, and tolerant float comparison where decimal scaling leaves a small
 * error.
 */
#include "foundation/internal/number_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace riposte {
namespace {

TEST(NumberUtilsTest, DecimalPlaceRoundingInFourDirections) {
  // Truncation goes toward zero, so 2.37 becomes 23.7, then 23, then 2.3, and the negative value
  // mirrors it. Floor goes down instead, which is why -0.5 gives -1.
  EXPECT_FLOAT_EQ(NumberUtils::TruncateToDecimals(1, 2.37f), 2.3f);
  EXPECT_FLOAT_EQ(NumberUtils::TruncateToDecimals(1, -2.37f), -2.3f);
  EXPECT_EQ(NumberUtils::FloorToDecimals(0, -0.5f), -1.0f);
  EXPECT_EQ(NumberUtils::FloorToDecimals(0, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(NumberUtils::FloorToDecimals(2, -1.234f), -1.24f);
  // The nearest float to -1.23 lies slightly below it. Scaled by 100 in float it rounds to exactly
  // -123; in a wider type it would stay below -123 and floor to -1.24.
  EXPECT_FLOAT_EQ(NumberUtils::FloorToDecimals(2, -1.23f), -1.23f);
  EXPECT_FLOAT_EQ(NumberUtils::CeilToDecimals(2, 1.231f), 1.24f);
  EXPECT_FLOAT_EQ(NumberUtils::CeilMagnitudeToDecimals(2, -1.231f), -1.24f);
  // -(+0) from the ceiling, times -1 for a value that is not above 0.
  for (float zero : {0.0f, -0.0f}) {
    const float r = NumberUtils::CeilMagnitudeToDecimals(2, zero);
    EXPECT_EQ(r, 0.0f);
    EXPECT_FALSE(std::signbit(r)) << "a zero gives +0";
  }
  // The first argument counts steps per unit: 1.3 * 4 = 5.2, cut to 5, and 5 / 4 = 1.25.
  EXPECT_EQ(NumberUtils::TruncateToStep(4, 1.3f), 1.25f);
}

TEST(NumberUtilsTest, TruncationSaturates) {
  EXPECT_EQ(NumberUtils::Trunc(3e9f), 2147483648.0f);  // INT32_MAX as a float
  EXPECT_EQ(NumberUtils::Trunc(-3e9f), -2147483648.0f);
  EXPECT_EQ(NumberUtils::Trunc(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  // p(10) saturates at INT32_MAX, so the decimal operations stop being meaningful there.
  EXPECT_EQ(NumberUtils::TruncateToDecimals(10, 0.0f), 0.0f);
}

TEST(NumberUtilsTest, LogarithmsAnglesAndClamp) {
  EXPECT_FLOAT_EQ(NumberUtils::LogBase(8, 2), 3.0f);
  // A base of 1 would divide by a logarithm of zero. That base, a value of 0 and a negative base
  // all give 0 rather than an infinity or NaN.
  EXPECT_EQ(NumberUtils::LogBase(8, 1), 0.0f);
  EXPECT_EQ(NumberUtils::LogBase(0, 2), 0.0f);
  EXPECT_EQ(NumberUtils::LogBase(8, -2), 0.0f);
  EXPECT_FLOAT_EQ(NumberUtils::RadToDeg(3.14159265f), 180.0f);
  EXPECT_FLOAT_EQ(NumberUtils::DegToRad(180.0f), 3.14159265f);
  EXPECT_EQ(NumberUtils::Clamp(5, 10, 0), 10);  // the lower bound wins when the bounds cross
  EXPECT_EQ(NumberUtils::Clamp(-5, 0, 10), 0);
  EXPECT_EQ(NumberUtils::Clamp(50, 0, 10), 10);
  EXPECT_EQ(NumberUtils::Clamp(5, 0, 10), 5);
}

TEST(NumberUtilsTest, FormatRoundedHalvesToEvenOnTheWidenedFloat) {
  // 0.25 and 0.75 are exact in binary and thus true ties, which go to the even digit: 0.2 and 0.8.
  // Trailing zeros are dropped, so 1.0 with three decimals prints as "1".
  EXPECT_EQ(NumberUtils::FormatRounded(1, 0.25f), "0.2");
  EXPECT_EQ(NumberUtils::FormatRounded(1, 0.75f), "0.8");
  EXPECT_EQ(NumberUtils::FormatRounded(1, 0.35f), "0.3");  // 0.35f lies below 0.35
  EXPECT_EQ(NumberUtils::FormatRounded(0, 2.5f), "2");
  EXPECT_EQ(NumberUtils::FormatRounded(3, 1.0f), "1");
  EXPECT_THROW(NumberUtils::FormatRounded(16, 1.0f), std::out_of_range);
  EXPECT_THROW(NumberUtils::FormatRounded(-1, 1.0f), std::out_of_range);
}

TEST(NumberUtilsTest, ExtremeComponents) {
  const std::vector<engine::Vector2> none;
  // An empty list leaves the starting extreme, the largest float for a minimum and its negative
  // for a maximum. The second argument picks the component, counted from 0, so 2 is out of range
  // for a two-component vector.
  EXPECT_EQ(NumberUtils::MinComponent2(none, 0), std::numeric_limits<float>::max());
  EXPECT_EQ(NumberUtils::MaxComponent2(none, 1), -std::numeric_limits<float>::max());
  const std::vector<engine::Vector3> points{{1, 5, 9}, {-2, 7, 3}, {4, 6, 8}};
  EXPECT_EQ(NumberUtils::MinComponent3(points, 0), -2.0f);
  EXPECT_EQ(NumberUtils::MaxComponent3(points, 1), 7.0f);
  EXPECT_EQ(NumberUtils::MinComponent3(points, 2), 3.0f);
  const std::vector<engine::Vector2> flat{{1, 5}, {4, -6}};
  EXPECT_EQ(NumberUtils::MaxComponent2(flat, 0), 4.0f);
  EXPECT_EQ(NumberUtils::MinComponent2(flat, 1), -6.0f);
  EXPECT_THROW(NumberUtils::MinComponent2(flat, 2), std::out_of_range);
}

}  // namespace
}  // namespace riposte
