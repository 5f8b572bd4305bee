#pragma once
// An operation that finishes over later frames (scene loads, asset unloads, web requests).
// A routine can yield a std::shared_ptr to one and resumes once it is done.
#include <atomic>

#include "platform/engine/event.h"

namespace engine {

class AsyncOperation;

// The operation's `completed` event. Like the engine's: a handler added once the operation is
// done is called at once, inside the Add (behind an exception boundary), and not kept.
class AsyncCompletedEvent {
 public:
  using Handler = Delegate<void(AsyncOperation&)>;

  explicit AsyncCompletedEvent(AsyncOperation& op) : op_(op) {}

  void Add(Handler handler);
  template <class O, class T>
  void Add(O* owner, void (T::*method)(AsyncOperation&)) {
    Add(Handler::Of(owner, method));
  }
  template <class O, detail::CallableAs<void, AsyncOperation&> F>
  Handler Add(const O* owner, F&& callable) {
    Handler handler(owner, std::forward<F>(callable));
    Add(handler);
    return handler;
  }
  bool Remove(const Handler& handler) { return event_.Remove(handler); }
  template <class O>
  std::size_t RemoveAll(const O* owner) {
    return event_.RemoveAll(owner);
  }
  void Clear() { event_.Clear(); }
  std::size_t Count() const { return event_.Count(); }
  bool empty() const { return event_.empty(); }
  bool Contains(const Handler& handler) const { return event_.Contains(handler); }
  AsyncCompletedEvent& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  AsyncCompletedEvent& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

 private:
  friend class AsyncOperation;
  AsyncOperation& op_;
  Event<AsyncOperation&> event_;
};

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
  // completion is called at once (inside the Add).
  AsyncCompletedEvent& completed() { return completed_; }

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
  AsyncCompletedEvent completed_{*this};
};

}  // namespace engine
