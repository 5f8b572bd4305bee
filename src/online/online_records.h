#pragma once
// Small records of the online features: a server of the server list, the clan chat's lines and
// the clan content panel's rows.
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/enums.h"
#include "rules/feed_store.h"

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

// One line of the clan feed, filed under its chat channel (1 common, 2 raid battle, 3 clan; 2
// when not given): kind 0 a line without a player sender, 1 a player's line, 2 a clan raid's
// notice. Texts from the server stay literal.
class ChatEntry : public FeedMessage {
 public:
  static constexpr std::int32_t kSystemKind = 0;
  static constexpr std::int32_t kPlayerKind = 1;
  static constexpr std::int32_t kRaidKind = 2;
  static constexpr int kDefaultChannel = 2;

  std::int32_t Kind() const { return kind_; }
  bool CountsUnread() const { return unread; }
  protocol::ChatMessageType Type() const { return static_cast<protocol::ChatMessageType>(GetChannel()); }

  bool fromPlayer = false;
  std::string message;
  // Server time in milliseconds; -1 when not known.
  std::int64_t time = -1;
  std::string sender;

 protected:
  explicit ChatEntry(std::int32_t kind) : FeedMessage(kDefaultChannel), kind_(kind) {}

 private:
  std::int32_t kind_;
};
using FeedEntry = ChatEntry;

// A line no player wrote: a chat event's system line, or one the clan and raid code posts. Its
// sender place shows a fixed alias.
class SystemMessage final : public ChatEntry {
 public:
  static constexpr const char* kSender = "feed_sender_clan";

  SystemMessage();
  explicit SystemMessage(const protocol::ChatEvent& event);
  SystemMessage(std::string text, std::int64_t serverTime, protocol::ChatMessageType chatType, bool unreadLine);
};
using SystemChatEntry = SystemMessage;
using SystemFeedEntry = SystemMessage;

// A player's line, under the sender's display name and season badge.
class PlayerMessage : public ChatEntry {
 public:
  static constexpr const char* kDefaultBadge = "ui/tiers/jade";
  // No sender: empty name, id -1, the default badge.
  PlayerMessage();
  explicit PlayerMessage(const protocol::ChatEvent& event);

  std::int64_t senderId = -1;
  std::string senderBadge = kDefaultBadge;

 protected:
  explicit PlayerMessage(std::int32_t kind) : ChatEntry(kind) {}
};
using PlayerChatEntry = PlayerMessage;

// The clan channel's notice of one open clan raid: its leader as sender, the boss and what
// joining takes. The clan feed fills it from the raid.
class RaidNotice final : public PlayerMessage {
 public:
  RaidNotice() : PlayerMessage(kRaidKind) {}
  RaidNotice(std::int64_t raid, std::string text, std::int64_t serverTime);
  // A clan raid record takes its member count; nothing else changes.
  void Update(const protocol::Message* data, bool flag) override;

  std::int64_t raidId = -1;
  std::int32_t bossId = 0;
  std::int32_t memberCount = 0;
  std::int32_t membersNeeded = 0;
  std::int32_t minimumDan = -1;
  std::string bossTitle;
  std::string bossFighter;
  std::string priceCurrency;
  // The text alias of the price's currency; empty for a currency the game does not know.
  std::string priceText;
  std::int32_t priceAmount = 0;
};

// The feed's line of a pushed chat event: a system line when no player sent it (sender id 0),
// else the player's line.
std::shared_ptr<ChatEntry> MakeFeedEntry(const protocol::ChatEvent& event);

// One row of the clan content panel: an entry of a content table list, in the list's order.
struct ContentRowArgs {
  std::string entry;
};

}  // namespace riposte
