/*
 * Keeps the clans and their rosters and answers the clan commands, with scripted lines as a second
 * way in through Apply. A command acting for a player finds the clan through OfPlayer and checks
 * rank and limits before it changes anything. AddMember, RemoveMember, SetRole and SetLeader
 * change the roster and push the news to the members. Membership is held twice, as an entry in the
 * clan's members and as the player's clan_id, and the two must change together. Role 1 is the
 * leader and 4 the lowest, so a smaller role number is a higher rank, while a larger role level
 * permits more.
 */
#include "server/clan_model.h"

#include <algorithm>
#include <cctype>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

using protocol::Command;
namespace p = protocol;
using Code = p::game::RequestErrorCode;

constexpr std::int32_t Status(Code code) { return static_cast<std::int32_t>(code); }

// The words of the game's clan.xml (src/online/clans/clan_permissions.h names them).
constexpr std::string_view kKick = "kick";
// Each of these words must be spelled as a key of permissions_, since Allows refuses a key it
// cannot find.
constexpr std::string_view kPromote = "promote";
constexpr std::string_view kDemote = "demote";
constexpr std::string_view kDisband = "disband";
constexpr std::string_view kEditDescription = "edit_description";
constexpr std::string_view kEditIcon = "edit_icon";
constexpr std::string_view kEditJoinType = "edit_join_type";
constexpr std::string_view kEditRating = "edit_rating";

// Lowers byte by byte, for the name search. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which a plain char above 0x7F may be.
std::string ClanModelLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Line breaks are not counted as space, so Trimmed leaves them in place and HoldsControl then
// refuses the name.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, so the result must be copied before that text goes away;
// Create does so within one expression.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A control character, ASCII or C1 (U+0080 to U+009F, C2 80 to C2 9F in UTF-8).
bool HoldsControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // Only C2 followed by 80 to 9F is a control here: C2 85 is refused, while C2 A0 passes. The
    // length test keeps a C2 in last place from reading past the end.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Two names are the same clan's whatever their case and spaces.
