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

SystemMessage::SystemMessage() : ChatEntry(kSystemKind) { sender = kSender; }

SystemMessage::SystemMessage(const protocol::ChatEvent& event) : SystemMessage() { FillFromEvent(*this, event); }

SystemMessage::SystemMessage(std::string text, std::int64_t serverTime, protocol::ChatMessageType chatType,
                             std::int32_t countedLine)
    : SystemMessage() {
  message = std::move(text);
  time = serverTime;
  type = chatType;
  counted = countedLine;
}

PlayerMessage::PlayerMessage(const protocol::ChatEvent& event) : ChatEntry(kPlayerKind) {
  fromPlayer = true;
  sender = event.get_sender_display_name().value_or(std::string());
  FillFromEvent(*this, event);
}

RaidNotice::RaidNotice(std::int64_t battle, std::string text, std::int64_t serverTime) : ChatEntry(kRaidKind), battleId(battle) {
  message = std::move(text);
  time = serverTime;
}

std::shared_ptr<ChatEntry> MakeFeedEntry(const protocol::ChatEvent& event) {
  if (event.get_sender_id() == 0) return std::make_shared<SystemMessage>(event);
  return std::make_shared<PlayerMessage>(event);
}

}  // namespace riposte
