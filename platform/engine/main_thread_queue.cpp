/*
 * Passes closures from any thread to the thread that calls RunAll, through one shared locked
 * queue. RunAll takes the whole batch first and runs it with the lock released, so an action may
 * call Post itself.
 */
#include "platform/engine/main_thread_queue.h"

#include "platform/engine/debug.h"
#include "platform/engine/locked_queue.h"

namespace engine {
namespace {

LockedQueue<std::function<void()>>& queue() {
  static auto* q = new LockedQueue<std::function<void()>>();  // posters may outlive statics
  return *q;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  // Calling an empty std::function would throw in RunAll.
  if (!action) return;
  queue().Push(std::move(action));
}

void MainThreadQueue::RunAll() {
  for (auto& action : queue().TakeAll()) {
    try {
      action();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

size_t MainThreadQueue::PendingCount() {
  return queue().size();
}

bool MainThreadQueue::WaitForPost(std::chrono::steady_clock::time_point deadline) {
  return queue().WaitUntilQueued(deadline);
}

void MainThreadQueue::Clear() {
  queue().Clear();
}

}  // namespace engine
