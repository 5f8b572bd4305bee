#pragma once
// Scripted pointer gestures of the runner: presses, clicks on objects and drags, fed to the
// engine's input between frames, so the headless game can be driven from the command line.
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {

class PointerScript {
 public:
  // Takes the gestures; an action "@N" is seen by the frame that runs after N frames.
  explicit PointerScript(std::vector<PointerAction> actions);
  ~PointerScript();
  PointerScript(const PointerScript&) = delete;
  PointerScript& operator=(const PointerScript&) = delete;

  // Sets the input for the frame that comes after `framesRun` frames (the end-of-frame phase
  // calls it; the constructor does for frame 0).
  void Prepare(long long framesRun);

 private:
  std::vector<PointerAction> actions_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

}  // namespace riposte::app