std::string ClanModel::NameKey(std::string_view name) {
  // The key is for comparing only and the clan keeps its name as typed: "Red Fox" and "redFOX"
  // both give "redfox", so the second is refused as taken.
  std::string key;
  for (const char c : name) {
    if (!IsSpace(c)) key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return key;
}

ServerClanMember* ServerClan::Find(std::int64_t player_id) {
  for (auto& m : members) {
    if (m.player_id == player_id) return &m;
  }
  return nullptr;
}

// Borrows the search of the other overload, which changes nothing itself; the result is const
// again for the caller.
const ServerClanMember* ServerClan::Find(std::int64_t player_id) const {
  return const_cast<ServerClan*>(this)->Find(player_id);
}

// The first member with role 1 counts as the leader; 0 means the clan has none, as with a scripted
// clan that has no members yet.
std::int64_t ServerClan::LeaderId() const {
  for (const auto& m : members) {
    if (m.role == 1) return m.player_id;
  }
  return 0;
}

ClanModel::ClanModel(GameServer& server) : server_(server) {
  // As assets/data/content/clan.xml has them.
  permissions_ = {{"kick", 2},    {"edit", 3},    {"chat", 0},
                  {"promote", 2}, {"demote", 2},  {"leave", 0},
                  {"disband", 3}, {"raids", 1},   {"edit_description", 2},
                  {"edit_icon", 3}, {"edit_join_type", 3}, {"edit_rating", 2}};
  // Maps a role to its level, which Allows compares with the level a permission asks for. Role 2
  // has level 2 and may kick (2) but not disband (3); role 3 has level 1 and may do neither.
  role_levels_ = {{1, 3}, {2, 2}, {3, 1}, {4, 0}};
  // Seats by clan level: 10, 20 and 30 for levels 1 to 3. Capacity gives 20 for a level not
  // listed.
  capacities_ = {{1, 10}, {2, 20}, {3, 30}};
  // Each key is the last place its weight covers, so places 1 to 3 count in full, 4 to 10 by half
  // and 11 to 30 by a quarter. RatingOf relies on the keys being in ascending order.
  weights_ = {{3, 1.0f}, {10, 0.5f}, {30, 0.25f}};
}

ServerPlayer* ClanModel::PlayerOfUser(const std::string& user) { return server_.players().Of(user); }

// Handles a script line in three stages: settings and clan creation need no player, Member and
// Join need a player outside any clan, and the rest need a player already in one. Returns false
// when the line could not be applied. Scripted changes skip the permission checks of the commands
// but push the same events.
bool ClanModel::Apply(const ClanLine& line) {
  using W = ClanLine::What;
  switch (line.what) {
    case W::Permission:
      // The limit of 256 applies to new names only; a known permission can still be changed when
      // the table is full.
      if (!permissions_.contains(line.name) && permissions_.size() >= 256) return false;
      permissions_[line.name] = line.value;
      return true;
    case W::RoleLevel:
      role_levels_[line.role] = line.value;
      return true;
    case W::Price:
      price_ = line.value;
      return true;
    case W::Create: {
      if (clans_.contains(line.clan) || clans_.size() >= kMaxClans) return false;
      ServerClan& clan = clans_[line.clan];
      clan.id = line.clan;
      clan.name = line.name;
      clan.level = line.level;
      // Join type 2 means by request, which Join refuses; 1 is open.
      clan.join_type = line.by_request ? 2 : 1;
      clan.rating_to_join = line.rating_to_join;
      clan.icon = line.icon;
      // Moves the counter past the scripted id so that Create does not hand it out again: after a
      // scripted clan 7 the next one is at least 8.
      next_clan_ = std::max(next_clan_, line.clan + 1);
      return true;
    }
    default:
      break;
  }
  if (line.user == "*") {
    // Every online player in no clan: the one a runner logs in with has no name a script knows.
    bool any = false;
    // Players already in a clan are passed over, so "*" has an effect for Member and Join only;
    // for a line such as Leave it returns false.
    for (const std::string& user : server_.OnlineUsers()) {
      const ServerPlayer* player = PlayerOfUser(user);
      if (player == nullptr || player->clan_id != 0) continue;
      ClanLine one = line;
      one.user = user;
      // Apply stands on the left of the || so that it runs for each player; the other way round,
      // the first success would stop the rest from being applied.
      any = Apply(one) || any;
    }
    return any;
  }
  ServerPlayer* player = PlayerOfUser(line.user);
  if (player == nullptr) return false;
  if (line.what == W::Member || line.what == W::Join) {
    ServerClan* clan = Find(line.clan);
    // Of the limits on joining, only kMaxMembers holds for a script: the join type, the rating,
    // the kick bar and the capacity by level are not looked at.
    if (clan == nullptr || player->clan_id != 0 || clan->members.size() >= kMaxMembers) return false;
    // Set before AddMember, whose push to the members carries the rating. A Join line leaves the
    // rating as it is and enters with role 4.
    if (line.what == W::Member) player->rating = line.value;
    AddMember(*clan, *player, line.what == W::Member ? line.role : 4);
    return true;
  }
  ServerClan* clan = OfPlayer(*player);
  if (clan == nullptr) return false;
  // Not null, because OfPlayer returns a clan only when the player is on its roster.
  ServerClanMember* member = clan->Find(player->id);
  // The event names the leader as the one who acted, unless the line names another known player.
  // An unknown name in line.by is ignored and the leader stays.
  std::int64_t initiator = clan->LeaderId();
  if (!line.by.empty()) {
    if (ServerPlayer* by = PlayerOfUser(line.by)) initiator = by->id;
  }
  switch (line.what) {
    case W::Leave:
      RemoveMember(*clan, player->id, false, player->id);
      return true;
    case W::Kick:
      RemoveMember(*clan, player->id, true, initiator);
      return true;
    case W::Role:
      SetRole(*clan, *member, line.role, initiator);
      return true;
    case W::Leader:
      SetLeader(*clan, *member);
      return true;
    case W::Rating: {
      player->rating = line.value;
      auto event = std::make_shared<p::ClanMemberRatingEvent>();
      event->set_member_id(player->id);
      event->set_new_rating(line.value);
      PushToMembers(*clan, Command::ClanMemberRatingChanged, event);
      return true;
    }
    default:
      return false;
  }
}

// ---- the roster ----

ServerClan* ClanModel::Find(std::int64_t clan_id) {
  const auto it = clans_.find(clan_id);
  return it == clans_.end() ? nullptr : &it->second;
}

// Both records of membership must agree: a clan_id whose clan is gone, or whose roster lacks the
// player, counts as being in no clan. Callers rely on this when they use clan->Find(player.id)
// without a null check.
ServerClan* ClanModel::OfPlayer(const ServerPlayer& player) {
  ServerClan* clan = player.clan_id != 0 ? Find(player.clan_id) : nullptr;
  return clan != nullptr && clan->Find(player.id) != nullptr ? clan : nullptr;
}

ServerClan* ClanModel::OfPlayerId(std::int64_t player_id) {
  ServerPlayer* player = server_.players().ById(player_id);
  return player == nullptr ? nullptr : OfPlayer(*player);
}

std::vector<std::int64_t> ClanModel::MemberIds(const ServerClan& clan) const {
  std::vector<std::int64_t> ids;
  ids.reserve(clan.members.size());
  for (const auto& m : clan.members) ids.push_back(m.player_id);
  return ids;
}

// A member whose player is not found still gets a record, with id and role but no name or rating
// set.
std::shared_ptr<p::ClanMember> ClanModel::MemberRecordOf(const ServerClanMember& member) const {
  auto record = std::make_shared<p::ClanMember>();
  record->set_player_id(member.player_id);
  record->set_role(static_cast<p::ClanRole>(member.role));
  if (ServerPlayer* player = server_.players().ById(member.player_id)) {
    record->set_display_name(player->nickname);
    record->set_rating(player->rating);
  }
  return record;
}

// Computed anew on each call from the members' present ratings, so nothing has to be kept up to
// date when a rating changes. A member whose player is not found counts as 0.
std::int32_t ClanModel::RatingOf(const ServerClan& clan) const {
  std::vector<std::int32_t> ratings;
  for (const auto& m : clan.members) {
    const ServerPlayer* player = server_.players().ById(m.player_id);
    ratings.push_back(player != nullptr ? player->rating : 0);
  }
  std::stable_sort(ratings.begin(), ratings.end());
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    // Each weight covers the places up to its key that the keys before it left.
    const auto weight = weights_.lower_bound(static_cast<std::int32_t>(i + 1));
    // Places start at 1, so index 3 is place 4: the first key not below 4 is 10, and the weight is
    // 0.5. Past the last key, 30, a member adds nothing.
    if (weight == weights_.end()) continue;
    const float term = weight->second * static_cast<float>(ratings[i]);
    // Each term is cut to a whole number before it is added, so 0.5 times 101 adds 50. The range
    // test is there because converting a float that does not fit in an int32 is undefined.
    if (term > -2147483648.0f && term < 2147483648.0f) sum += static_cast<std::int32_t>(term);
  }
  return sum;
}

