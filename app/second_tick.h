#pragma once
// The application hub's once-a-second tick while the hub's own clock is unknown: headless, no
// game server answers its time request, so the hub never starts ticking and the save scheduler
// (and every other listener of the tick) would never hear it. Raised from the engine's unscaled
// time before Update, in the hub's own rhythm (more than a second since the last one), once the
// start-up's scripts are done.
#include "platform/engine/frame_phases.h"

namespace riposte::app {

class SecondTick {
 public:
  SecondTick();
  ~SecondTick();
  SecondTick(const SecondTick&) = delete;
  SecondTick& operator=(const SecondTick&) = delete;

  // The check of one frame (the frame phase runs it).
  void Step();
  int ticks() const { return ticks_; }

 private:
  engine::FramePhases::Id phase_ = 0;
  double last_ = 0.0;
  int ticks_ = 0;
};

}  // namespace riposte::app
