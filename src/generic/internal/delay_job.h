#pragma once
// The time-out job of a pending server request: waits the given seconds of unscaled frame time
// (each frame counted as at most 0.1 s, so a stall does not fire a time-out at once), then runs
// the action once, each listener guarded. With 0 seconds or less the action runs on the first
// resume.
#include "generic/job.h"
#include "platform/engine/event.h"

namespace riposte {

class DelayJob : public JobBase {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;

  DelayJob(float seconds, engine::Event<> action) : seconds_(seconds), action_(std::move(action)) {}

  float Seconds() const { return seconds_; }
  float Elapsed() const { return elapsed_; }

 protected:
  bool Step(int state) override;

 private:
  float seconds_ = 0.0f;
  engine::Event<> action_;
  float elapsed_ = 0.0f;
};

}  // namespace riposte
