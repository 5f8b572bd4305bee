#pragma once
// An operation that finishes over later frames (scene loads, asset unloads, web requests).
// A routine can yield a std::shared_ptr to one and resumes once it is done.
#include <atomic>

#include "platform/engine/event.h"

namespace engine {

class AsyncOperation {
 public:
  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // 0 to 1; 1 once done.
  float progress() const { return progress_.load(std::memory_order_acquire); }
  int priority() const { return priority_; }
  void set_priority(int priority) { priority_ = priority; }
  // Scene loads hold at 0.9 progress while this is false.
  bool allowSceneActivation() const { return allow_scene_activation_; }
  void set_allowSceneActivation(bool allow) { allow_scene_activation_ = allow; }

  // Raised once, on the main thread, when the operation completes. A handler added after
  // completion is not called.
  Event<AsyncOperation&>& completed() { return completed_; }

  // For the engine code that runs the operation (main thread).
  void SetProgress(float progress);
  // Sets isDone and progress 1 and raises completed; later calls do nothing. A handler that
  // throws is logged and ends the raise (the handlers after it are not called).
  void Complete();

 private:
  std::atomic<bool> done_{false};
  std::atomic<float> progress_{0.0f};
  int priority_ = 0;
  bool allow_scene_activation_ = true;
  Event<AsyncOperation&> completed_;
};

}  // namespace engine
