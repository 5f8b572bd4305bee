#pragma once
// The fixture of the headless walks: the runner plays from a fresh start-up in one test process,
// its clock advanced one frame's time at each frame's end, and the walk's own steps run after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/input.h"
#include "platform/engine/frame_phases.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/engine_fixture.h"

namespace riposte::app::testing {

// A click on the centre of the UI object at the path after the given frame.
inline PointerAction ClickOn(const std::string& path, long long frame) {
  PointerAction click;
  click.kind = PointerAction::Kind::ClickOn;
  click.path = path;
  click.frame = frame;
  return click;
}

// A key pressed and released at the given frame.
inline KeyAction Tap(engine::KeyCode key, long long frame) {
  KeyAction action;
  action.key = static_cast<int>(key);
  action.frame = frame;
  action.until = frame;
  return action;
}

// Whether any of the input layers is held by something on screen (a window, a transition).
inline bool AnyInputLayerBlocked() {
  for (int level = 1; level <= 3; ++level) {
    if (InputBlock::IsBlocked(level)) return true;
  }
  return false;
}

class RunnerWalkTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStartupForFreshProcess();
  }
  void TearDown() override {
    engine::FramePhases::Remove(tick_);
    engine::FramePhases::Remove(steps_);
    EngineTest::TearDown();
  }
  // The walks' runner: unpaced, past the tutorial, on this test's own home.
  RunnerOptions WalkOptions() {
    RunnerOptions options;
    options.paced = false;
    options.skip_tutorial = true;
    options.home_dir = tempDir().string();
    return options;
  }
  // Each frame's end advances the clock by one frame. The device's wall clock starts at a fixed
  // instant in UTC and moves with the frames too, so what a walk shows of dates and count-downs
  // is the same on every run.
  static constexpr std::int64_t kWalkEpochSeconds = 1772442000;  // 2026-03-02 09:00 UTC
  void StartWalkClock() {
    walkFrames_ = 0;
    engine::DeviceClock::SetFixedOffsetSeconds(0);
    engine::DeviceClock::SetFixedUtcTicks(WalkTicks());
    tick_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "walk clock", [this] {
      clock().Advance(1.0 / 60.0);
      ++walkFrames_;
      engine::DeviceClock::SetFixedUtcTicks(WalkTicks());
    });
  }
  // Idle time passed in long frames: the coming frame stands for kLongFrame frames on every
  // clock the game reads (the engine's, the device's, the in-process server's), short of the
  // engine's longest frame, so that the game's timers and the server's still come one by one and
  // in their order, only without the idle frames between.
  static constexpr int kLongFrame = 18;
  void LengthenNextFrame() {
    const auto frameClock = std::dynamic_pointer_cast<engine::ManualClock>(engine::Time::clock());
    ASSERT_TRUE(frameClock) << "the run's frames are not on a clock a walk moves";
    frameClock->Advance((kLongFrame - 1) / 60.0);
    walkFrames_ += kLongFrame - 1;
    engine::DeviceClock::SetFixedUtcTicks(WalkTicks());
    OnlineRun::LengthenNextFrame(kLongFrame);
  }
  // The walk's steps after each frame (then `after`), the frames long while it waits on a step
  // that passes time; the run ends kTailFrames after the walk is through (the run's frames stay
  // its bound). A walk that counts what may come later (a retry, a late answer, a second request)
  // watches `watchSeconds` of game time after its last step instead, passed in long frames.
  static constexpr int kTailFrames = 120;
  // What a counting walk watches: six times the session's ten-second time-out, four times the
  // longest the faults hold an answer back (15 s).
  static constexpr int kWatchSeconds = 60;
  void FollowWalk(Walk& walk, const char* name, std::function<void()> after = nullptr, int watchSeconds = 0) {
    throughFor_ = 0;
    throughAt_ = -1;
    steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, name,
                                      [this, &walk, after = std::move(after), watchSeconds] {
      walk.OnFrame();
      if (after) after();
      if (walk.PassingTime()) LengthenNextFrame();
      if (!walk.Stuck().empty()) return;
      if (watchSeconds == 0) {
        if (++throughFor_ == kTailFrames) engine::Application::Quit();
        return;
      }
      if (throughAt_ < 0) throughAt_ = walkFrames_;
      if (walkFrames_ - throughAt_ >= watchSeconds * std::int64_t{60}) {
        engine::Application::Quit();
      } else if (walk.Idle()) {
        LengthenNextFrame();
      }
    });
  }

  std::int64_t WalkTicks() const {
    return engine::DeviceClock::kUnixEpochTicks + kWalkEpochSeconds * engine::DeviceClock::kTicksPerSecond +
           walkFrames_ * engine::DeviceClock::kTicksPerSecond / 60;
  }

  // A whole run on the walk clock with the walks' options: its output; a run that does not end
  // with 0 fails the test.
  std::string RunOnWalkClock(RunnerOptions options) {
    StartWalkClock();
    options.paced = false;
    options.skip_tutorial = true;
    options.home_dir = tempDir().string();
    int code = 0;
    std::string text = RunWithOutput(options, code);
    EXPECT_EQ(code, 0) << text;
    return text;
  }

  std::int64_t walkFrames_ = 0;
  int throughFor_ = 0;
  // The walk clock's frame the walk was through at; -1 before.
  std::int64_t throughAt_ = -1;
  engine::FramePhases::Id tick_ = 0;
  engine::FramePhases::Id steps_ = 0;
};

}  // namespace riposte::app::testing
