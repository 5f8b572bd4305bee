/*
 * Matches each screenshot request against a running frame count and writes the picture when the
 * two are equal. Start handles count 0, the end-of-frame callback counts from 1 up, and Finish
 * warns about requests that were never reached.
 */
#include "app/screenshot_script.h"

#include "platform/engine/debug.h"
#include "platform/render/screen_capture.h"

namespace riposte::app {

ScreenshotScript::ScreenshotScript(std::vector<ScreenshotRequest> requests)
    : requests_(std::move(requests)), done_(requests_.size(), false) {
  if (requests_.empty()) return;
  // After every other end-of-frame callback, so the picture shows the finished frame.
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1000, "screenshot script",
                                    [this] { Take(++frames_run_); });
}

ScreenshotScript::~ScreenshotScript() {
  // The callback holds this object's address, so it must go before the object does.
  engine::FramePhases::Remove(phase_);
}

void ScreenshotScript::Start() {
  Take(0);
}

void ScreenshotScript::Take(long long framesRun) {
  for (size_t i = 0; i < requests_.size(); ++i) {
    if (done_[i] || requests_[i].frame != framesRun) continue;
    // Marked before the write, so a failed one is logged once and Finish doesn't report it again.
    done_[i] = true;
    std::string error;
    if (!engine::ScreenCapture::WriteScreenshot(requests_[i].path, &error)) {
      engine::Debug::LogError("--screenshot: " + requests_[i].path + " not written: " + error);
    }
  }
}

void ScreenshotScript::Finish() {
  for (size_t i = 0; i < requests_.size(); ++i) {
    if (!done_[i]) {
      engine::Debug::LogWarning("--screenshot: " + requests_[i].path +
                                " not taken: the run ended after " + std::to_string(frames_run_) +
                                " frames");
    }
  }
}

}  // namespace riposte::app
