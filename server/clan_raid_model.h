#pragma once
// The server's clan raids: a clan's open raids against the scripted bosses, their members (the
// first is the leader), the answers of the clan raid commands and the clan raid pushes to the
// clan's online members. A started raid opens a raid battle for its members. Everything runs on
// the server's loop.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/clan_messages.h"
#include "protocol/message.h"
#include "server/server_script.h"

namespace riposte::game_server {

class GameServer;
struct Answer;
struct ServerPlayer;

struct ServerClanRaid {
  std::int64_t id = 0;
  std::int64_t clan_id = 0;
  std::int32_t boss_id = 0;
  std::vector<std::int64_t> members;  // the leader first
  bool in_battle = false;
  std::int64_t battle_id = 0;
  // Removed players and the server time their bar ends.
  std::map<std::int64_t, std::int64_t> kicked;
};

class ClanRaidModel {
 public:
  static constexpr std::size_t kMaxRaids = 4096;
  // Beyond 32 bits, so a client that keeps raid ids in 32 bits is found out.
  static constexpr std::int64_t kFirstRaidId = 7000000000;
  // A removed player may not join the raid again for this long.
  static constexpr std::int64_t kKickBarMs = 3600000;
  static constexpr std::int32_t kRefused = 1;
  static constexpr std::int32_t kNotInRaid = 10106;
  static constexpr std::int32_t kRecentlyKicked = 10110;
  static constexpr std::int32_t kFull = 10112;
  static constexpr std::int32_t kNotAllowed = 10113;
  static constexpr std::int32_t kSimilarRaid = 10114;
  // The clan permission a member needs to open a raid.
  static constexpr std::string_view kPermission = "raids";

  explicit ClanRaidModel(GameServer& server) : server_(server) {}

  // A script line for a scripted member; false (logged, nothing changed) when it is refused.
  bool Apply(const ClanRaidLine& line);

  // The commands, for the user's player.
  Answer Create(ServerPlayer& player, std::int32_t boss_id);
  Answer Join(ServerPlayer& player, std::int64_t raid_id);
  Answer Leave(ServerPlayer& player);
  Answer Kick(ServerPlayer& player, std::int64_t target);
  Answer Start(ServerPlayer& player);
  Answer Disband(ServerPlayer& player);

  // The clan's raids as the clan record lists them.
  std::vector<std::shared_ptr<protocol::ClanRaid>> RecordsOf(std::int64_t clan_id) const;
  // The player left the clan: out of its raid (a leader's raid goes with its leader).
  void DropMember(std::int64_t player_id);
  const std::map<std::int64_t, ServerClanRaid>& raids() const { return raids_; }
  static std::shared_ptr<protocol::ClanRaid> RecordOf(const ServerClanRaid& raid);

 private:
  ServerClanRaid* OwnRaid(std::int64_t player_id);
  // The clan's online members but the one given.
  void Push(const ServerClanRaid& raid, std::string_view command, std::shared_ptr<const protocol::Message> body,
            std::int64_t except_player = 0);
  void PushRemoved(std::int64_t clan_id, std::int64_t raid_id, std::int64_t except_player);
  void Remove(std::int64_t raid_id);
  std::int32_t MembersNeeded(std::int32_t boss_id) const;

  GameServer& server_;
  std::map<std::int64_t, ServerClanRaid> raids_;
  std::int64_t next_raid_ = kFirstRaidId;
};

}  // namespace riposte::game_server
