#include "generic/internal/delay_job.h"
#include "generic/job.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/engine_fixture.h"

namespace {

using riposte::DelayJob;
using riposte::JobBase;

// Waits `waits` frames, counting its steps.
class CountingJob : public JobBase {
 public:
  explicit CountingJob(int waits) : waits_(waits) {}
  int steps = 0;

 protected:
  bool Step(int /*state*/) override {
    ++steps;
    if (steps <= waits_) return Wait(nullptr);
    return false;
  }

 private:
  int waits_;
};

class JobTest : public engine::testing::EngineTest {};

TEST_F(JobTest, StatesRunZeroThenWaitingThenFinished) {
  CountingJob job(1);
  EXPECT_EQ(job.State(), JobBase::kBeforeStart);
  EXPECT_TRUE(job.MoveNext());
  EXPECT_EQ(job.State(), JobBase::kWaiting);
  EXPECT_FALSE(job.MoveNext());
  EXPECT_EQ(job.State(), JobBase::kFinished);
  EXPECT_FALSE(job.MoveNext());
  EXPECT_EQ(job.steps, 2);
}

TEST_F(JobTest, ADisposedJobEndsOnItsNextResumeWithoutAnotherStep) {
  CountingJob job(5);
  ASSERT_TRUE(job.MoveNext());
  job.Dispose();
  EXPECT_TRUE(job.Disposed());
  EXPECT_EQ(job.State(), JobBase::kFinished);
  EXPECT_FALSE(job.MoveNext());
  EXPECT_EQ(job.steps, 1);
}

TEST_F(JobTest, ResetIsRefused) {
  CountingJob job(1);
  EXPECT_THROW(job.Reset(), riposte::NotSupportedException);
}

TEST_F(JobTest, AThrowingStepLeavesTheJobFinished) {
  class Throwing : public JobBase {
   protected:
    bool Step(int) override { throw std::runtime_error("step"); }
  } job;
  EXPECT_THROW(job.MoveNext(), std::runtime_error);
  EXPECT_FALSE(job.MoveNext());
}

// Resume number (1-based) on which the action runs, for seconds and a frame length.
struct DelayCase {
  float seconds;
  double frame;
  int runsOnResume;
};

class DelayJobTest : public engine::testing::EngineTest,
                     public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayJobTest, RunsTheActionOnceOnTheExpectedResume) {
  const DelayCase c = GetParam();
  int runs = 0;
  engine::Event<> action;
  action.Add(this, [&runs] { ++runs; });
  DelayJob job(c.seconds, action);
  Frame(c.frame);  // the first frame of a test has a fixed delta; resumes read later ones
  int resume = 0;
  bool more = true;
  while (more && resume < 20) {
    if (resume > 0) Frame(c.frame);
    more = job.MoveNext();
    ++resume;
    if (runs > 0) break;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(resume, c.runsOnResume);
  EXPECT_FALSE(more);
  EXPECT_FALSE(job.MoveNext());
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayJobTest,
                         ::testing::Values(DelayCase{0.0f, 0.3, 1}, DelayCase{-1.0f, 0.3, 1},
                                           // a 0.3 s frame counts as 0.1 s
                                           DelayCase{0.05f, 0.3, 2}, DelayCase{0.25f, 0.3, 4},
                                           DelayCase{0.05f, 0.02, 4}));

TEST_F(JobTest, AFailingListenerDoesNotStopTheOthers) {
  int runs = 0;
  engine::Event<> action;
  action.Add(this, [] { throw std::runtime_error("listener"); });
  action.Add(this, [&runs] { ++runs; });
  DelayJob job(0.0f, action);
  EXPECT_FALSE(job.MoveNext());
  EXPECT_EQ(runs, 1);
}

TEST_F(JobTest, ADelayJobRunsOnTheSchedulerAsARoutine) {
  int runs = 0;
  engine::Event<> action;
  action.Add(this, [&runs] { ++runs; });
  auto job = std::make_shared<DelayJob>(0.05f, action);
  Frame();
  engine::Routine routine = JobBase::Start(job);
  EXPECT_TRUE(routine.MoveNext());
  Frame(0.03);
  EXPECT_TRUE(routine.MoveNext());
  Frame(0.03);
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(runs, 1);
}

}  // namespace
