#pragma once
// The server's players, in memory: one per user id, and at most one linked player a user may
// switch to. Ids count from 1 in the order players are made.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/message.h"
#include "protocol/player_messages.h"
#include "server/quest_model.h"

namespace riposte::game_server {

class ServerStore;

struct ServerPlayer {
  std::int64_t id = 0;
  std::string nickname;
  std::int32_t dan = 1;
  std::int32_t gems = 100;
  std::int32_t permissions = 0;
  std::int64_t tutorial = 0;
  std::int64_t last_battle_id = 0;  // the raid battle joined last; 0: none
  std::int64_t clan_id = 0;         // 0: in no clan
  std::int32_t rating = 0;          // what a clan's join bound and clan rating read
  bool offline = false;             // a scripted player's presence (raid presence)
  // Chat channel to the end of its mute on the server clock (-1: for good).
  std::map<std::int32_t, std::int64_t> mutes;
  std::map<std::string, std::string, std::less<>> vars;
  protocol::Bytes client_profile;
  // Name and amount, in the order the record lists them.
  std::vector<std::pair<std::string, std::int32_t>> currencies;
  std::vector<std::pair<std::string, std::int32_t>> consumables;
  // The season medals of its public stats: season, start (ms), place.
  struct Medal {
    std::int32_t season = 0;
    std::int64_t start_ms = 0;
    std::int32_t place = 0;
  };
  std::vector<Medal> medals;
  std::vector<ServerQuest> quests;
  std::size_t nextQuest = 0;  // the next of the shipped quest ids handed out
  // The video ad view times counted, each once, oldest first (at most kMaxVideoViews).
  std::vector<std::int64_t> video_views;
  // The single-player achievement ids of the last free-gems report, as sent.
  std::vector<std::int32_t> achievements;
  // The request ids of the last packs bought, with their loot: a repeated id is answered with
  // the same loot and applied once.
  std::deque<std::pair<std::string, std::shared_ptr<protocol::Loot>>> pack_requests;
};

class PlayerBook {
 public:
  static constexpr std::size_t kMaxVars = 256;
  static constexpr std::size_t kMaxVarBytes = 4096;
  // Video view times one report may carry.
  static constexpr std::size_t kMaxVideoViews = 1024;
  // Achievement ids one report may carry.
  static constexpr std::size_t kMaxAchievements = 4096;
  // Pack request ids remembered per player, and the length of one.
  static constexpr std::size_t kMaxPackRequests = 64;
  static constexpr std::size_t kMaxRequestIdBytes = 64;

  // 3 to 16 letters, digits or '_'.
  static bool IsValidNickname(std::string_view nickname);

  ServerPlayer* Of(std::string_view user);
  ServerPlayer* Linked(std::string_view user);
  ServerPlayer* ById(std::int64_t id);
  // The user whose own player it is; none for a linked or unknown one.
  std::optional<std::string> UserOf(std::int64_t id) const;
  // What a new player holds: tracked and untracked currencies, consumables of the three kinds.
  static void GiveStartingItems(ServerPlayer& p);
  // With a store, a player not in memory is read from it when asked for, and the players are
  // written to it by Save and Evict.
  void SetStore(ServerStore* store);
  // Writes the user's players to the store and frees them here.
  void Evict(std::string_view user);
  // Writes every player held here to the store (in the caller's transaction).
  void SaveAll();
  std::size_t held() const { return by_id_.size(); }
  // The daily quests new players get (the served content's); none without them.
  void SetQuestTable(QuestTable table) { quest_table_ = std::move(table); }
  const QuestTable& quest_table() const { return quest_table_; }
  // Replaces the user's player.
  ServerPlayer& Create(std::string_view user, std::string_view nickname);
  ServerPlayer& Link(std::string_view user, std::string_view nickname);
  // The linked player becomes the user's own; false when there is none.
  bool Switch(std::string_view user);

  static std::shared_ptr<protocol::ShortPlayer> ShortOf(const ServerPlayer& p);
  static std::shared_ptr<protocol::PublicPlayer> PublicOf(const ServerPlayer& p);
  static std::shared_ptr<protocol::Player> RecordOf(const ServerPlayer& p);
  // The user's player first, the linked one second.
  std::shared_ptr<protocol::ExtendedPlayer> ExtendedOf(std::string_view user);

 private:
  std::map<std::int64_t, ServerPlayer> by_id_;
  std::map<std::string, std::int64_t, std::less<>> own_;
  std::map<std::string, std::int64_t, std::less<>> linked_;
  // The stored player of that id put in memory, with its user's place; null when not stored.
  ServerPlayer* Load(std::int64_t id);
  void SaveOne(const ServerPlayer& p);

  std::int64_t next_id_ = 1;
  QuestTable quest_table_;
  ServerStore* store_ = nullptr;
};

}  // namespace riposte::game_server