std::shared_ptr<p::Clan> ClanModel::RecordOf(const ServerClan& clan) const {
  auto record = std::make_shared<p::Clan>();
  record->set_clan_id(clan.id);
  record->set_name(clan.name);
  record->set_leader_id(clan.LeaderId());
  record->set_clan_level(clan.level);
  record->set_clan_rating(RatingOf(clan));
  auto profile = std::make_shared<p::ClanProfile>();
  profile->set_description(clan.description);
  profile->set_icon(clan.icon);
  profile->set_join_type(static_cast<p::ClanJoinType>(clan.join_type));
  profile->set_rating_to_join(clan.rating_to_join);
  record->set_profile(profile);
  record->get_raids() = server_.clan_raids().RecordsOf(clan.id);
  for (const auto& m : clan.members) record->get_members().push_back(MemberRecordOf(m));
  return record;
}

std::shared_ptr<p::ShortClan> ClanModel::ShortOf(const ServerClan& clan) const {
  auto record = std::make_shared<p::ShortClan>();
  record->set_clan_id(clan.id);
  record->set_name(clan.name);
  record->set_icon(clan.icon);
  record->set_level(clan.level);
  record->set_member_count(static_cast<std::int32_t>(clan.members.size()));
  record->set_rating(RatingOf(clan));
  return record;
}

