/*
 * Holds one function-local event, built on first use, that subscribing, raising and clearing all
 * reach through the same accessor.
 */
#include "device/internal/frame_rate_reset.h"

#include "platform/engine/application.h"

namespace riposte {

engine::Event<>& FrameRateReset::Notice() {
  static engine::Event<> notice;
  return notice;
}

void FrameRateReset::Subscribe(const std::vector<std::function<void()>>& callbacks) {
  for (const auto& callback : callbacks) {
    // Empty callbacks are skipped, so none from this list reaches the event.
    if (callback) Notice().Add(engine::Delegate<void()>(callback));
  }
}

void FrameRateReset::Raise() { Notice().Invoke(); }

void FrameRateReset::Restore() {
  // Set before the notice, so subscribers run with 60 already requested.
  engine::Application::set_targetFrameRate(kFrameRate);
  Raise();
}

void FrameRateReset::ResetForTests() { Notice().Clear(); }

}  // namespace riposte
