#pragma once
// Small records of the online features: a server of the server list, the clan chat's lines and
// the clan content panel's rows.
#include <cstdint>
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

// One line of the clan chat.
class ChatEntry {
 public:
  virtual ~ChatEntry() = default;

  protocol::ChatMessageType type = protocol::ChatMessageType::RAID_BATTLE;
  bool fromPlayer = false;
  // Not 0: adding the line raises the unread count of its type.
  std::int32_t counted = 1;
  std::string message;
  // Server time in milliseconds; -1 when not known.
  std::int64_t time = -1;
  std::string sender;

 protected:
  ChatEntry() = default;
};

// A line no player wrote: a chat event's system line, or one the clan raid adds.
class SystemChatEntry final : public ChatEntry {
 public:
  static constexpr const char* kSender = "Clan";

  explicit SystemChatEntry(const protocol::ChatEvent& event);
  SystemChatEntry(std::string text, std::int64_t serverTime, protocol::ChatMessageType chatType,
                  std::int32_t countedLine);
};

// A player's line, under the sender's display name.
class PlayerChatEntry final : public ChatEntry {
 public:
  explicit PlayerChatEntry(const protocol::ChatEvent& event);
};

// One row of the clan content panel: an entry of a content table list, in the list's order.
struct ContentRowArgs {
  std::string entry;
};

}  // namespace riposte
