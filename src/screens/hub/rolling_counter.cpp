/*
 * Each Step adds a growing amount to the shown value, and once the target is reached or passed,
 * Finish sets both equal.
 */
#include "screens/hub/rolling_counter.h"

#include <cmath>

#include "platform/engine/time.h"

namespace riposte {

void RollingCounter::Reset(double x) {
  current_ = target_ = Clamp(x);
  running_ = false;
  elapsed_ = 0.0f;
}

void RollingCounter::SetTarget(double x) {
  target_ = Clamp(x);
  // A roll under way keeps its pace and heads for the new target.
  if (running_) return;
  running_ = true;
  accumulator_ = 0.0f;
  step_ = 1.0;
}

void RollingCounter::Finish() {
  elapsed_ = 0.0f;
  running_ = false;
  current_ = target_;
}

void RollingCounter::Step() { Step(engine::Time::deltaTime()); }

void RollingCounter::Step(float frameSeconds) {
  if (!running_) return;
  elapsed_ += frameSeconds;
  // Short frames add up until the first 1/60 s; after that the roll moves every frame.
  if (elapsed_ < kMinFrame) return;
  // elapsed_ keeps growing between frames: at 1/60 s and speed 1 the steps are about 2.02, then
  // 3.07.
  accumulator_ += elapsed_ * speed_;
  step_ += std::exp(static_cast<double>(accumulator_));
  bool arrived;
  if (target_ > current_) {
    current_ += step_;
    arrived = current_ >= target_;
  } else {
    current_ -= step_;
    arrived = current_ <= target_;
  }
  if (arrived) Finish();
}

}  // namespace riposte
