/*
 * Takes an operation to done and delivers its completed event: from Complete, or inside Add for
 * late handlers.
 */
#include "platform/engine/async_operation.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace engine {

void AsyncOperation::SetProgress(float progress) {
  if (isDone()) return;
  progress_.store(std::clamp(progress, 0.0f, 1.0f), std::memory_order_release);
}

void AsyncOperation::Complete() {
  if (isDone()) return;
  progress_.store(1.0f, std::memory_order_release);
  // Stored after progress, so whoever sees isDone also reads 1; before the raise, so a handler
  // calling Complete again does nothing.
  done_.store(true, std::memory_order_release);
  try {
    completed_.event_.Invoke(*this);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  completed_.Clear();  // raised once: let go of what the handlers hold
}

void AsyncCompletedEvent::Add(Handler handler) {
  if (!handler) return;
  if (!op_.isDone()) {
    event_.Add(std::move(handler));
    return;
  }
  // A late handler whose target is gone is dropped uncalled.
  if (!handler.target_alive()) return;
  try {
    handler(op_);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

}  // namespace engine
