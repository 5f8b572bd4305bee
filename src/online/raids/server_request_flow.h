#pragma once
// The request loop of the raid result runners: once started, it calls its step after one step
// interval and then every interval, on the game's frame time, until stopped. Time is counted in
// whole microseconds so that frames of 1/60 s reach each interval on the frame they should.
// Main thread.
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace riposte {

class ServerRequestFlow {
 public:
  // Seconds: the delay before the first call and the repeat interval.
  static constexpr float kStepInterval = 0.1f;

  explicit ServerRequestFlow(std::function<void()> step) : step_(std::move(step)) {}

  void Start() {
    running_ = true;
    elapsedUs_ = 0;
    calls_ = 0;
  }
  void Stop() { running_ = false; }
  bool IsRunning() const { return running_; }
  std::int64_t Calls() const { return calls_; }

  // A frame of that many seconds: every interval it completes calls the step once; a step that
  // stops the flow ends the frame's calls.
  void Advance(float seconds) {
    if (!running_ || !(seconds > 0.0f)) return;
    elapsedUs_ += std::llround(static_cast<double>(seconds) * 1e6);
    const std::int64_t intervalUs = std::llround(static_cast<double>(kStepInterval) * 1e6);
    while (running_ && elapsedUs_ >= (calls_ + 1) * intervalUs) {
      ++calls_;
      if (step_) step_();
    }
  }

 private:
  std::function<void()> step_;
  bool running_ = false;
  std::int64_t elapsedUs_ = 0;
  std::int64_t calls_ = 0;
};

}  // namespace riposte
