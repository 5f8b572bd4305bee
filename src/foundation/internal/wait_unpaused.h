#pragma once
// A wait that lasts `seconds` of game time during which the job runner was not paused: while
// the runner is paused (or the time scale is 0) the remaining time stands still.
//   co_yield WaitUnpaused(2.0f);
#include "platform/engine/routine.h"

namespace riposte {

class WaitUnpaused : public engine::CustomYieldInstruction {
 public:
  explicit WaitUnpaused(float seconds) : remaining_(seconds) {}

  float remaining() const { return remaining_; }
  void set_remaining(float seconds) { remaining_ = seconds; }

  // Asked once per frame: takes the frame's scaled delta off unless the runner is paused;
  // waits while at least 1e-7 s remain.
  bool keepWaiting() override;

 private:
  float remaining_;
};

}  // namespace riposte
