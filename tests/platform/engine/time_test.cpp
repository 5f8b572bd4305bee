/*
 * Drives the static Time state with a hand-moved clock: a test advances the clock, then BeginFrame
 * turns the elapsed seconds into the frame's deltas and totals. The fixture resets that shared
 * state around each test, so no scale or count leaks into the next one.
 */
#include "platform/engine/time.h"

#include <gtest/gtest.h>

#include "platform/engine/debug.h"

namespace {

using engine::Time;

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { clock = Time::ResetForTests(); }
  void TearDown() override { Time::ResetForTests(); }

  // The clock must move before BeginFrame, which measures the time passed since the previous
  // frame.
  void Frame(double seconds) {
    clock->Advance(seconds);
    Time::BeginFrame();
  }

  std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(TimeTest, FirstFrameAndAccumulation) {
  EXPECT_EQ(Time::frameCount(), 0);
  Time::BeginFrame();
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kFirstFrameDelta);
  Frame(0.1);
  Frame(0.05);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  // The first frame counts as 0.02 although the clock stood still, so the sum is 0.02 + 0.1 +
  // 0.05; real time has only 0.15.
  EXPECT_FLOAT_EQ(Time::time(), 0.17f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.17f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.15f);
  clock->Advance(1.0);  // read live, not per frame
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.15f);
}

TEST_F(TimeTest, ZeroScaleFreezesScaledTimeOnly) {
  Time::BeginFrame();
  Time::set_timeScale(0.0f);
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.02f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.22f);
  Time::set_timeScale(2.0f);
  Frame(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
}

TEST_F(TimeTest, LongFrameIsClampedToMaximumDeltaTime) {
  Time::BeginFrame();
  Frame(5.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kDefaultMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kDefaultMaximumDeltaTime);
  Time::set_maximumDeltaTime(0.1f);
  Time::set_timeScale(0.5f);
  Frame(1.0);
  // Clamping comes before scaling: 1.0 is cut to 0.1, then halved to 0.05.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  // unscaled time follows the clamped frames; the real time does not
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.02f + Time::kDefaultMaximumDeltaTime + 0.1f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 6.0f);
  clock->Set(0.0);  // a clock set back gives an empty frame
  Time::BeginFrame();
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(TimeTest, OutOfRangeTimeScaleIsRefused) {
  engine::LogCapture log;
  Time::set_timeScale(0.5f);
  Time::set_timeScale(-1.0f);
  // A refused value leaves the earlier scale in force and logs one error.
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
