#pragma once
// Frames on a clock of their own, 1/60 s a frame, while the object lives: what waits for an
// engine time (banners, tweens, a video) takes the same frames in every run, however fast the
// runner goes. The previous clock comes back after.
#include <memory>

#include "platform/engine/time.h"

namespace riposte::app {

class FixedFrameClock {
 public:
  FixedFrameClock() : previous_(engine::Time::clock()), clock_(std::make_shared<engine::ManualClock>()) {
    engine::Time::SetClock(clock_);
  }
  ~FixedFrameClock() { engine::Time::SetClock(previous_); }
  FixedFrameClock(const FixedFrameClock&) = delete;
  FixedFrameClock& operator=(const FixedFrameClock&) = delete;
  void Step() { clock_->Advance(1.0 / 60.0); }

 private:
  std::shared_ptr<engine::FrameClock> previous_;
  std::shared_ptr<engine::ManualClock> clock_;
};

}  // namespace riposte::app
