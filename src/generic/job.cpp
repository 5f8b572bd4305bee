/*
 * Advances a job one step per resume: Step must call Wait to be resumed again, and a job disposed
 * mid-step can still yield that wait.
 */
#include "generic/job.h"

#include <utility>

namespace riposte {

bool JobBase::MoveNext() {
  const int state = state_;
  state_ = kFinished;
  if (state == kFinished) return false;
  return Step(state);
}

bool JobBase::Wait(engine::Yield value) {
  current_ = std::move(value);
  if (!disposed_) state_ = kWaiting;
  return true;
}

void JobBase::Dispose() {
  disposed_ = true;
  state_ = kFinished;
}

}  // namespace riposte
