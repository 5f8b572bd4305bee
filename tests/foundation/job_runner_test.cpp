/*
 * Drives the job runner frame by frame and checks when a routine's steps run and when its job
 * enters and leaves the map that RunnerJob::Find searches. Add takes the first step at once or, on
 * request, one frame later; from then on the passing frames resume the routine, unless the runner
 * is paused. A job leaves the map when it ends, throws, is removed or loses its runner. Several
 * tests rest on exact frame counts or summed frame times, so the number and length of the frames
 * they step matter.
 */
#include "foundation/job_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/internal/wait_unpaused.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;
using engine::Routine;

class JobRunnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    runner_ = JobRunner::Instance();
  }

  // Records the frame of each of its steps, yielding the next-frame wait `steps` times.
  Routine Counter(std::vector<int>& frames, int steps) {
    // A count of 2 records three frames, one before each yield and one after the last; a count of
    // 0 records once and ends without yielding.
    for (int i = 0; i < steps; ++i) {
      frames.push_back(engine::Time::frameCount());
      co_yield nullptr;
    }
    frames.push_back(engine::Time::frameCount());
  }

  engine::Ref<JobRunner> runner_;
};

TEST_F(JobRunnerTest, IsOnePersistentComponent) {
  EXPECT_TRUE(JobRunner::Instance() == runner_);
  EXPECT_EQ(runner_->gameObject()->name(), JobRunner::kHostName);
  EXPECT_EQ(runner_->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(JobRunnerTest, FirstFrameWaitHoldsTheFirstStepOneFrame) {
  std::vector<int> held, direct;
  const int now = engine::Time::frameCount();
  runner_->Add(Counter(held, 2), true);
  runner_->Add(Counter(direct, 2), false);
  EXPECT_EQ(direct, (std::vector<int>{now}));  // first step inside Add
  EXPECT_TRUE(held.empty());
  // The held routine starts one frame late, so it needs the third frame to record now + 3 and end;
  // the direct one has ended at now + 2.
  Frames(3);
  EXPECT_EQ(direct, (std::vector<int>{now, now + 1, now + 2}));
  EXPECT_EQ(held, (std::vector<int>{now + 1, now + 2, now + 3}));
  EXPECT_EQ(RunnerJob::RunningCount(), 0u);  // both ended and left the map
}

TEST_F(JobRunnerTest, EmptyRoutineIsIgnored) {
  EXPECT_FALSE(runner_->Add(Routine()));
  runner_->Remove(Routine());
  EXPECT_EQ(RunnerJob::RunningCount(), 0u);
}

TEST_F(JobRunnerTest, RemoveFromInsideTheRoutineStopsItsSteps) {
  int steps = 0;
  // Captured by reference because the routine needs its own handle: the first step runs inside
  // Add, before the assignment, and the second step reads it a frame later.
  Routine handle;
  // The coroutine reaches its captures through the lambda object, so body has to outlive the
  // routine.
  auto body = [&]() -> Routine {
    ++steps;
    co_yield nullptr;
    ++steps;
    runner_->Remove(handle);
    co_yield nullptr;
    ++steps;  // never reached
  };
  handle = runner_->Add(body(), false);
  Frames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(RunnerJob::Find(handle));
}

TEST_F(JobRunnerTest, RemovingTwiceOrAfterTheEndDoesNothing) {
  std::vector<int> frames;
  Routine ended = runner_->Add(Counter(frames, 0), false);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_FALSE(RunnerJob::Find(ended));  // ended at its first step: out of the map at once
  runner_->Remove(ended);

  std::vector<int> other;
  Routine job = runner_->Add(Counter(other, 10), true);
  // The first-frame wait delays the first step to the first of these frames, so two frames give
  // two records.
  Frames(2);
  runner_->Remove(job);
  runner_->Remove(job);
  Frames(5);
  EXPECT_EQ(other.size(), 2u);
  EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0u);
}

TEST_F(JobRunnerTest, PauseHoldsEveryJobWhereItIs) {
  std::vector<int> steps;
  auto body = [&]() -> Routine {
    for (int i = 0; i < 6; ++i) {
      steps.push_back(i);
      co_yield nullptr;
    }
  };
  runner_->Add(body(), false);
  // Step 0 ran inside Add; these frames add 1 and 2.
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
  runner_->SetPaused(true);
  EXPECT_TRUE(static_cast<const IJobRunner&>(*runner_).IsPaused());
  Frames(10);
  EXPECT_EQ(steps.size(), 3u);
  runner_->SetPaused(false);
  // The routine goes on from 3, so the pause neither lost nor repeated a step.
  Frames(10);
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(JobRunnerTest, CallerWaitsAreAppliedByTheEngine) {
  int done = 0;
  auto body = [&]() -> Routine {
    co_yield engine::WaitForSeconds{1.0f};
    ++done;
  };
  runner_->Add(body(), false);
  // Half of the one second has gone by after these frames; seven more bring it to 1.2.
  Frames(5, 0.1);
  EXPECT_EQ(done, 0);
  Frames(7, 0.1);
  EXPECT_EQ(done, 1);
}

TEST_F(JobRunnerTest, AddingARunningRoutineAgainIsRefused) {
  std::vector<int> frames;
  Routine r = runner_->Add(Counter(frames, 3), true);
  // The refusal must leave the running job alone, which the four records below confirm.
  EXPECT_THROW(runner_->Add(r, true), std::invalid_argument);
  Frames(5);
  EXPECT_EQ(frames.size(), 4u);  // the first job ran on, once
}

TEST_F(JobRunnerTest, ARoutineThatThrowsLeavesTheMap) {
  auto body = []() -> Routine {
    co_yield nullptr;
    throw std::runtime_error("job failed");
  };
  Routine r = runner_->Add(body(), false);
  // The throw comes in the second step, during a frame and not inside Add, so it ends up in the
  // log instead of reaching the caller.
  Frames(2);
  EXPECT_FALSE(RunnerJob::Find(r));
  EXPECT_TRUE(log().Contains(LogType::Exception, "job failed"));
  Frames(2);  // the runner itself goes on
  std::vector<int> frames;
  runner_->Add(Counter(frames, 1), true);
  Frames(2);
  EXPECT_EQ(frames.size(), 2u);
}

TEST_F(JobRunnerTest, CallLaterWaitsOneFramePlusRealTime) {
  int called = 0;
  engine::Time::set_timeScale(0.0f);  // real time: runs while the game is paused
  runner_->CallLater([&] { ++called; }, 1.0f);
  Frame(0.5);  // the first-frame wait
  // The 0.5 of the first frame does not count: if it did, 1.4 seconds would be up here. Just 0.9
  // has been counted, and two more frames make 1.1.
  Frames(9, 0.1);
  EXPECT_EQ(called, 0);
  Frames(2, 0.1);
  EXPECT_EQ(called, 1);
  Frames(20, 0.1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(RunnerJob::RunningCount(), 0u);
}

TEST_F(JobRunnerTest, RepeatModes) {
  std::vector<int> wait_first, call_first;
  // Mode 0 waits the interval before its first call and mode 1 calls before waiting; both sit out
  // one frame first.
  Routine a = runner_->Repeat([&] { wait_first.push_back(engine::Time::frameCount()); }, 0, 1.0f);
  Routine b = runner_->Repeat([&] { call_first.push_back(engine::Time::frameCount()); }, 1, 1.0f);
  const int start = engine::Time::frameCount();
  Frame(0.25);
  EXPECT_TRUE(wait_first.empty());
  EXPECT_EQ(call_first, (std::vector<int>{start + 1}));  // after one frame
  Frames(3, 0.25);
  EXPECT_TRUE(wait_first.empty());
  Frames(2, 0.25);  // one frame plus one second
  EXPECT_EQ(wait_first.size(), 1u);
  // With these, 46 frames of 0.25 make 11.5 seconds. The last call of both is at 11.25, which is k
  // = 10 for wait first and k = 11 for call first.
  Frames(40, 0.25);
  // Calls at 0.25 + k seconds (call first) and 1.25 + k seconds (wait first), k = 0, 1, ...
  EXPECT_EQ(wait_first.size(), 11u);
  EXPECT_EQ(call_first.size(), 12u);
  runner_->Remove(a);
  runner_->Remove(b);
  Frames(20, 0.25);
  EXPECT_EQ(wait_first.size(), 11u);
  EXPECT_EQ(RunnerJob::RunningCount(), 0u);
}

TEST_F(JobRunnerTest, RepeatRefusesAnUnknownMode) {
  int called = 0;
  EXPECT_FALSE(runner_->Repeat([&] { ++called; }, 2, 1.0f));
  EXPECT_TRUE(log().Contains(LogType::Error, "mode 2"));
  Frames(3);
  EXPECT_EQ(called, 0);
}

TEST_F(JobRunnerTest, DestroyedRunnerIsReplacedAndItsJobsEnd) {
  std::vector<int> frames;
  Routine r = runner_->Add(Counter(frames, 100), true);
  engine::Object::Destroy(runner_->gameObject());
  Frame();
  EXPECT_FALSE(runner_);
  // If the job stayed in the map, adding r to the new runner would be refused as already running.
  EXPECT_FALSE(RunnerJob::Find(r));
  auto fresh = JobRunner::Instance();
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(fresh->Add(r, false));  // the routine can run again on the new runner
}

TEST_F(JobRunnerTest, AnInactiveRunnerKeepsNoJobItCannotRun) {
  std::vector<int> frames;
  runner_->gameObject()->SetActive(false);
  Routine r = runner_->Add(Counter(frames, 3), true);
  EXPECT_FALSE(RunnerJob::Find(r));
  runner_->gameObject()->SetActive(true);
  EXPECT_TRUE(runner_->Add(r, true));  // not stuck as "running"
  Frames(5);
  EXPECT_EQ(frames.size(), 4u);
}

TEST_F(JobRunnerTest, WaitUnpausedCountsOnlyUnpausedGameTime) {
  int done = 0;
  auto body = [&]() -> Routine {
    co_yield WaitUnpaused(1.0f);
    ++done;
  };
  runner_->Add(body(), false);
  // These five frames count for 0.5 seconds. The 30 paused frames and the 30 at time scale 0 add
  // nothing, four more frames make 0.9, and the last three pass the full second.
  Frames(5, 0.1);
  runner_->SetPaused(true);
  Frames(30, 0.1);
  engine::Time::set_timeScale(0.0f);
  runner_->SetPaused(false);
  Frames(30, 0.1);
  EXPECT_EQ(done, 0);
  engine::Time::set_timeScale(1.0f);
  Frames(4, 0.1);
  EXPECT_EQ(done, 0);
  Frames(3, 0.1);
  EXPECT_EQ(done, 1);
}

TEST_F(JobRunnerTest, WaitUnpausedTest) {
  // Sets the frame time that the waits below count with. No other frame passes, so a keepWaiting
  // call itself takes 0.25 off what is left: held keeps its 0.5 while paused and drops to 0.25 at
  // the next call.
  Frame(0.25);
  WaitUnpaused none(0.0f);
  EXPECT_FALSE(none.keepWaiting());
  WaitUnpaused negative(-1.0f);
  EXPECT_FALSE(negative.keepWaiting());
  WaitUnpaused tiny(0.25f + 5e-8f);
  EXPECT_FALSE(tiny.keepWaiting());  // below 1e-7 left counts as elapsed
  WaitUnpaused held(0.5f);
  runner_->SetPaused(true);
  EXPECT_TRUE(held.keepWaiting());
  EXPECT_EQ(held.remaining(), 0.5f);
  runner_->SetPaused(false);
  EXPECT_TRUE(held.keepWaiting());
  EXPECT_EQ(held.remaining(), 0.25f);
}

}  // namespace
}  // namespace riposte
