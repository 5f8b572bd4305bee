/*
 * Keeps the open clan raids in one map and answers the raid commands from it. Who is in which raid
 * is found by searching the member lists; no index from player to raid is kept. A command makes
 * its refusals before it changes a raid, then pushes the new state to the clan. The first entry of
 * a member list is the leader, and the list must not become empty: when the leader goes, the whole
 * raid is erased. Script lines run through the same command methods and so meet the same checks.
 */
#include "server/clan_raid_model.h"

#include <algorithm>

#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

using protocol::Command;
namespace p = protocol;

bool Holds(const ServerClanRaid& raid, std::int64_t player_id) {
  return std::find(raid.members.begin(), raid.members.end(), player_id) != raid.members.end();
}

std::shared_ptr<p::Int64> IdOf(std::int64_t value) {
  auto id = std::make_shared<p::Int64>();
  id->set_value(value);
  return id;
}

}  // namespace

std::shared_ptr<p::ClanRaid> ClanRaidModel::RecordOf(const ServerClanRaid& raid) {
  auto record = std::make_shared<p::ClanRaid>();
  record->set_id(raid.id);
  record->set_boss_id(raid.boss_id);
  record->get_members() = raid.members;
  record->set_in_battle(raid.in_battle);
  return record;
}

std::vector<std::shared_ptr<p::ClanRaid>> ClanRaidModel::RecordsOf(std::int64_t clan_id) const {
  std::vector<std::shared_ptr<p::ClanRaid>> records;
  for (const auto& [id, raid] : raids_) {
    if (raid.clan_id == clan_id) records.push_back(RecordOf(raid));
  }
  return records;
}

// Create and Join refuse a player who is found here, so a player is in one raid at most. The
// pointer leads into the map's own entry: it outlives changes to other raids but not Remove of
// this one.
ServerClanRaid* ClanRaidModel::OwnRaid(std::int64_t player_id) {
  for (auto& [id, raid] : raids_) {
    if (Holds(raid, player_id)) return &raid;
  }
  return nullptr;
}

// A boss the raid model does not know gives 0. Join raises that to 1, so such a raid counts as
// full with its leader alone.
std::int32_t ClanRaidModel::MembersNeeded(std::int32_t boss_id) const {
  const ScriptedBoss* boss = server_.raid().FindBoss(boss_id);
  return boss != nullptr ? boss->line.members : 0;
}

// Reaches the clan's online members whether they are in the raid or not. If the clan is gone,
// nothing is sent and nothing fails.
void ClanRaidModel::Push(const ServerClanRaid& raid, std::string_view command,
                         std::shared_ptr<const p::Message> body, std::int64_t except_player) {
  if (const ServerClan* clan = server_.clan().Find(raid.clan_id)) {
    server_.clan().PushToMembers(*clan, command, std::move(body), except_player);
  }
}

// Takes ids and not the raid, because the callers have erased it by the time they push.
void ClanRaidModel::PushRemoved(std::int64_t clan_id, std::int64_t raid_id, std::int64_t except_player) {
  if (const ServerClan* clan = server_.clan().Find(clan_id)) {
    server_.clan().PushToMembers(*clan, Command::ClanRaidRemoved, IdOf(raid_id), except_player);
  }
}

void ClanRaidModel::Remove(std::int64_t raid_id) { raids_.erase(raid_id); }

// ---- the commands ----

