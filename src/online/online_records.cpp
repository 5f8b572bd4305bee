#include "online/online_records.h"

#include <utility>

#include "protocol/clan_messages.h"

namespace riposte {

namespace {

void FillFromEvent(ChatEntry& entry, const protocol::ChatEvent& event) {
  entry.message = event.get_message().value_or(std::string());
  entry.time = event.get_timestamp() ? event.get_timestamp()->get_value() : -1;
  entry.type = event.get_type();
}

}  // namespace

SystemChatEntry::SystemChatEntry(const protocol::ChatEvent& event) {
  sender = kSender;
  fromPlayer = false;
  FillFromEvent(*this, event);
}

SystemChatEntry::SystemChatEntry(std::string text, std::int64_t serverTime,
                                 protocol::ChatMessageType chatType, std::int32_t countedLine) {
  sender = kSender;
  fromPlayer = false;
  message = std::move(text);
  time = serverTime;
  type = chatType;
  counted = countedLine;
}

PlayerChatEntry::PlayerChatEntry(const protocol::ChatEvent& event) {
  fromPlayer = true;
  sender = event.get_sender_display_name().value_or(std::string());
  FillFromEvent(*this, event);
}

}  // namespace riposte