// An unknown permission or an unlisted role means no. Only the level is compared here; whether the
// actor outranks the target is for the caller to check.
bool ClanModel::Allows(const ServerClanMember& member, std::string_view key) const {
  const auto permission = permissions_.find(key);
  const auto role = role_levels_.find(member.role);
  if (permission == permissions_.end() || role == role_levels_.end()) return false;
  return role->second >= permission->second;
}

std::uint32_t ClanModel::Capacity(std::int32_t level) const {
  const auto it = capacities_.find(level);
  return it == capacities_.end() ? 20u : it->second;
}

// The bar is over once the clock reaches the stored end. It holds for one pair of clan and player,
// so a kicked player can join another clan meanwhile.
bool ClanModel::RecentlyKicked(std::int64_t clan_id, std::int64_t player_id) const {
  const auto it = kicked_.find({clan_id, player_id});
  return it != kicked_.end() && server_.NowMs() < it->second;
}

// The user is looked up now but the push runs later on the loop. The job therefore copies the
// command, which arrives as a view, and shares ownership of the body. A player with no user is
// skipped silently.
void ClanModel::PushToPlayer(std::int64_t player_id, std::string_view command,
                             std::shared_ptr<const p::Message> body) {
  const auto user = server_.players().UserOf(player_id);
  if (!user) return;
  // Posted, so that the requester reads its answer before the pushes about it.
  server_.Post([this, user = *user, command = std::string(command), body] {
    server_.PushToUser(user, command, body.get());
  });
}

void ClanModel::PushToMembers(const ServerClan& clan, std::string_view command,
                              std::shared_ptr<const p::Message> body, std::int64_t except_player) {
  for (const auto& m : clan.members) {
    if (m.player_id != except_player) PushToPlayer(m.player_id, command, body);
  }
}

// ---- changes ----

void ClanModel::AddMember(ServerClan& clan, ServerPlayer& player, std::int32_t role) {
  // The roster entry and clan_id are set together, since OfPlayer needs both. The caller must have
  // checked that the player is in no clan and that there is room.
  clan.members.push_back({player.id, role});
  player.clan_id = clan.id;
  // The joiner learns of itself from its answer.
  PushToMembers(clan, Command::ClanMemberJoined, MemberRecordOf(clan.members.back()), player.id);
}

// Takes a member off the roster and clears the player's clan_id. It leaves the clan in place even
// when nobody remains, and pointers to its members must not be used afterwards.
void ClanModel::RemoveMember(ServerClan& clan, std::int64_t player_id, bool kicked, std::int64_t initiator) {
  const ServerClanMember* member = clan.Find(player_id);
  if (member == nullptr) return;
  // Built while the member is still on the roster, because the entry it reads is erased below.
  const auto record = MemberRecordOf(*member);
  server_.clan_raids().DropMember(player_id);
  // The member hears of it too: a kick's target, a leaver.
  if (kicked) {
    auto event = std::make_shared<p::ClanMemberKickEvent>();
    event->set_initiator(initiator);
    event->set_target(player_id);
    PushToMembers(clan, Command::ClanMemberKicked, event);
    // Only a kick sets the bar, so a player who left by choice may join again at once.
    kicked_[{clan.id, player_id}] = server_.NowMs() + kKickBarMs;
  } else {
    PushToMembers(clan, Command::ClanMemberLeft, record);
  }
  // Comes after the pushes, since PushToMembers walks this list and would otherwise miss the one
  // who is going.
  clan.members.erase(std::remove_if(clan.members.begin(), clan.members.end(),
                                    [&](const auto& m) { return m.player_id == player_id; }),
                     clan.members.end());
  if (ServerPlayer* player = server_.players().ById(player_id)) player->clan_id = 0;
}

