// The rolling counter: clamped targets, the exponentially growing step, the landing on the
// target and frames shorter than 1/60 s.
#include "screens/hub/rolling_counter.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

// Each test builds its own counter from a start value, a lower and an upper bound, then advances
// it by hand in fractions or multiples of this frame length. Setting a target starts the roll, and
// stepping moves the current value until it arrives and the counter stops running.
constexpr float kFrame = 1.0f / 60.0f;

TEST(RollingCounterTest, TargetsAndResetsAreClamped) {
  RollingCounter counter(5.0, 0.0, 100.0);
  counter.SetTarget(250.0);
  EXPECT_DOUBLE_EQ(counter.Target(), 100.0);
  counter.Reset(-3.0);
  EXPECT_DOUBLE_EQ(counter.Current(), 0.0);
  EXPECT_DOUBLE_EQ(counter.Target(), 0.0);
  EXPECT_FALSE(counter.IsRunning());
  // The reset left the target at 0, so adding 40 gives 40, which is 0.4 of the 0 to 100 range.
  counter.AddToTarget(40.0);
  EXPECT_DOUBLE_EQ(counter.Target(), 40.0);
  EXPECT_DOUBLE_EQ(counter.TargetFraction(), 0.4);
}

TEST(RollingCounterTest, ARiseRollsWithGrowingStepsAndLandsOnTheTarget) {
  RollingCounter counter(0.0, 0.0, 1e12);
  counter.set_SpeedFactor(0.1f);
  counter.SetTarget(100000.0);
  double last = 0.0;
  double lastStep = 0.0;
  int frames = 0;
  // The frame cap ends the loop if the counter never stops, so the test fails instead of hanging.
  while (counter.IsRunning() && frames < 10000) {
    counter.Step(kFrame);
    const double step = counter.Current() - last;
    // The landing step is left out because the target may cut it short.
    if (counter.IsRunning()) EXPECT_GT(step, lastStep);
    lastStep = step;
    last = counter.Current();
    ++frames;
  }
  EXPECT_FALSE(counter.IsRunning());
  EXPECT_DOUBLE_EQ(counter.Current(), 100000.0);
  EXPECT_GT(frames, 10);
}

TEST(RollingCounterTest, AnEqualTargetEndsOnTheFirstMove) {
  RollingCounter counter(7.0, 0.0, 100.0);
  counter.SetTarget(7.0);
  // Even with no distance to cover, setting a target marks the counter as running; the next step
  // ends it.
  EXPECT_TRUE(counter.IsRunning());
  counter.Step(kFrame);
  EXPECT_FALSE(counter.IsRunning());
  EXPECT_DOUBLE_EQ(counter.Current(), 7.0);
}

TEST(RollingCounterTest, ShortFramesAddUpBeforeTheFirstMove) {
  RollingCounter counter(0.0, 0.0, 1000.0);
  counter.SetTarget(1000.0);
  counter.Step(kFrame / 3.0f);
  counter.Step(kFrame / 3.0f);
  EXPECT_DOUBLE_EQ(counter.Current(), 0.0);
  // Two thirds of a frame moved nothing; another half makes 7/6, past one whole frame.
  counter.Step(kFrame / 2.0f);
  EXPECT_GT(counter.Current(), 0.0);
}

TEST(RollingCounterTest, ANewTargetWhileRunningKeepsTheSpeed) {
  RollingCounter counter(0.0, 0.0, 1e9);
  counter.SetTarget(1e8);
  for (int i = 0; i < 20; ++i) counter.Step(kFrame);
  const double before = counter.Current();
  counter.Step(kFrame);
  const double runningStep = counter.Current() - before;
  counter.SetTarget(1e9);
  const double at = counter.Current();
  counter.Step(kFrame);
  EXPECT_GT(counter.Current() - at, runningStep);
  // An idle counter starts again from step 1.
  counter.Finish();
  counter.SetTarget(counter.Current() + 1000.0);
  const double idle = counter.Current();
  counter.Step(kFrame);
  EXPECT_LT(counter.Current() - idle, runningStep);
}

}  // namespace
}  // namespace riposte
