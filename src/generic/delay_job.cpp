/*
 * Counts unscaled frame time until the wait is over, then raises the callback and ends; a wait of
 * zero passes in the first step.
 */
#include "generic/internal/delay_job.h"

#include "generic/internal/delegate_ext.h"
#include "platform/engine/time.h"

namespace riposte {

bool DelayJob::Step(int state) {
  if (state == kBeforeStart) {
    elapsed_ = 0.0f;
  } else {
    float frame = engine::Time::unscaledDeltaTime();
    // One long stall adds at most this cap.
    if (frame > kMaxFrameSeconds) frame = kMaxFrameSeconds;
    elapsed_ += frame;
  }
  if (elapsed_ < seconds_) return Wait(nullptr);
  DelegateExt::SafeInvoke(action_);
  return false;
}

}  // namespace riposte