Answer ClanRaidModel::Create(ServerPlayer& player, std::int32_t boss_id) {
  ServerClan* clan = server_.clan().OfPlayer(player);
  if (clan == nullptr) return Answer::Fail(kRefused, "The player is in no clan");
  const ServerClanMember* member = clan->Find(player.id);
  if (member == nullptr || !server_.clan().Allows(*member, kPermission)) {
    return Answer::Fail(kNotAllowed, "The player's role may not open a clan raid");
  }
  if (server_.raid().FindBoss(boss_id) == nullptr) return Answer::Fail(kRefused, "No raid boss with this id");
  if (OwnRaid(player.id) != nullptr) return Answer::Fail(kNotAllowed, "The player is in a clan raid already");
  // One raid for each clan and boss. Apply depends on this too: its join line names a raid by the
  // boss alone.
  for (const auto& [id, raid] : raids_) {
    if (raid.clan_id == clan->id && raid.boss_id == boss_id) {
      return Answer::Fail(kSimilarRaid, "The clan has a raid against this boss");
    }
  }
  if (raids_.size() >= kMaxRaids) return Answer::Fail(kRefused, "Too many clan raids");
  ServerClanRaid raid;
  // Ids only count up, so a late command for a removed raid cannot hit a newer one.
  raid.id = next_raid_++;
  raid.clan_id = clan->id;
  raid.boss_id = boss_id;
  raid.members.push_back(player.id);
  // The move empties the local raid, so everything after this reads the map's entry.
  const ServerClanRaid& held = raids_.emplace(raid.id, std::move(raid)).first->second;
  const auto record = RecordOf(held);
  // The opener hears of it too: the client holds a raid that comes by answer and push once.
  Push(held, Command::ClanRaidCreated, record);
  return Answer::Ok(record);
}

Answer ClanRaidModel::Join(ServerPlayer& player, std::int64_t raid_id) {
  ServerClan* clan = server_.clan().OfPlayer(player);
  const auto found = raids_.find(raid_id);
  // No clan, an unknown id and another clan's raid all get the same refusal.
  if (clan == nullptr || found == raids_.end() || found->second.clan_id != clan->id) {
    return Answer::Fail(kRefused, "No raid of the player's clan with this id");
  }
  ServerClanRaid& raid = found->second;
  // A repeated join changes nothing and gets the current record, even in battle or when the raid
  // is full. It has to stand before the next test, where OwnRaid would find this very raid and
  // refuse.
  if (Holds(raid, player.id)) return Answer::Ok(RecordOf(raid));
  if (OwnRaid(player.id) != nullptr || raid.in_battle) {
    return Answer::Fail(kNotAllowed, "The player may not join this raid");
  }
  // A removal at server time 1000 bars the player until 3601000; at that very time the join passes
  // again.
  if (const auto bar = raid.kicked.find(player.id); bar != raid.kicked.end() && bar->second > server_.NowMs()) {
    return Answer::Fail(kRecentlyKicked, "The player was removed from this raid a short while ago");
  }
  // With a boss for 3 members, a raid of 1 or 2 takes another one and a raid of 3 is full.
  if (raid.members.size() >= static_cast<std::size_t>(std::max(MembersNeeded(raid.boss_id), 1))) {
    return Answer::Fail(kFull, "The raid is full");
  }
  raid.members.push_back(player.id);
  const auto record = RecordOf(raid);
  Push(raid, Command::ClanRaidUpdated, record, player.id);
  return Answer::Ok(record);
}

Answer ClanRaidModel::Leave(ServerPlayer& player) {
  ServerClanRaid* raid = OwnRaid(player.id);
  if (raid == nullptr) return Answer::Fail(kNotInRaid, "The player is in no clan raid");
  // The leader's leave is the raid's end: the client disbands instead.
  if (raid->members.front() == player.id) return Answer::Fail(kNotAllowed, "The leader disbands the raid");
  if (raid->in_battle) return Answer::Fail(kNotAllowed, "The raid is in battle");
  raid->members.erase(std::find(raid->members.begin(), raid->members.end(), player.id));
  const auto record = RecordOf(*raid);
  Push(*raid, Command::ClanRaidUpdated, record, player.id);
  return Answer::Ok(record);
}

Answer ClanRaidModel::Kick(ServerPlayer& player, std::int64_t target) {
  ServerClanRaid* raid = OwnRaid(player.id);
  if (raid == nullptr) return Answer::Fail(kNotInRaid, "The player is in no clan raid");
  // The leader cannot be the target: erasing the first entry would hand the raid to the next
  // member. Disband is the leader's way out.
  if (raid->members.front() != player.id || target == player.id || raid->in_battle) {
    return Answer::Fail(kNotAllowed, "Only the leader removes other members before the battle");
  }
  if (!Holds(*raid, target)) return Answer::Fail(kNotInRaid, "That player is not in the raid");
  raid->members.erase(std::find(raid->members.begin(), raid->members.end(), target));
  // Replaces an older bar of the same player. Bars belong to this raid and go when it is erased.
  raid->kicked[target] = server_.NowMs() + kKickBarMs;
  const auto record = RecordOf(*raid);
  // The removed member hears of it with the others.
  Push(*raid, Command::ClanRaidUpdated, record, player.id);
  return Answer::Ok(record);
}

