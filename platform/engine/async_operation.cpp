#include "platform/engine/async_operation.h"

#include <algorithm>

#include "platform/engine/coroutine_scheduler.h"

namespace engine {

int AsyncOperation::AddCompletedHandler(CompletedHandler handler) {
  int handle = next_handle_++;
  completed_.push_back({handle, std::move(handler)});
  return handle;
}

void AsyncOperation::RemoveCompletedHandler(int handle) {
  std::erase_if(completed_, [handle](const Handler& h) { return h.handle == handle; });
}

void AsyncOperation::SetProgress(float progress) {
  if (isDone()) return;
  progress_.store(std::clamp(progress, 0.0f, 1.0f), std::memory_order_release);
}

void AsyncOperation::Complete() {
  if (isDone()) return;
  progress_.store(1.0f, std::memory_order_release);
  done_.store(true, std::memory_order_release);
  // A snapshot: handlers may add or remove handlers while we call them.
  auto handlers = std::move(completed_);
  completed_.clear();
  for (auto& h : handlers) {
    try {
      h.fn(*this);
    } catch (...) {
      detail::LogEngineException(std::current_exception(), nullptr);
    }
  }
}

}  // namespace engine
