/*
 * Runs raid battles against scripted bosses. Apply stores the script lines; Join queues a player,
 * whom Match later puts into a battle. OpenBattle sets timers for the boss's events and the
 * battle's end, while RunEvent and FinishRound lower the boss's health until the battle is
 * finished. The methods share bosses_ and battles_, and a player is tied to a battle by
 * last_battle_id together with an entry in its members. A player's order of calls is Join, then
 * StartRound and FinishRound in turn, then FinishBattle for the reward.
 */
#include "server/raid_model.h"

#include <algorithm>
#include <cmath>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

namespace p = protocol;
using p::Command;

constexpr std::int32_t RaidModelCode(p::game::RequestErrorCode code) {
  return static_cast<std::int32_t>(code);
}
constexpr std::int32_t kNotFound = RaidModelCode(p::game::RequestErrorCode::RAID_BATTLE_NOT_FOUND);
constexpr std::int32_t kOver = RaidModelCode(p::game::RequestErrorCode::RAID_BATTLE_IS_OVER);
constexpr std::int32_t kNoItems = RaidModelCode(p::game::RequestErrorCode::NOT_ENOUGH_ITEMS);
constexpr std::int32_t kNoGems = RaidModelCode(p::game::RequestErrorCode::NOT_ENOUGH_GEMS);

std::shared_ptr<p::Timestamp> Stamp(std::int64_t ms) {
  auto t = std::make_shared<p::Timestamp>();
  t->set_value(ms);
  return t;
}

// The one rule for a scripted participant's key in the player book. Apply creates the player under
// it, and OpenBattle and RunEvent look it up again, so all must build it here.
std::string ParticipantUser(std::string_view nickname) {
  // Not a device id a client could log in with: those never hold ':'.
  return "raid:" + std::string(nickname);
}

}  // namespace

// Returns null for a player who has no entry. The pointer reaches into members, so it must not be
// kept across a push_back there.
RaidModel::Member* RaidModel::Battle::Find(std::int64_t player_id) {
  for (Member& m : members) {
    if (m.player_id == player_id) return &m;
  }
  return nullptr;
}

// False means that the line was not taken: its boss is not defined yet, or a cap is reached. A
// Boss line must therefore come before the other lines that name the boss.
bool RaidModel::Apply(const RaidLine& line) {
  using W = RaidLine::What;
  if (line.what == W::Wait) {
    wait_ms_ = line.after_ms;
    return true;
  }
  if (line.what == W::Boss) {
    if (!bosses_.contains(line.boss) && bosses_.size() >= kMaxBosses) return false;
    ScriptedBoss& boss = bosses_[line.boss];
    // Replaces the boss's own numbers; places, participants and events given earlier stay. Open
    // battles keep the health and duration they copied, but cool-down, skip price and factor are
    // read from here each time, so they change at once.
    boss.line = line;
    return true;
  }
  const auto it = bosses_.find(line.boss);
  if (it == bosses_.end()) return false;
  ScriptedBoss& boss = it->second;
  const std::size_t lines = boss.places.size() + boss.participants.size() + boss.events.size();
  if (lines >= kMaxLinesPerBoss) return false;
  switch (line.what) {
    case W::Place: {
      auto same = std::find_if(boss.places.begin(), boss.places.end(),
                               [&](const RaidLine& l) { return l.last_place == line.last_place; });
      if (same != boss.places.end()) {
        *same = line;
      } else {
        boss.places.push_back(line);
      }
      // RewardFor takes the first place line that reaches far enough, which is the narrowest one
      // as long as this order holds.
      std::sort(boss.places.begin(), boss.places.end(),
                [](const RaidLine& a, const RaidLine& b) { return a.last_place < b.last_place; });
      return true;
    }
    case W::Participant: {
      if (std::find(boss.participants.begin(), boss.participants.end(), line.nickname) !=
          boss.participants.end()) {
        return true;
      }
      const std::string user = ParticipantUser(line.nickname);
      // An existing player is reused, so the same nickname under two bosses is one player in the
      // book.
      if (server_.players().Of(user) == nullptr) server_.players().Create(user, line.nickname);
      boss.participants.push_back(line.nickname);
      return true;
    }
    default:
      // What is left are the timed events. OpenBattle schedules them when a battle opens, so a
      // line added now does not reach battles already running.
      boss.events.push_back(line);
      return true;
  }
}

