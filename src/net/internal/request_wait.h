#pragma once
// Waiting for a WWW with an overall time-out on the engine's monotonic clock, so a server that
// accepts and never answers cannot hang the caller: the wait ends when the request is done or
// the time-out has passed; a timed-out request is disposed and its answer never used.
#include <memory>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/web/www.h"

namespace riposte {

class RequestWait : public engine::CustomYieldInstruction {
 public:
  // A time-out of 0 or less waits for as long as the request takes.
  RequestWait(std::shared_ptr<engine::WWW> www, double timeout_seconds)
      : www_(std::move(www)),
        timeout_(timeout_seconds),
        start_(engine::Time::realtimeSinceStartupAsDouble()) {}

  bool keepWaiting() override {
    if (www_->isDone()) return false;
    if (timeout_ > 0 && engine::Time::realtimeSinceStartupAsDouble() - start_ >= timeout_) {
      timed_out_ = true;
      www_->Dispose();
      return false;
    }
    return true;
  }
  bool timedOut() const { return timed_out_; }

 private:
  std::shared_ptr<engine::WWW> www_;
  double timeout_;
  double start_;
  bool timed_out_ = false;
};

}  // namespace riposte
