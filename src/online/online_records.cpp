/*
 * Builds the clan feed's lines from chat events, posted text and raid data. MakeFeedEntry picks
 * the record, whose event constructor delegates to its plain one for kind and defaults, then takes
 * the event's values through FillFromEvent. A player's line also looks up a season badge, so
 * making one needs an installed set of online services.
 */
#include "online/online_records.h"

#include <utility>

#include "online/online_services.h"
#include "online/online_session.h"
#include "protocol/clan_messages.h"

namespace riposte {

namespace {

// Absent text becomes an empty string. The type is stored as the channel number, which Type()
// later casts back.
void FillFromEvent(ChatEntry& entry, const protocol::ChatEvent& event) {
  entry.message = event.get_message().value_or(std::string());
  entry.time = event.get_timestamp() ? event.get_timestamp()->get_value() : -1;
  entry.SetChannel(static_cast<int>(event.get_type()));
}

// The default badge also stands in when the pair's first name is empty.
std::string OnlineRecordsBadgeOf(std::int64_t playerId) {
  const auto seasons = OnlineServices::Current().Seasons();
  if (!seasons) return PlayerMessage::kDefaultBadge;
  std::string badge = seasons->GetTierBadgePair(playerId)[0];
  return badge.empty() ? std::string(PlayerMessage::kDefaultBadge) : badge;
}

}  // namespace

SystemMessage::SystemMessage() : ChatEntry(kSystemKind) { sender = kSender; }

SystemMessage::SystemMessage(const protocol::ChatEvent& event) : SystemMessage() { FillFromEvent(*this, event); }

SystemMessage::SystemMessage(std::string text, std::int64_t serverTime, protocol::ChatMessageType chatType,
                             bool unreadLine)
    : SystemMessage() {
  message = std::move(text);
  time = serverTime;
  SetChannel(static_cast<int>(chatType));
  unread = unreadLine;
}

PlayerMessage::PlayerMessage() : ChatEntry(kPlayerKind) { fromPlayer = true; }

PlayerMessage::PlayerMessage(const protocol::ChatEvent& event) : PlayerMessage() {
  sender = event.get_sender_display_name().value_or(std::string());
  senderId = event.get_sender_id();
  senderBadge = OnlineRecordsBadgeOf(senderId);
  FillFromEvent(*this, event);
}

// Goes through the PlayerMessage constructor that takes a kind, so fromPlayer stays false and the
// channel stays 2.
RaidNotice::RaidNotice(std::int64_t raid, std::string text, std::int64_t serverTime) : RaidNotice() {
  raidId = raid;
  message = std::move(text);
  time = serverTime;
}

void RaidNotice::Update(const protocol::Message* data, bool flag) {
  (void)flag;
  // Null or another message type fails the cast and leaves the count as it was.
  if (const auto* raid = dynamic_cast<const protocol::ClanRaid*>(data)) {
    memberCount = static_cast<std::int32_t>(raid->get_members().size());
  }
}

std::shared_ptr<ChatEntry> MakeFeedEntry(const protocol::ChatEvent& event) {
  if (event.get_sender_id() == 0) return std::make_shared<SystemMessage>(event);
  return std::make_shared<PlayerMessage>(event);
}

}  // namespace riposte