// Checks nothing itself: ChangeRole tests the rank and the permission first, and Apply passes the
// script's role on as it is.
void ClanModel::SetRole(ServerClan& clan, ServerClanMember& member, std::int32_t role, std::int64_t initiator) {
  member.role = role;
  auto event = std::make_shared<p::ClanChangeRoleEvent>();
  event->set_initiator(initiator);
  event->set_target(member.player_id);
  event->set_target_role(static_cast<p::ClanRole>(role));
  PushToMembers(clan, Command::ClanRoleChanged, event);
}

// Hands role 1 to the given member and moves the former leader to role 2. Naming the present
// leader again changes nothing and pushes nothing.
void ClanModel::SetLeader(ServerClan& clan, ServerClanMember& leader) {
  const std::int64_t former = clan.LeaderId();
  if (former == leader.player_id) return;
  // A clan without a leader gives 0 as the former one; when no member has that id, only the new
  // leader's role changes.
  if (ServerClanMember* old = clan.Find(former)) old->role = 2;
  leader.role = 1;
  auto event = std::make_shared<p::ClanChangeLeaderEvent>();
  event->set_new_leader(leader.player_id);
  event->set_prev_leader(former);
  PushToMembers(clan, Command::ClanLeaderChanged, event);
}

// ---- commands ----

Answer ClanModel::Create(ServerPlayer& player, const p::ClanCreateRequest& request) {
  // Trimmed before the length check, so a name of spaces alone counts as empty and outer spaces do
  // not use up the limit.
  const std::string name(Trimmed(request.get_name().value_or("")));
  if (name.empty() || name.size() > kMaxNameBytes) return Answer::Fail(kRefused, "A clan name is 1 to 64 bytes");
  if (HoldsControl(name)) return Answer::Fail(kRefused, "A clan name holds no control characters");
  if (OfPlayer(player) != nullptr) return Answer::Fail(kRefused, "The player is in a clan");
  const std::string key = NameKey(name);
  for (const auto& [id, clan] : clans_) {
    if (NameKey(clan.name) == key) return Answer::Fail(Status(Code::CLAN_NAME_ENGAGED), "The clan name is taken");
  }
  if (player.gems < price_) return Answer::Fail(Status(Code::NOT_ENOUGH_GEMS), "Not enough gems");
  if (clans_.size() >= kMaxClans) return Answer::Fail(kRefused, "Too many clans");
  // Gems are taken only after the last refusal, so a failed request costs nothing.
  player.gems -= price_;
  ServerClan& clan = clans_[next_clan_];
  clan.id = next_clan_++;
  clan.name = name;
  if (const auto& profile = request.get_profile()) {
    // Overlong texts are cut to the limit here, whereas UpdateProfile refuses them.
    clan.description = profile->get_description().value_or("").substr(0, kMaxTextBytes);
    clan.icon = profile->get_icon().value_or("").substr(0, kMaxNameBytes);
    // Any join type other than 2 is stored as 1, and a negative rating limit becomes 0.
    clan.join_type = static_cast<std::int32_t>(profile->get_join_type()) == 2 ? 2 : 1;
    clan.rating_to_join = std::max(0, profile->get_rating_to_join());
  }
  // The founder enters as role 1. This comes before the answer is built, so that the clan's record
  // already shows the leader and the player's record the new clan.
  AddMember(clan, player, 1);
  auto info = std::make_shared<p::ClanJoinInfo>();
  info->set_clan(RecordOf(clan));
  info->set_player(PlayerBook::RecordOf(player));
  return Answer::Ok(info);
}

