#pragma once
// Actions that other threads hand to the main thread (web and socket callbacks, timers).
#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
 public:
  // Any thread.
  static void Post(std::function<void()> action);
  // Main thread, once per frame: runs, in posting order, the actions queued before the call.
  // Actions posted while these run wait for the next call. An action that throws is logged
  // and the others still run.
  static void RunAll();
  static size_t PendingCount();
  // Blocks until an action is queued or the deadline passed; answers whether one is.
  static bool WaitForPost(std::chrono::steady_clock::time_point deadline);
  // Drops every queued action without running it.
  static void Clear();
};

}  // namespace engine