Answer ClanRaidModel::Start(ServerPlayer& player) {
  ServerClanRaid* raid = OwnRaid(player.id);
  if (raid == nullptr) return Answer::Fail(kNotInRaid, "The player is in no clan raid");
  if (raid->members.front() != player.id || raid->in_battle) {
    return Answer::Fail(kNotAllowed, "Only the leader starts the raid, once");
  }
  // The raid is marked only once a battle id has come back, so a failed start leaves it open and
  // it can be started again.
  const std::int64_t battle = server_.raid().StartClanBattle(raid->boss_id, raid->members);
  if (battle == 0) return Answer::Fail(kRefused, "The raid's boss is gone");
  // From here on Join refuses new members, and Leave, Kick and another Start are refused. Disband
  // and DropMember still work.
  raid->in_battle = true;
  raid->battle_id = battle;
  // The leader learns of the battle by the push as the others do: the answer is empty.
  Push(*raid, Command::ClanRaidUpdated, RecordOf(*raid));
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

Answer ClanRaidModel::Disband(ServerPlayer& player) {
  ServerClanRaid* raid = OwnRaid(player.id);
  if (raid == nullptr) return Answer::Fail(kNotInRaid, "The player is in no clan raid");
  if (raid->members.front() != player.id) return Answer::Fail(kNotAllowed, "Only the leader disbands the raid");
  // Both ids are copied first, as Remove destroys the raid the pointer leads to.
  const std::int64_t id = raid->id;
  const std::int64_t clan = raid->clan_id;
  Remove(id);
  PushRemoved(clan, id, player.id);
  return Answer::Ok(IdOf(id));
}

// Unlike Leave this cannot be refused, since the player is out of the clan already: it works
// during a battle, and for a leader it ends the raid. The clan comes from the raid and not from
// the player, who may have none by now.
void ClanRaidModel::DropMember(std::int64_t player_id) {
  ServerClanRaid* raid = OwnRaid(player_id);
  if (raid == nullptr) return;
  if (raid->members.front() == player_id) {
    const std::int64_t id = raid->id;
    const std::int64_t clan = raid->clan_id;
    Remove(id);
    PushRemoved(clan, id, 0);
    return;
  }
  raid->members.erase(std::find(raid->members.begin(), raid->members.end(), player_id));
  Push(*raid, Command::ClanRaidUpdated, RecordOf(*raid));
}

// ---- the script ----

bool ClanRaidModel::Apply(const ClanRaidLine& line) {
  ServerPlayer* player = server_.players().Of(line.user);
  if (player == nullptr) return false;
  using W = ClanRaidLine::What;
  Answer answer;
  switch (line.what) {
    case W::Open:
      answer = Create(*player, line.boss);
      break;
    case W::Join: {
      const ServerClan* clan = server_.clan().OfPlayer(*player);
      std::int64_t raid_id = 0;
      for (const auto& [id, raid] : raids_) {
        // Without a match raid_id stays 0. Raid ids start at kFirstRaidId, so Join finds nothing
        // and refuses.
        if (clan != nullptr && raid.clan_id == clan->id && raid.boss_id == line.boss) raid_id = id;
      }
      answer = Join(*player, raid_id);
      break;
    }
    case W::Leave:
      answer = Leave(*player);
      break;
    case W::Start:
      answer = Start(*player);
      break;
    case W::Disband:
      answer = Disband(*player);
      break;
  }
  // The answer's body is dropped here; the clan learns of the change through the pushes the
  // command made.
  return answer.status == 0;
}

}  // namespace riposte::game_server
