#pragma once
// The fixture every engine-level test builds on: an empty world, a manual clock and a log
// capture, and helpers that run frames of the player loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/engine/debug.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/time.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  // Advances the clock by dt, then runs one frame (the clock moves before the frame, so the
  // frame's deltaTime is dt; the very first frame of a test uses the engine's first-frame
  // delta instead).
  void Frame(double dt = kFrame);
  void Frames(int n, double dt = kFrame);

  // Runs frames of `dt` until `done` holds; false once `limit` of real time passed. Between
  // frames it waits for work another thread hands to the main thread (web and socket
  // answers), a few milliseconds at most, so conditions that only need frames move on too.
  template <class Pred>
  bool PumpUntil(Pred done, double dt = kFrame,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) return false;
      Frame(dt);
      if (done()) return true;
      MainThreadQueue::WaitForPost(std::min(now + std::chrono::milliseconds(5), deadline));
    }
    return true;
  }

  ManualClock& clock() { return *clock_; }
  LogCapture& log() { return *log_; }
  // A folder of this test's own, removed afterwards (preferences live there).
  const std::filesystem::path& tempDir() const { return temp_dir_; }

 private:
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<LogCapture> log_;
  std::filesystem::path temp_dir_;
};

}  // namespace engine::testing
