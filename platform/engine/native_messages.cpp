#include "platform/engine/native_messages.h"

#include "platform/engine/locked_queue.h"

namespace engine {
namespace {

LockedQueue<NativeMessage>& queue() {
  static auto* q = new LockedQueue<NativeMessage>();  // posting threads may outlive statics
  return *q;
}

}  // namespace

void NativeMessageQueue::Post(std::string object_name, std::string method, std::string arg) {
  queue().Push(NativeMessage{std::move(object_name), std::move(method), std::move(arg)});
}

std::vector<NativeMessage> NativeMessageQueue::Drain() {
  return queue().TakeAll();
}

size_t NativeMessageQueue::PendingCount() {
  return queue().size();
}

void NativeMessageQueue::Clear() {
  queue().Clear();
}

}  // namespace engine
