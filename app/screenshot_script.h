#pragma once
// The runner's screenshots: a picture of the screen after each requested number of frames,
// drawn at the very end of that frame (or at once for frame 0).
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {

class ScreenshotScript {
 public:
  explicit ScreenshotScript(std::vector<ScreenshotRequest> requests);
  ~ScreenshotScript();
  ScreenshotScript(const ScreenshotScript&) = delete;
  ScreenshotScript& operator=(const ScreenshotScript&) = delete;

  // Writes the pictures of frame 0 (call once the engine has started).
  void Start();
  // Requests whose frame never came (warned about).
  void Finish();

 private:
  void Take(long long framesRun);

  std::vector<ScreenshotRequest> requests_;
  std::vector<bool> done_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

}  // namespace riposte::app