const ScriptedBoss* RaidModel::FindBoss(std::int32_t id) const {
  const auto it = bosses_.find(id);
  return it == bosses_.end() ? nullptr : &it->second;
}

// The place is one more than the number of higher damages, so equal damages share a place. With
// 50, 30, 30 and 10, the two 30s are both second and the 10 is fourth.
std::int32_t RaidModel::PlaceOf(const std::vector<std::int32_t>& damages, std::int32_t damage) {
  std::int32_t ahead = 0;
  for (const std::int32_t d : damages) {
    if (d > damage) ++ahead;
  }
  return ahead + 1;
}

Answer RaidModel::Join(const std::string& user, ServerPlayer& player, std::int32_t boss_id) {
  if (FindBoss(boss_id) == nullptr) return Answer::Fail(kNotFound, "No raid boss with this id");
  if (InBattle(player)) return Answer::Fail(kRefused, "The player is in a raid battle");
  // A timer is not cancelled when the player leaves the queue or joins again. The ticket tells the
  // newest request from older ones: after two joins, the first timer finds another number in
  // waiting_ and Match drops it.
  const std::uint64_t ticket = next_ticket_++;
  waiting_[user] = ticket;
  server_.AtServerTime(server_.NowMs() + wait_ms_,
                       [this, user, boss_id, ticket] { Match(user, boss_id, ticket); });
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

Answer RaidModel::LeaveMatcher(const std::string& user) {
  waiting_.erase(user);
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

void RaidModel::Match(const std::string& user, std::int32_t boss_id, std::uint64_t ticket) {
  const auto waiting = waiting_.find(user);
  if (waiting == waiting_.end() || waiting->second != ticket) return;
  waiting_.erase(waiting);
  ServerPlayer* player = server_.players().Of(user);
  const ScriptedBoss* boss = FindBoss(boss_id);
  // Checked again although Join did so, because the player may have been put into a clan battle
  // during the wait.
  if (player == nullptr || boss == nullptr || InBattle(*player)) return;
  // Another player's open battle against the boss with a free place is joined; a clan raid's
  // battle is its members' only.
  Battle* battle = nullptr;
  // The loop does not stop at a hit, so the last fitting battle in the map's order is taken.
  for (auto& [id, b] : battles_) {
    if (b.boss_id == boss_id && !b.clan && !IsOver(b) &&
        b.members.size() < static_cast<std::size_t>(boss->line.members)) {
      battle = &b;
    }
  }
  if (battle == nullptr) battle = &OpenBattle(*boss, true);
  Member m;
  m.player_id = player->id;
  m.user = user;
  battle->members.push_back(m);
  player->last_battle_id = battle->id;
  const auto info = InfoOf(*battle);
  server_.PushToUser(user, Command::RaidBattleMatched, info.get());
}

RaidModel::Battle& RaidModel::OpenBattle(const ScriptedBoss& boss, bool with_participants) {
  // At the cap the first battle in the map makes room. Timers and players that still hold its id
  // then get null from ById, which their callers treat as no battle.
  if (battles_.size() >= kMaxBattles) battles_.erase(battles_.begin());
  Battle fresh;
  fresh.id = next_battle_++;
  fresh.boss_id = boss.line.boss;
  fresh.cur_hp = fresh.max_hp = boss.line.hp;
  fresh.start_ms = server_.NowMs();
  fresh.duration_ms = boss.line.time_ms;
  for (const std::string& nickname : with_participants ? boss.participants : std::vector<std::string>()) {
    // Keeps one place free for the player the battle is opened for. With line.members at 4, three
    // participants are added and the fourth is stopped by 3 + 1 >= 4.
    if (fresh.members.size() + 1 >= static_cast<std::size_t>(boss.line.members)) break;
    if (const ServerPlayer* bot = server_.players().Of(ParticipantUser(nickname))) {
      Member m;
      // The user stays empty for a scripted participant, and by that PushToMembers and
      // BattleUsersOf know that there is no client to reach.
      m.player_id = bot->id;
      fresh.members.push_back(m);
    }
  }
  Battle* battle = &battles_.emplace(fresh.id, std::move(fresh)).first->second;
  // The timers capture the id and look the battle up when they fire, since it may have been erased
  // by then; a pointer would dangle. Each event is captured as a copy, so later script lines do
  // not alter it.
  const std::int64_t id = battle->id;
  for (const RaidLine& event : boss.events) {
    server_.AtServerTime(battle->start_ms + event.after_ms, [this, id, event] { RunEvent(id, event); });
  }
  // The battle may have been finished earlier by an event or a last hit. The check keeps the
  // members from being told of the end twice.
  server_.AtServerTime(battle->EndMs(), [this, id] {
    if (Battle* b = ById(id); b != nullptr && !b->finished) Finish(*b);
  });
  return *battle;
}

// Returns the battle's id, or 0 when the boss is unknown. Ids without a player are passed over, so
// the battle can hold fewer members than were asked for.
std::int64_t RaidModel::StartClanBattle(std::int32_t boss_id, const std::vector<std::int64_t>& player_ids) {
  const ScriptedBoss* boss = FindBoss(boss_id);
  if (boss == nullptr) return 0;
  Battle& battle = OpenBattle(*boss, false);
  battle.clan = true;
  std::vector<std::string> users;
  for (const std::int64_t id : player_ids) {
    ServerPlayer* player = server_.players().ById(id);
    if (player == nullptr) continue;
    Member m;
    m.player_id = id;
    m.user = server_.players().UserOf(id).value_or(std::string());
    if (!m.user.empty()) users.push_back(m.user);
    battle.members.push_back(m);
    player->last_battle_id = battle.id;
  }
  // Built after the loop, so each member receives the full list of players and not just those
  // added before.
  const auto info = InfoOf(battle);
  for (const std::string& user : users) server_.PushToUser(user, Command::RaidBattleMatched, info.get());
  return battle.id;
}

// Includes the player's own user. The list is empty when the player has no current battle.
std::vector<std::string> RaidModel::BattleUsersOf(const ServerPlayer& player) {
  std::vector<std::string> users;
  const Battle* b = Current(player);
  if (b == nullptr) return users;
  for (const Member& m : b->members) {
    if (!m.user.empty() && m.status != p::RaidPlayerStatus::OUT_OF_RAID) users.push_back(m.user);
  }
  return users;
}

void RaidModel::RunEvent(std::int64_t battle_id, const RaidLine& event) {
  using W = RaidLine::What;
  Battle* b = ById(battle_id);
  if (b == nullptr || b->finished) return;
  if (event.what == W::Notice) {
    PushToMembers(*b, Command::RaidBattleNotice, nullptr);
    return;
  }
  if (event.what == W::End) {
    Finish(*b);
    return;
  }
  const ServerPlayer* bot = server_.players().Of(ParticipantUser(event.nickname));
  // A participant may be missing from this battle: clan battles take none, and others stop adding
  // them when the places run out. Such events do nothing.
  Member* m = bot != nullptr ? b->Find(bot->id) : nullptr;
  if (m == nullptr || m->status == p::RaidPlayerStatus::OUT_OF_RAID) return;
  if (event.what == W::Leave || event.what == W::Start) {
    m->status = event.what == W::Leave ? p::RaidPlayerStatus::OUT_OF_RAID : p::RaidPlayerStatus::IN_RAID_ROUND;
    const auto entry = EntryOf(*m);
    PushToMembers(*b, Command::RaidPlayerUpdated, entry.get());
    return;
  }
  if (event.what == W::Presence) {
    ServerPlayer* scripted = server_.players().Of(ParticipantUser(event.nickname));
    if (scripted == nullptr) return;
    // A Presence line has no damage to report and uses that field as its flag: nonzero is offline,
    // 0 is online.
    scripted->offline = event.damage != 0;
    const auto record = PlayerBook::ShortOf(*scripted);
    PushToMembers(*b, Command::ShortPlayerUpdated, record.get());
    return;
  }
  if (b->cur_hp <= 0) return;
  // Cut to the health left, so cur_hp stops at 0 and the member is credited with what was really
  // taken: 500 against 300 left counts as 300.
  const std::int32_t damage = std::min(event.damage, b->cur_hp);
  b->cur_hp -= damage;
  m->damage += damage;
  // A finished round puts the participant back among those waiting for the next.
  if (m->status == p::RaidPlayerStatus::IN_RAID_ROUND) m->status = p::RaidPlayerStatus::IN_RAID;
  m->started = true;
  p::RaidBattleFinishRoundEvent round;
  // Built after the totals have changed, so the event carries the new damage sum and boss health
  // beside this round's own damage.
  round.set_player(EntryOf(*m));
  round.set_boss(BossOf(*b));
  round.set_damage(damage);
  PushToMembers(*b, Command::RaidRoundFinished, &round);
  if (b->cur_hp <= 0) Finish(*b);
}

void RaidModel::Finish(Battle& b) {
  // Set before InfoOf, which copies the flag into the message.
  b.finished = true;
  const auto info = InfoOf(b);
  PushToMembers(b, Command::RaidBattleUpdated, info.get());
}

RaidModel::Battle* RaidModel::ById(std::int64_t id) {
  const auto it = battles_.find(id);
  return it == battles_.end() ? nullptr : &it->second;
}

// Gives the battle the player belongs to, even one that is over, because the reward is still
// fetched from it. Null after leaving or when the battle is gone. A non-null result also means
// that Find(player.id) succeeds, which callers rely on when they dereference it.
RaidModel::Battle* RaidModel::Current(const ServerPlayer& player) {
  Battle* b = ById(player.last_battle_id);
  if (b == nullptr) return nullptr;
  const Member* m = b->Find(player.id);
  if (m == nullptr || m->status == p::RaidPlayerStatus::OUT_OF_RAID) return nullptr;
  return b;
}

// Narrower than Current: a player whose battle is over for them still has a current battle but may
// join a new one.
bool RaidModel::InBattle(const ServerPlayer& player) {
  Battle* b = Current(player);
  return b != nullptr && !IsOverFor(*b, *b->Find(player.id));
}

bool RaidModel::IsOver(const Battle& b) const {
  // The clock is asked as well as the flag, so a request that arrives at the end time is refused
  // even if the end timer has not run yet.
  return b.finished || b.cur_hp <= 0 || server_.NowMs() >= b.EndMs();
}

bool RaidModel::Qualified(const Battle& b, const Member& m) const {
  // The member must have dealt the boss line's factor as a share of full health: with factor 0.25
  // and 1000 health, 250 damage is enough and 249 is not. The lookup with at() needs the boss to
  // exist; battles are opened from an entry of bosses_, and no method here erases one.
  return static_cast<float>(m.damage) >= bosses_.at(b.boss_id).line.factor * static_cast<float>(b.max_hp);
}

bool RaidModel::IsOverFor(const Battle& b, const Member& m) const {
  // Taking the reward closes the battle for this member alone; the others go on by the checks
  // below.
  if (m.reward) return true;
  // A qualified player may fight a last round against a fallen boss and then take the reward.
  if (b.cur_hp <= 0) return !Qualified(b, m);
  return b.finished || server_.NowMs() >= b.EndMs();
}

std::shared_ptr<p::RaidBattlePlayer> RaidModel::EntryOf(const Member& m) {
  auto entry = std::make_shared<p::RaidBattlePlayer>();
  entry->set_player_id(m.player_id);
  entry->set_damage_done(m.damage);
  entry->set_started(m.started);
  entry->set_status(m.status);
  if (m.reward) entry->set_reward(m.reward);
  return entry;
}

std::shared_ptr<p::RaidBoss> RaidModel::BossOf(const Battle& b) {
  auto boss = std::make_shared<p::RaidBoss>();
  boss->set_boss_id(b.boss_id);
  boss->set_cur_hp(b.cur_hp);
  boss->set_max_hp(b.max_hp);
  return boss;
}

std::shared_ptr<p::RaidBattleInfo> RaidModel::InfoOf(const Battle& b) const {
  auto info = std::make_shared<p::RaidBattleInfo>();
  info->set_battle_id(b.id);
  info->set_boss(BossOf(b));
  info->set_start_time(Stamp(b.start_ms));
  info->set_max_duration_ms(b.duration_ms);
  info->set_finished(b.finished);
  for (const Member& m : b.members) info->get_players().push_back(EntryOf(m));
  info->set_expire_time(Stamp(b.EndMs() + kExpireAfterEndMs));
  return info;
}

void RaidModel::PushToMembers(const Battle& b, std::string_view command,
                              const p::Message* body, std::int64_t except_player) {
  for (const Member& m : b.members) {
    // Scripted participants have no user and are skipped. except_player leaves out the one whose
    // own answer already carries the news.
    if (m.user.empty() || m.player_id == except_player) continue;
    if (m.status == p::RaidPlayerStatus::OUT_OF_RAID) continue;
    server_.PushToUser(m.user, command, body);
  }
}

Answer RaidModel::Info(ServerPlayer& player, std::int64_t battle_id) {
  Battle* b = ById(battle_id);
  if (b == nullptr) return Answer::Fail(kNotFound, "No raid battle with this id");
  auto answer = std::make_shared<p::RaidBattleGetInfoResponse>();
  answer->set_battle(InfoOf(*b));
  const Member* m = b->Find(player.id);
  // A player without an entry in this battle gets time 0, meaning no cool-down.
  answer->set_cool_down_finish_time(Stamp(m != nullptr ? m->cool_down_end : 0));
  return Answer::Ok(answer);
}

Answer RaidModel::StartRound(ServerPlayer& player, const p::RaidBattleStartRoundRequest& request) {
  Battle* b = Current(player);
  if (b == nullptr) return Answer::Fail(kNotFound, "The player is in no raid battle");
  Member& m = *b->Find(player.id);
  if (IsOverFor(*b, m)) return Answer::Fail(kOver, "The raid battle is over");
  const RaidLine& boss = bosses_.at(b->boss_id).line;
  // The skip price as the client shows it: gems per step, steps rounded up. The last round
  // of a won battle waits for no cool-down.
  const std::int64_t remaining = b->cur_hp > 0 ? m.cool_down_end - server_.NowMs() : 0;
  std::int64_t price = 0;
  if (remaining > 0) {
    const std::int64_t step_ms = static_cast<std::int64_t>(boss.skip_step_s) * 1000;
    // Zero in either value marks a cool-down that cannot be skipped. The test also guards the
    // division by step_ms below.
    if (step_ms == 0 || boss.skip_gems == 0) {
      return Answer::Fail(kNoGems, "The cool-down of this boss cannot be skipped");
    }
    // Adding step_ms - 1 rounds up. With 125 s left, steps of 60 s and 2 gems a step, 184999 /
    // 60000 gives 3 steps, so the price is 6.
    price = static_cast<std::int64_t>(boss.skip_gems) * ((remaining + step_ms - 1) / step_ms);
    // The offer is an upper limit: a larger one is accepted, and the computed price is what gets
    // charged.
    if (request.get_force_gems() < price) {
      return Answer::Fail(kNoGems, "The gems offered are below the skip price " + std::to_string(price));
    }
    if (player.gems < price) return Answer::Fail(kNoGems, "Not enough gems to skip the cool-down");
  }
  // Every potion is checked before any is spent.
  std::vector<std::pair<std::string, std::int32_t>*> spent;
  for (const std::string& name : request.get_potions()) {
    auto held = std::find_if(player.consumables.begin(), player.consumables.end(),
                             [&](const auto& item) { return item.first == name; });
    std::int32_t already = 0;
    // Counts how often this name is already set aside, so naming a potion twice needs two of it.
    // With one held, the second pass sees 1 - 1 = 0 and refuses.
    for (const auto* s : spent) already += s->first == name ? 1 : 0;
    if (held == player.consumables.end() || held->second - already < 1) {
      return Answer::Fail(kNoItems, "The player holds no " + name);
    }
    spent.push_back(&*held);
  }
  // From here on nothing is refused, so a failed start costs neither potions nor gems. The
  // pointers are still good because consumables has not been resized since they were taken.
  for (auto* item : spent) --item->second;
  player.gems -= static_cast<std::int32_t>(price);
  m.started = true;
  m.in_round = true;
  // Remembered for AllowedDamage, which limits the round to the health the player started against,
  // whatever others do meanwhile.
  m.round_start_hp = b->cur_hp;
  m.status = p::RaidPlayerStatus::IN_RAID_ROUND;
  auto answer = std::make_shared<p::RaidBattleStartRoundResponse>();
  answer->set_boss(BossOf(*b));
  return Answer::Ok(answer);
}

// A round's fight is against the boss at its health when the round began: the fight itself and
// its missiles take at most that, and when the report lists its hits, the fight's part is at
// most what they dealt (rounded up). The fight deals its part by hits on the boss and by the
// perks it triggers: a report with neither had nothing in the fight to deal it, and only its
// missiles count. Negative parts count 0.
std::int64_t RaidModel::AllowedDamage(const p::RaidBattleFinishRoundRequest& request, std::int32_t startHp) {
  std::int64_t base = std::max(0, request.get_base_damage());
  const std::int64_t missile = std::max(0, request.get_missile_damage());
  if (request.get_hits().empty() && request.get_triggered_perks().empty()) base = 0;
  // With base 500, hits of 120.5 and 200, and missile 50, the base is cut to 321 and the sum is
  // 371; against a starting health of 300 the result is 300. Without hits but with triggered
  // perks, the reported base stands as it is.
  if (!request.get_hits().empty()) {
    double dealt = 0.0;
    for (const auto& hit : request.get_hits()) {
      const float d = hit ? hit->get_damage() : 0.0f;
      // A NaN fails both comparisons and is left out like negative or huge values, so the sum
      // stays a number that can be cast.
      if (d > 0.0f && d < 1.0e9f) dealt += d;
    }
    base = std::min<std::int64_t>(base, static_cast<std::int64_t>(std::ceil(dealt)));
  }
  return std::min<std::int64_t>(base + missile, std::max(0, startHp));
}

Answer RaidModel::FinishRound(ServerPlayer& player, const p::RaidBattleFinishRoundRequest& request) {
  Battle* b = Current(player);
  if (b == nullptr) return Answer::Fail(kNotFound, "The player is in no raid battle");
  Member& m = *b->Find(player.id);
  const RaidLine& boss = bosses_.at(b->boss_id).line;
  // A round ended after the battle's end, or against a fallen boss, lowers nothing.
  const bool accepted = m.in_round && !IsOver(*b);
  // Cleared after accepted has read it. A second report for the same round therefore finds no open
  // round and lowers nothing.
  m.in_round = false;
  m.status = p::RaidPlayerStatus::IN_RAID;
  std::int32_t damage = 0;
  if (accepted) {
    // AllowedDamage limits the round by its starting health; this second limit is the health left
    // now, which others may have lowered. A round begun at 1000 that reports 400 against 150 left
    // counts as 150.
    damage = static_cast<std::int32_t>(std::min<std::int64_t>(AllowedDamage(request, m.round_start_hp), b->cur_hp));
    b->cur_hp -= damage;
    m.damage += damage;
    // The cool-down runs from the end of an accepted round, not from its start. A round that was
    // not accepted leaves the old time in place.
    m.cool_down_end = server_.NowMs() + static_cast<std::int64_t>(boss.cooldown_s) * 1000;
  }
  if (accepted) {
    p::RaidBattleFinishRoundEvent round;
    round.set_player(EntryOf(m));
    round.set_boss(BossOf(*b));
    round.set_damage(damage);
    PushToMembers(*b, Command::RaidRoundFinished, &round, player.id);
    if (b->cur_hp <= 0) {
      // Does what Finish does, but leaves out this player, who gets the same battle info in the
      // answer below. It has to be set before InfoOf copies it.
      b->finished = true;
      const auto info = InfoOf(*b);
      PushToMembers(*b, Command::RaidBattleUpdated, info.get(), player.id);
    }
  }
  auto answer = std::make_shared<p::RaidBattleFinishRoundResponse>();
  answer->set_battle_info(InfoOf(*b));
  answer->set_damage_accepted(accepted);
  answer->set_cool_down_finish_time(Stamp(m.cool_down_end));
  answer->set_player(PlayerBook::RecordOf(player));
  return Answer::Ok(answer);
}

// Null means no reward: the boss still stands, the member has dealt too little, or the place lies
// behind the last scripted one.
std::shared_ptr<p::BattleReward> RaidModel::RewardFor(const Battle& b, const Member& m) const {
  const ScriptedBoss& boss = bosses_.at(b.boss_id);
  if (b.cur_hp > 0) return nullptr;
  if (!Qualified(b, m)) return nullptr;
  std::vector<std::int32_t> damages;
  // Members who have left are counted too, so leaving does not move the others up a place.
  for (const Member& other : b.members) damages.push_back(other.damage);
  const std::int32_t place = PlaceOf(damages, m.damage);
  // With lines up to places 1, 3 and 10, place 2 gets the second line and place 11 gets none.
  const auto tier = std::find_if(boss.places.begin(), boss.places.end(),
                                 [&](const RaidLine& l) { return l.last_place >= place; });
  if (tier == boss.places.end()) return nullptr;
  auto loot = std::make_shared<p::Loot>();
  loot->set_loot_container_name(tier->loot);
  loot->set_gems(tier->gems);
  loot->set_rating(tier->rating);
  auto reward = std::make_shared<p::BattleReward>();
  reward->set_loot(loot);
  reward->set_base_rating(tier->rating);
  // The players with less damage, and the share of the boss's health in percent.
  reward->set_pos_rating(static_cast<std::int32_t>(
      std::count_if(damages.begin(), damages.end(), [&](std::int32_t d) { return d < m.damage; })));
  // Widened before multiplying, since 30 million damage times 100 no longer fits 32 bits. The
  // division rounds down: 250 of 1200 gives 20.
  reward->set_damage_rating(static_cast<std::int32_t>(static_cast<std::int64_t>(m.damage) * 100 / b.max_hp));
  return reward;
}

Answer RaidModel::FinishBattle(ServerPlayer& player, const p::RaidBattlePlayerFinishRequest&) {
  Battle* b = Current(player);
  if (b == nullptr) return Answer::Fail(kNotFound, "The player is in no raid battle");
  Member& m = *b->Find(player.id);
  m.in_round = false;
  m.status = p::RaidPlayerStatus::IN_RAID;
  // A reward is given once; a repeated finish answers the same.
  if (!m.reward) {
    // Stays null while the boss stands, so a finish sent too early does not use up the reward and
    // a later one can still earn it.
    m.reward = RewardFor(*b, m);
    // Credited before the answer is built, so the player record in it already shows the new gems.
    if (m.reward) player.gems += m.reward->get_loot()->get_gems();
  }
  auto answer = std::make_shared<p::RaidBattlePlayerFinishResponse>();
  answer->set_battle_info(InfoOf(*b));
  answer->set_player(PlayerBook::RecordOf(player));
  return Answer::Ok(answer);
}

Answer RaidModel::Leave(ServerPlayer& player, std::int64_t battle_id) {
  // Looked up by id and not through Current, so a player can also leave an older battle, and
  // leaving twice succeeds without a second push.
  Battle* b = ById(battle_id);
  Member* m = b != nullptr ? b->Find(player.id) : nullptr;
  if (m == nullptr) return Answer::Fail(kNotFound, "The player is in no raid battle with this id");
  if (m->status != p::RaidPlayerStatus::OUT_OF_RAID) {
    // The entry stays in members with its damage, which the places and the battle info still need.
    // The status alone ends pushes to this member.
    m->status = p::RaidPlayerStatus::OUT_OF_RAID;
    m->in_round = false;
    const auto entry = EntryOf(*m);
    PushToMembers(*b, Command::RaidPlayerUpdated, entry.get(), player.id);
  }
  // The link is cut only if it still points at this battle; the player may have been matched to a
  // newer one.
  if (player.last_battle_id == battle_id) player.last_battle_id = 0;
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

}  // namespace riposte::game_server
