/*
 * Checks the gauges kept per indicator kind and the arithmetic of the hit meter. Start arms a
 * gauge, Step moves it towards its target and reports whether it moved, and RefusesPress blocks
 * input until it is full. Kind 14 has its own step call and switches itself off at the end. The
 * meter functions keep their results between 0 and 1, also when a factor is NaN.
 */
#include "fight/internal/runtime/indicator_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using riposte::HitMeterMath;
using riposte::IndicatorState;

TEST(IndicatorStateTest, StartsWithOnlyKind14Running) {
  IndicatorState s;
  for (int k : {9, 10, 11, 13}) {
    EXPECT_FALSE(s.IsActive(k)) << k;
    EXPECT_EQ(s.Slot(k)->steps, 0) << k;
    EXPECT_EQ(s.Slot(k)->target, 1.0f) << k;
  }
  EXPECT_TRUE(s.IsActive(14));
  EXPECT_EQ(s.Slot(14)->steps, 500);
  // Kind 12 has no slot, so callers must expect null here, while IsActive simply answers false.
  EXPECT_EQ(s.Slot(12), nullptr);
  EXPECT_FALSE(s.IsActive(12));
}

TEST(IndicatorStateTest, GaugeFillsOverStepsTimesDivisor) {
  struct Case {
    int steps, divisor, ticks;
  };
  for (const Case c : {Case{10, 1, 10}, Case{10, 2, 20}, Case{3, 1, 3}}) {
    IndicatorState s;
    s.Start(9, c.steps);
    // Counts the calls that report a move. With 10 steps and divisor 2 the gauge takes 20 calls,
    // and it must land on exactly 1.0f, since an accumulated rounding error would add a call or
    // leave it short.
    int moves = 0;
    while (s.Step(9, c.divisor)) ++moves;
    EXPECT_EQ(moves, c.ticks) << c.steps << " x " << c.divisor;
    EXPECT_EQ(s.Slot(9)->current, 1.0f);
  }
}

TEST(IndicatorStateTest, ZeroStepsJumpToTheTargetWithoutNaN) {
  struct Case {
    int steps, divisor;
    float target;
  };
  // Start clamps steps to 1, so arm the slot by hand for the degenerate products.
  for (const Case c : {Case{0, 1, 1.0f}, Case{5, 0, 1.0f}, Case{0, 1, 0.0f}, Case{-3, 2, 0.5f}}) {
    // The products of steps and divisor here are 0, 0, 0 and -6, none of which can serve as a
    // number of ticks to divide by.
    IndicatorState s;
    s.SetActive(10, true);
    s.Slot(10)->steps = c.steps;
    s.Slot(10)->target = c.target;
    s.Slot(10)->current = 0.25f;
    // The jump counts as one move even when the target 0 lies below the current 0.25.
    EXPECT_TRUE(s.Step(10, c.divisor));
    EXPECT_EQ(s.Slot(10)->current, c.target) << c.steps << " " << c.divisor;
    EXPECT_FALSE(s.Step(10, c.divisor));  // reached: no further announcements
  }
}

TEST(IndicatorStateTest, StartAndCancelTouchOnlyGaugeKinds) {
  IndicatorState s;
  EXPECT_TRUE(s.Start(9, 0));
  EXPECT_EQ(s.Slot(9)->steps, 1);
  EXPECT_FALSE(s.Start(12, 20));
  s.Slot(9)->current = 0.5f;
  EXPECT_TRUE(s.Cancel(9));
  EXPECT_FALSE(s.IsActive(9));
  EXPECT_EQ(s.Slot(9)->current, 0.0f);
  EXPECT_FALSE(s.Cancel(12));
}

TEST(IndicatorStateTest, Kind14SwitchesItselfOffWhenFull) {
  IndicatorState s;
  // Two steps with divisor 1 fill the gauge on the second call. That call still returns true,
  // although it has already cleared the active flag.
  s.Slot(14)->steps = 2;
  EXPECT_TRUE(s.StepKind14(1));
  EXPECT_TRUE(s.IsActive(14));
  EXPECT_TRUE(s.StepKind14(1));
  EXPECT_FALSE(s.IsActive(14));
  EXPECT_FALSE(s.StepKind14(1));
}

TEST(IndicatorStateTest, PressesWaitForFullGauges) {
  IndicatorState s;
  EXPECT_FALSE(s.RefusesPress(9));   // inactive gauges never refuse
  s.Start(9, 4);
  EXPECT_TRUE(s.RefusesPress(9));
  s.Slot(9)->current = 1.0f;
  EXPECT_FALSE(s.RefusesPress(9));
  s.SetActive(14, false);
  EXPECT_TRUE(s.RefusesPress(14));   // kind 14 refuses below target whatever its flag
  EXPECT_FALSE(s.RefusesPress(12));
  EXPECT_FALSE(s.RefusesPress(3));
}

TEST(HitMeterMathTest, FillFollowsTheExponentAndClamps) {
  struct Case {
    float meter, c, b, e, amount, want;
  };
  // The first row gives 1 x 1 x 2^-2 x 10 = 2.5, the second 2^-5 x 10 = 0.3125, the third 0.5 - 1
  // = -0.5, and the last 2 x 0.5 x 0.5 x 1 + 0.2 = 0.7.
  const Case cases[] = {
      {0, 1, 1, -2, 10, 1.0f},       // 2.5 caps at 1
      {0, 1, 1, -5, 10, 0.3125f},
      {0.5f, 1, 1, 0, -1, 0.0f},     // at or below 0 gives 0
      {0.2f, 2, 0.5f, -1, 1, 0.7f},  // C x (B x 2^e) x amount + meter
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(HitMeterMath::Fill(c.meter, c.c, c.b, c.e, c.amount), c.want) << c.e;
  EXPECT_EQ(HitMeterMath::Fill(0.4f, NAN, 1, 0, 1), 0.4f);  // a bad factor keeps the meter
}

TEST(HitMeterMathTest, AddingPointFourThreeTimesFillsTheMeter) {
  float m = 0.0f;
  const float want[] = {0.4f, 0.8f, 1.0f};
  for (float w : want) {
    // The third addition would reach 1.2 and is capped at 1.
    m = HitMeterMath::Add(m, 0.4f);
    EXPECT_FLOAT_EQ(m, w);
  }
  EXPECT_EQ(HitMeterMath::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(HitMeterMath::Clamp01(-0.5f), 0.0f);
  // NaN has no earlier meter to fall back on here, so it becomes 0, whereas Fill keeps the old
  // value.
  EXPECT_EQ(HitMeterMath::Clamp01(NAN), 0.0f);
}

}  // namespace