Answer ClanModel::Leave(ServerPlayer& player) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  // A leader may leave only as the last member, which keeps the others from being left without
  // one.
  if (clan->LeaderId() == player.id && clan->members.size() > 1) {
    return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "The leader hands the clan over first");
  }
  const std::int64_t id = clan->id;
  RemoveMember(*clan, player.id, false, player.id);
  // The last member's leaving ends the clan, which also frees its name.
  if (clan->members.empty()) clans_.erase(id);
  return Answer::Ok(PlayerBook::RecordOf(player));
}

Answer ClanModel::Kick(ServerPlayer& player, std::int64_t target) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  const ServerClanMember* actor = clan->Find(player.id);
  const ServerClanMember* member = clan->Find(target);
  if (member == nullptr) return Answer::Fail(Status(Code::CLAN_UNKNOWN_MEMBER), "No such member");
  // The target must rank strictly below the actor: role 2 can kick roles 3 and 4, but neither
  // another role 2 nor the leader. Kicking oneself fails by the same test, as the roles are equal.
  if (!Allows(*actor, kKick) || member->role <= actor->role) {
    return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "Not allowed to kick");
  }
  RemoveMember(*clan, target, true, player.id);
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

Answer ClanModel::ChangeRole(ServerPlayer& player, const p::ClanChangeRoleRequest& request) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  const ServerClanMember* actor = clan->Find(player.id);
  ServerClanMember* member = clan->Find(request.get_target());
  if (member == nullptr) return Answer::Fail(Status(Code::CLAN_UNKNOWN_MEMBER), "No such member");
  const auto role = static_cast<std::int32_t>(request.get_target_role());
  if (role < 2 || role > 4) return Answer::Fail(kRefused, "Roles 2 to 4 are given; the lead is handed over");
  // A smaller number is a promotion: from 4 to 3 needs "promote", from 3 to 4 "demote". With the
  // default levels a role 2 may do both, but may not raise anyone to 2.
  const std::string_view key = role < member->role ? kPromote : kDemote;
  // Only a member of higher rank acts, and never lifts anyone to its own rank.
  if (!Allows(*actor, key) || member->role <= actor->role || role <= actor->role) {
    return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "Not allowed to change that role");
  }
  // Asking for the role the member already has succeeds without a push, though the checks above
  // still apply.
  if (role != member->role) SetRole(*clan, *member, role, player.id);
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

// The order of the checks decides which code the player sees: someone recently kicked from a
// closed clan is told of the kick. New members enter with role 4.
Answer ClanModel::Join(ServerPlayer& player, std::int64_t clan_id) {
  ServerClan* clan = Find(clan_id);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "No such clan");
  if (OfPlayer(player) != nullptr) return Answer::Fail(kRefused, "The player is in a clan");
  if (RecentlyKicked(clan_id, player.id)) {
    return Answer::Fail(Status(Code::YOU_WERE_RECENTLY_KICKED_FROM_THIS_CLAN), "Recently kicked");
  }
  if (clan->join_type == 2) return Answer::Fail(Status(Code::CLAN_IS_CLOSED), "The clan takes members by request");
  // The smaller of the two limits holds, so a clan of level 1 is full at 10 members, or sooner if
  // kMaxMembers is lower.
  if (clan->members.size() >= std::min<std::size_t>(Capacity(clan->level), kMaxMembers)) {
    return Answer::Fail(Status(Code::CLAN_IS_FULL), "The clan is full");
  }
  if (player.rating < clan->rating_to_join) {
    return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_RATING), "The rating is too low");
  }
  AddMember(*clan, player, 4);
  auto info = std::make_shared<p::ClanJoinInfo>();
  info->set_clan(RecordOf(*clan));
  info->set_player(PlayerBook::RecordOf(player));
  return Answer::Ok(info);
}

Answer ClanModel::Get(std::int64_t clan_id) {
  ServerClan* clan = Find(clan_id);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "No such clan");
  return Answer::Ok(RecordOf(*clan));
}

