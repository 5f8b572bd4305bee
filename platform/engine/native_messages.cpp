#include "platform/engine/native_messages.h"

#include <mutex>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<NativeMessage> messages;
};

Queue& queue() {
  static Queue* q = new Queue();  // posting threads may outlive static destruction
  return *q;
}

}  // namespace

void NativeMessageQueue::Post(std::string object_name, std::string method, std::string arg) {
  NativeMessage message{std::move(object_name), std::move(method), std::move(arg)};
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.messages.push_back(std::move(message));
}

std::vector<NativeMessage> NativeMessageQueue::Drain() {
  Queue& q = queue();
  std::vector<NativeMessage> out;
  std::lock_guard lock(q.mutex);
  out.swap(q.messages);
  return out;
}

size_t NativeMessageQueue::PendingCount() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.messages.size();
}

void NativeMessageQueue::Clear() {
  Drain();
}

}  // namespace engine
