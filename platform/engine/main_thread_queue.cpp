#include "platform/engine/main_thread_queue.h"

#include <mutex>
#include <vector>

#include "platform/engine/debug.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
};

Queue& queue() {
  static Queue* q = new Queue();  // posting threads may outlive static destruction
  return *q;
}

std::vector<std::function<void()>> TakeAll() {
  Queue& q = queue();
  std::vector<std::function<void()>> out;
  std::lock_guard lock(q.mutex);
  out.swap(q.actions);
  return out;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

void MainThreadQueue::RunAll() {
  for (auto& action : TakeAll()) {
    try {
      action();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

size_t MainThreadQueue::PendingCount() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.actions.size();
}

void MainThreadQueue::Clear() {
  // Destroyed outside the lock: an action's captures may post again.
  auto dropped = TakeAll();
}

}  // namespace engine