Answer ClanModel::Disband(ServerPlayer& player) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  if (!Allows(*clan->Find(player.id), kDisband)) {
    return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "Not allowed to disband");
  }
  // Past this point the actor is the only member, so there is nobody else whose clan_id needs
  // clearing or who has to be told.
  if (clan->members.size() > 1) return Answer::Fail(Status(Code::CLAN_IS_NOT_EMPTY), "The clan has members");
  player.clan_id = 0;
  clans_.erase(clan->id);
  return Answer::Ok(PlayerBook::RecordOf(player));
}

// All or nothing: the texts' lengths and each changed part's permission are checked before the
// first write. An unchanged part needs no permission, so with the default levels a role 2 can send
// the whole profile back with a new description, but is refused if the icon differs too.
Answer ClanModel::UpdateProfile(ServerPlayer& player, const p::ClanProfile& profile) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  const ServerClanMember& actor = *clan->Find(player.id);
  const std::string description = profile.get_description().value_or("");
  const std::string icon = profile.get_icon().value_or("");
  const std::int32_t join_type = static_cast<std::int32_t>(profile.get_join_type()) == 2 ? 2 : 1;
  const std::int32_t rating = std::max(0, profile.get_rating_to_join());
  if (description.size() > kMaxTextBytes || icon.size() > kMaxNameBytes) {
    return Answer::Fail(kRefused, "The profile's texts are too long");
  }
  // Each part that changes needs its own key.
  const bool allowed = (description == clan->description || Allows(actor, kEditDescription)) &&
                       (icon == clan->icon || Allows(actor, kEditIcon)) &&
                       (join_type == clan->join_type || Allows(actor, kEditJoinType)) &&
                       (rating == clan->rating_to_join || Allows(actor, kEditRating));
  if (!allowed) return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "Not allowed to edit that");
  clan->description = description;
  clan->icon = icon;
  clan->join_type = join_type;
  clan->rating_to_join = rating;
  auto record = RecordOf(*clan);
  // Members get the profile alone, while the one who edited gets the whole clan record as the
  // answer.
  PushToMembers(*clan, Command::ClanProfileChanged, record->get_profile());
  return Answer::Ok(record);
}

Answer ClanModel::TransferLeadership(ServerPlayer& player, std::int64_t target) {
  ServerClan* clan = OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(Status(Code::CLAN_NOT_FOUND), "The player is in no clan");
  // Goes by the role itself and not by a permission, so no setting in permissions_ can let another
  // member hand over the lead.
  if (clan->LeaderId() != player.id) return Answer::Fail(Status(Code::CLAN_NOT_ENOUGH_PERMISSIONS), "Not the leader");
  ServerClanMember* member = clan->Find(target);
  if (member == nullptr) return Answer::Fail(Status(Code::CLAN_UNKNOWN_MEMBER), "No such member");
  SetLeader(*clan, *member);
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

Answer ClanModel::FindClans(const p::ClanFindRequest& request) {
  // An empty text is found in any name, so a search without a name lists clans until kMaxFound is
  // reached.
  const std::string text = ClanModelLower(request.get_name().value_or("").substr(0, kMaxNameBytes));
  auto answer = std::make_shared<p::ClanIdList>();
  for (const auto& [id, clan] : clans_) {
    if (answer->get_id().size() >= kMaxFound) break;
    // The recommended list: clans a newcomer may join at once.
    const bool matches = request.get_required()
                             ? clan.join_type == 1 && clan.members.size() < Capacity(clan.level)
                             : ClanModelLower(clan.name).find(text) != std::string::npos;
    if (matches) answer->get_id().push_back(id);
  }
  return Answer::Ok(answer);
}

// Ids without a clan are skipped, so the answer can be shorter than the request and must be
// matched by id, not by position. An id given twice is answered twice.
Answer ClanModel::ShortClans(const p::ClanIdList& request) {
  if (request.get_id().size() > kMaxShortClans) return Answer::Fail(kRefused, "Too many clans asked for");
  auto answer = std::make_shared<p::ShortClans>();
  for (const std::int64_t id : request.get_id()) {
    if (const ServerClan* clan = Find(id)) answer->get_values().push_back(ShortOf(*clan));
  }
  return Answer::Ok(answer);
}

}  // namespace riposte::game_server
