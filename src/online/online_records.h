#pragma once
// Small records of the online features: a server of the server list, the clan chat's lines and
// the clan content panel's rows.
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/enums.h"

namespace riposte {

namespace protocol {
class ChatEvent;
}

// One server of the server list; the server choice counts its attempts.
struct ServerEndpoint {
  std::string host;
  std::int32_t port = 0;
  float weight = 0.0f;
  std::int32_t attempts = 0;
};

// One line of the clan feed, filed under its chat channel: kind 0 a line without a player
// sender, 1 a player's line, 2 a clan raid entry.
class ChatEntry {
 public:
  static constexpr std::int32_t kSystemKind = 0;
  static constexpr std::int32_t kPlayerKind = 1;
  static constexpr std::int32_t kRaidKind = 2;
  virtual ~ChatEntry() = default;

  std::int32_t Kind() const { return kind_; }
  bool CountsUnread() const { return counted != 0; }

  protocol::ChatMessageType type = protocol::ChatMessageType::RAID_BATTLE;
  bool fromPlayer = false;
  // Not 0: adding the line raises the unread count of its type.
  std::int32_t counted = 1;
  std::string message;
  // Server time in milliseconds; -1 when not known.
  std::int64_t time = -1;
  std::string sender;

 protected:
  explicit ChatEntry(std::int32_t kind) : kind_(kind) {}

 private:
  std::int32_t kind_;
};
using FeedEntry = ChatEntry;

// A line no player wrote: a chat event's system line, or one the clan raid adds. Its sender
// place shows a fixed alias.
class SystemMessage final : public ChatEntry {
 public:
  static constexpr const char* kSender = "feed_sender_clan";

  SystemMessage();
  explicit SystemMessage(const protocol::ChatEvent& event);
  SystemMessage(std::string text, std::int64_t serverTime, protocol::ChatMessageType chatType,
                std::int32_t countedLine);
};
using SystemChatEntry = SystemMessage;
using SystemFeedEntry = SystemMessage;

// A player's line, under the sender's display name.
class PlayerMessage final : public ChatEntry {
 public:
  explicit PlayerMessage(const protocol::ChatEvent& event);
};
using PlayerChatEntry = PlayerMessage;

// A clan raid entry of the raid channel.
class RaidNotice final : public ChatEntry {
 public:
  RaidNotice(std::int64_t battleId, std::string text, std::int64_t serverTime);
  std::int64_t battleId = 0;
};

// The feed's line of a pushed chat event: a system line when no player sent it (sender id 0),
// else the player's line.
std::shared_ptr<ChatEntry> MakeFeedEntry(const protocol::ChatEvent& event);

// One row of the clan content panel: an entry of a content table list, in the list's order.
struct ContentRowArgs {
  std::string entry;
};

}  // namespace riposte
