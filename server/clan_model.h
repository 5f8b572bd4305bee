#pragma once
// The server's clans: clans, their members with roles and ratings, and the permission table, from
// the script; the answers of the clan commands and the clan pushes to every online member. The
// permission keys, role levels and level capacities start as the game's clan.xml has them (a
// test holds them together). Everything runs on the server's loop.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/clan_messages.h"
#include "protocol/message.h"
#include "server/server_script.h"

namespace riposte::game_server {

class GameServer;
struct Answer;
struct ServerPlayer;

struct ServerClanMember {
  std::int64_t player_id = 0;
  std::int32_t role = 4;
};

struct ServerClan {
  std::int64_t id = 0;
  std::string name;
  std::int32_t level = 1;
  std::string description;
  std::string icon;
  std::int32_t join_type = 1;  // 1 free, 2 by request
  std::int32_t rating_to_join = 0;
  std::vector<ServerClanMember> members;  // in the order they joined

  ServerClanMember* Find(std::int64_t player_id);
  const ServerClanMember* Find(std::int64_t player_id) const;
  std::int64_t LeaderId() const;
};

class ClanModel {
 public:
  static constexpr std::size_t kMaxClans = 4096;
  static constexpr std::size_t kMaxMembers = 500;
  static constexpr std::size_t kMaxFound = 50;
  static constexpr std::size_t kMaxShortClans = 200;
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr std::size_t kMaxTextBytes = 1024;
  // A kicked player may not join the clan again for this long.
  static constexpr std::int64_t kKickBarMs = 3600000;
  static constexpr std::int32_t kDefaultPrice = 40;
  static constexpr std::int64_t kFirstClanId = 100;
  // Status 1 (ERROR) of a request the model cannot take.
  static constexpr std::int32_t kRefused = 1;

  explicit ClanModel(GameServer& server);
  // What a clan name is compared by: lower case, without spaces.
  static std::string NameKey(std::string_view name);

  // A clan script line; false (nothing changed, logged) when it cannot be applied.
  bool Apply(const ClanLine& line);

  // ---- the roster ----
  ServerClan* Find(std::int64_t clan_id);
  const std::map<std::int64_t, ServerClan>& clans() const { return clans_; }
  std::int64_t next_clan_id() const { return next_clan_; }
  // The clans a store kept, in place of the ones held.
  void Restore(std::map<std::int64_t, ServerClan> clans, std::int64_t next_id) {
    clans_ = std::move(clans);
    next_clan_ = std::max(next_id, next_clan_);
  }
  // The clan the player is in; null when none.
  ServerClan* OfPlayer(const ServerPlayer& player);
  ServerClan* OfPlayerId(std::int64_t player_id);
  // The member ids of the clan, in order.
  std::vector<std::int64_t> MemberIds(const ServerClan& clan) const;
  std::shared_ptr<protocol::Clan> RecordOf(const ServerClan& clan) const;
  std::shared_ptr<protocol::ShortClan> ShortOf(const ServerClan& clan) const;
  std::shared_ptr<protocol::ClanMember> MemberRecordOf(const ServerClanMember& member) const;
  // The key's level is reached by the member's role's; false for a missing key or role.
  bool Allows(const ServerClanMember& member, std::string_view key) const;
  std::uint32_t Capacity(std::int32_t level) const;
  // The weighted clan rating, as the game sums it.
  std::int32_t RatingOf(const ServerClan& clan) const;
  const std::map<std::string, std::int32_t, std::less<>>& permissions() const { return permissions_; }
  const std::map<std::int32_t, std::int32_t>& role_levels() const { return role_levels_; }
  const std::map<std::int32_t, std::uint32_t>& capacities() const { return capacities_; }
  const std::map<std::int32_t, float>& weights() const { return weights_; }

  // To every online member (after the answer now being made has gone), but the one given.
  void PushToMembers(const ServerClan& clan, std::string_view command, std::shared_ptr<const protocol::Message> body,
                     std::int64_t except_player = 0);
  // To the player when online, after the answer now being made has gone.
  void PushToPlayer(std::int64_t player_id, std::string_view command, std::shared_ptr<const protocol::Message> body);

  // ---- the commands, for the user's player ----
  Answer Create(ServerPlayer& player, const protocol::ClanCreateRequest& request);
  Answer Leave(ServerPlayer& player);
  Answer Kick(ServerPlayer& player, std::int64_t target);
  Answer ChangeRole(ServerPlayer& player, const protocol::ClanChangeRoleRequest& request);
  Answer Join(ServerPlayer& player, std::int64_t clan_id);
  Answer Get(std::int64_t clan_id);
  Answer Disband(ServerPlayer& player);
  Answer UpdateProfile(ServerPlayer& player, const protocol::ClanProfile& profile);
  Answer TransferLeadership(ServerPlayer& player, std::int64_t target);
  Answer FindClans(const protocol::ClanFindRequest& request);
  Answer ShortClans(const protocol::ClanIdList& request);

 private:
  // The changes shared by the commands and the script.
  void AddMember(ServerClan& clan, ServerPlayer& player, std::int32_t role);
  void RemoveMember(ServerClan& clan, std::int64_t player_id, bool kicked, std::int64_t initiator);
  void SetRole(ServerClan& clan, ServerClanMember& member, std::int32_t role, std::int64_t initiator);
  void SetLeader(ServerClan& clan, ServerClanMember& leader);
  bool RecentlyKicked(std::int64_t clan_id, std::int64_t player_id) const;
  ServerPlayer* PlayerOfUser(const std::string& user);

  GameServer& server_;
  std::map<std::int64_t, ServerClan> clans_;
  std::int64_t next_clan_ = kFirstClanId;
  std::int32_t price_ = kDefaultPrice;
  std::map<std::string, std::int32_t, std::less<>> permissions_;
  std::map<std::int32_t, std::int32_t> role_levels_;
  std::map<std::int32_t, std::uint32_t> capacities_;
  std::map<std::int32_t, float> weights_;
  // (clan, player) to the server time the bar ends.
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> kicked_;
};

}  // namespace riposte::game_server
