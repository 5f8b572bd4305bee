/*
 * Keeps one process-wide locked queue, created on first use, which posting threads append to and
 * the main thread empties in a single take; a pending count is therefore a snapshot while other
 * threads may still post.
 */
#include "platform/engine/native_messages.h"

#include "platform/engine/locked_queue.h"

namespace engine {
namespace {

LockedQueue<NativeMessage>& native_messages_queue() {
  static auto* q = new LockedQueue<NativeMessage>();  // posting threads may outlive statics
  return *q;
}

}  // namespace

void NativeMessageQueue::Post(std::string object_name, std::string method, std::string arg) {
  native_messages_queue().Push(
      NativeMessage{std::move(object_name), std::move(method), std::move(arg)});
}

std::vector<NativeMessage> NativeMessageQueue::Drain() {
  return native_messages_queue().TakeAll();
}

size_t NativeMessageQueue::PendingCount() {
  return native_messages_queue().size();
}

void NativeMessageQueue::Clear() {
  native_messages_queue().Clear();
}

}  // namespace engine
