#pragma once
// Scripted keys of the runner (--key): held and let go through the engine's input between
// frames, on the same frame count as the pointer gestures and the pictures.
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {

class KeyScript {
 public:
  // A key "@N-M" is down in the frame that runs after N frames and up again in the one after
  // M + 1 frames.
  explicit KeyScript(std::vector<KeyAction> actions);
  ~KeyScript();
  KeyScript(const KeyScript&) = delete;
  KeyScript& operator=(const KeyScript&) = delete;

  // Sets the keys for the frame that comes after `framesRun` frames.
  void Prepare(long long framesRun);

 private:
  std::vector<KeyAction> actions_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

}  // namespace riposte::app
