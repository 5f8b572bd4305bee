/*
 * Pins down the numeric results of Mathf and the text from FormatFixed, above all at the edges:
 * ties, NaN and infinity, reversed or equal bounds, wrapped angles and empty lists. Comparisons
 * are exact where one particular float is required and tolerant where arithmetic may round the
 * last digits.
 */
#include "platform/engine/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using engine::Mathf;

TEST(MathfTest, ConstantsMatchTheEngine) {
  EXPECT_EQ(Mathf::Epsilon, 1.401298E-45f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Epsilon is the smallest positive subnormal float, so half of it rounds to 0.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing positive below it
  EXPECT_EQ(Mathf::PI, 3.14159274f);
  EXPECT_EQ(Mathf::Deg2Rad, 0.0174532924f);
  EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
}

TEST(MathfTest, RoundingHalvesGoToEven) {
  struct Case {
    float in;
    int out;
  };
  // 0.49999997 is the largest float below one half; adding 0.5 and taking the floor would wrongly
  // give 1 for it. 2.5000002 lies just past a tie and goes up.
  const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},        {3.5f, 4},       {-0.5f, 0},
                        {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-7.0f, -7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
}

TEST(MathfTest, IntConversionsSaturateAndMapNaNToZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Mathf::RoundToInt(nan), 0);
  // Casting an out-of-range float to int is undefined in C++, so the limits have to be applied
  // before the cast.
  EXPECT_EQ(Mathf::FloorToInt(3e9f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-3e9f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::NegativeInfinity), INT_MIN);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // The tolerance grows with the operands: at 1e6 a gap of 0.5 passes and 2 fails, while at 1 a
  // gap of 0.00001 is already too wide.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7.0f));
  // About 71,000 times Epsilon, far beyond the floor that lets 7 times Epsilon pass.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(MathfTest, RepeatPingPongAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2.0f), 1.5f);
  // The result stays in [0, length) for negative input too: -0.5 + 2 = 1.5, where fmod would
  // return -0.5.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
  EXPECT_EQ(Mathf::Repeat(4.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
  // Reflected at zero, so the result is not negative.
  EXPECT_FLOAT_EQ(Mathf::PingPong(-0.5f, 2.0f), 0.5f);

  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, -180.0f), 180.0f);  // (-180, 180]
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
  // The result is not wrapped back: 350 + 0.5 * 20 gives 360 rather than 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // the short way
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The step of 30 exceeds the remaining 20, so the target itself is returned, not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, ClampLerpAndFriends) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);  // the minimum is tested first
  EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  // Equal ends give 0 instead of a division by zero.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 5.0f), -1.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  // The type is spelled out because a bare {} does not tell which element type is meant.
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, -1, 7}), 7);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
  float v = 0.0f;
  float x = 0.0f;
  float prev = x;
  for (int i = 0; i < 200; ++i) {
    // v carries the velocity from one call to the next, so the caller has to keep it. 200 steps of
    // 1/60 s cover more than ten smoothing times of 0.3 s.
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
    ASSERT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // maxSpeed caps the step.
  v = 0.0f;
  // A speed of 1 over a step of 1 second allows a move of about 1, although the target is 100
  // away.
  float capped = Mathf::SmoothDamp(0.0f, 100.0f, v, 0.1f, 1.0f, 1.0f);
  EXPECT_LE(capped, 1.0f + 1e-5f);
}

TEST(MathfTest, PowersOfTwo) {
  EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
  EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1024), 1024);
  // 5 is 1 away from 4 and 3 away from 8; 6 is 2 away from both.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);  // ties go up
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
  EXPECT_TRUE(Mathf::IsPowerOfTwo(0));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
}

TEST(MathfTest, FixedTextLikeTheEngineRuntime) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // Ties go away from zero, unlike Round: 0.25 gives 0.3 and 2.5 gives 3. Rounding starts from
  // about seven significant digits, not the exact binary value, so 0.35f, stored slightly below
  // 0.35, still gives 0.4, and 123.456789f becomes 123.4568 padded with a zero. A negative value
  // that rounds to zero loses its sign.
  const Case cases[] = {
      {0.05f, 1, "0.1"},
      {0.25f, 1, "0.3"},
      {0.35f, 1, "0.4"},
      {-1.25f, 1, "-1.3"},
      {-0.04f, 1, "0.0"},
      {-0.0f, 1, "0.0"},
      {9.99f, 1, "10.0"},
      {2.5f, 0, "3"},
      {0.0f, 3, "0.000"},
      {1e10f, 1, "10000000000.0"},
      {123.456789f, 5, "123.45680"},
      {0.0004f, 3, "0.000"},
      {0.0005f, 3, "0.001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::detail::FormatFixed(c.value, c.decimals), c.text) << c.value;
  }
  EXPECT_EQ(engine::detail::FormatFixed(Mathf::NegativeInfinity, 1), "-Infinity");
}

}  // namespace
