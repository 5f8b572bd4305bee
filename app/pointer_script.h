#pragma once
// Scripted input of the runner: pointer presses, clicks on objects and drags, and keys held
// (--key), fed to the engine's input between frames, so the headless game can be driven from
// the command line.
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {

class PointerScript {
 public:
  // Takes the gestures and keys; an action "@N" is seen by the frame that runs after N frames,
  // a key "@N-M" is down from that frame and up again in the one after M + 1 frames.
  explicit PointerScript(std::vector<PointerAction> actions, std::vector<KeyAction> keys = {});
  ~PointerScript();
  PointerScript(const PointerScript&) = delete;
  PointerScript& operator=(const PointerScript&) = delete;

  // Sets the input for the frame that comes after `framesRun` frames (the end-of-frame phase
  // calls it; the constructor does for frame 0).
  void Prepare(long long framesRun);

 private:
  std::vector<PointerAction> actions_;
  std::vector<KeyAction> keys_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

}  // namespace riposte::app
