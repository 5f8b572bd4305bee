#pragma once
// Messages from native code (store, push, ads plugins): posted from any thread, delivered on
// the main thread by the player loop to the live object of that name.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct NativeMessage {
  std::string object_name;
  std::string method;
  std::string arg;
};

class NativeMessageQueue {
 public:
  // Any thread.
  static void Post(std::string object_name, std::string method, std::string arg);
  // Main thread: every message posted so far, in posting order; the queue is left empty.
  static std::vector<NativeMessage> Drain();
  static size_t PendingCount();
  static void Clear();
};

}  // namespace engine
