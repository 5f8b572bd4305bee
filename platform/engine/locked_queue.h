#pragma once
// The queue every cross-thread hand-over of the engine uses (main-thread actions, native
// messages): any thread pushes, one consumer takes everything queued so far in pushing order.
// Items are moved out under the lock and destroyed outside it, so an item's destructor may
// push again.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class LockedQueue {
 public:
  void Push(T item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    pushed_.notify_all();
  }

  // Blocks until something is queued or the deadline passed; answers whether something is.
  bool WaitUntilQueued(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return pushed_.wait_until(lock, deadline, [&] { return !items_.empty(); });
  }

  // Every item pushed so far, oldest first; the queue is left empty.
  std::vector<T> TakeAll() {
    std::vector<T> out;
    std::lock_guard lock(mutex_);
    out.swap(items_);
    return out;
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

  void Clear() {
    auto dropped = TakeAll();  // destroyed after the lock is released
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable pushed_;
  std::vector<T> items_;
};

}  // namespace engine
