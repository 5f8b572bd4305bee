#pragma once
// The server's raid battles: bosses and scripted participants from the script, the matcher, the
// battles with their members, and the answers of the raid commands. Everything runs on the
// server's loop; times are on the server clock (GameServer::NowMs).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "protocol/raid_messages.h"
#include "server/server_script.h"

namespace riposte::game_server {

class GameServer;
struct Answer;
struct ServerPlayer;

// A boss as the script gave it, with its place tiers, participants and timed events.
struct ScriptedBoss {
  RaidLine line;  // the boss line as read
  std::vector<RaidLine> places;  // sorted by last place
  std::vector<std::string> participants;
  std::vector<RaidLine> events;  // round, leave, notice, end
};

class RaidModel {
 public:
  static constexpr std::size_t kMaxBosses = 64;
  static constexpr std::size_t kMaxLinesPerBoss = 256;
  static constexpr std::size_t kMaxBattles = 4096;
  // Beyond 32 bits, so a client that keeps ids in 32 bits is found out.
  static constexpr std::int64_t kFirstBattleId = 5000000000;
  static constexpr std::int64_t kDefaultWaitMs = 1000;
  // A battle may be looked at and left for this long after its end.
  static constexpr std::int64_t kExpireAfterEndMs = 3600000;
  // Status 1 (ERROR) of a request the model cannot take, as the other handlers answer.
  static constexpr std::int32_t kRefused = 1;

  explicit RaidModel(GameServer& server) : server_(server) {}

  // A raid script line; false (nothing changed) when a bound is reached or the boss is unknown.
  bool Apply(const RaidLine& line);
  const ScriptedBoss* FindBoss(std::int32_t id) const;
  // What a round's report may lower the boss by, the boss at startHp when the round began.
  static std::int64_t AllowedDamage(const protocol::RaidBattleFinishRoundRequest& request, std::int32_t startHp);
  const std::map<std::int32_t, ScriptedBoss>& bosses() const { return bosses_; }

  // The commands, for the user's player.
  Answer Join(const std::string& user, ServerPlayer& player, std::int32_t boss_id);
  Answer LeaveMatcher(const std::string& user);
  Answer Info(ServerPlayer& player, std::int64_t battle_id);
  Answer StartRound(ServerPlayer& player, const protocol::RaidBattleStartRoundRequest& request);
  Answer FinishRound(ServerPlayer& player, const protocol::RaidBattleFinishRoundRequest& request);
  Answer FinishBattle(ServerPlayer& player, const protocol::RaidBattlePlayerFinishRequest& request);
  Answer Leave(ServerPlayer& player, std::int64_t battle_id);

  // A clan raid's battle: a fresh battle against the boss for the players (no scripted
  // participants), RaidBattleMatched to each with a user; 0 for an unknown boss.
  std::int64_t StartClanBattle(std::int32_t boss_id, const std::vector<std::int64_t>& player_ids);
  // The users in the player's current battle, the player's own included; none out of battle.
  std::vector<std::string> BattleUsersOf(const ServerPlayer& player);

  // Places by damage, equal damage sharing a place: 500, 500, 300 are 1, 1, 3.
  static std::int32_t PlaceOf(const std::vector<std::int32_t>& damages, std::int32_t damage);

 private:
  struct Member {
    std::int64_t player_id = 0;
    std::string user;  // empty: a scripted participant
    std::int32_t damage = 0;
    bool started = false;
    bool in_round = false;
    std::int32_t round_start_hp = 0;  // the boss's health when the running round began
    protocol::RaidPlayerStatus status = protocol::RaidPlayerStatus::IN_RAID;
    std::int64_t cool_down_end = 0;
    std::shared_ptr<protocol::BattleReward> reward;
  };
  struct Battle {
    std::int64_t id = 0;
    std::int32_t boss_id = 0;
    std::int32_t cur_hp = 0;
    std::int32_t max_hp = 0;
    std::int64_t start_ms = 0;
    std::int64_t duration_ms = 0;
    bool finished = false;
    bool clan = false;  // a clan raid's: the matcher adds nobody
    std::vector<Member> members;

    std::int64_t EndMs() const { return start_ms + duration_ms; }
    Member* Find(std::int64_t player_id);
  };

  void Match(const std::string& user, std::int32_t boss_id, std::uint64_t ticket);
  // A fresh battle against the boss with its timed events and end scheduled.
  Battle& OpenBattle(const ScriptedBoss& boss, bool with_participants);
  void RunEvent(std::int64_t battle_id, const RaidLine& event);
  // The battle the player is in and has not left; null when none.
  Battle* Current(const ServerPlayer& player);
  Battle* ById(std::int64_t id);
  // The battle has ended for everybody: finished, the boss fallen or the time up.
  bool IsOver(const Battle& b) const;
  bool Qualified(const Battle& b, const Member& m) const;
  // As the client sees it: rewarded, the boss fallen without the player qualifying, or ended.
  bool IsOverFor(const Battle& b, const Member& m) const;
  bool InBattle(const ServerPlayer& player);
  void Finish(Battle& b);
  std::shared_ptr<protocol::RaidBattleInfo> InfoOf(const Battle& b) const;
  static std::shared_ptr<protocol::RaidBattlePlayer> EntryOf(const Member& m);
  static std::shared_ptr<protocol::RaidBoss> BossOf(const Battle& b);
  std::shared_ptr<protocol::BattleReward> RewardFor(const Battle& b, const Member& m) const;
  // To every member with a user and not out, but the one given.
  void PushToMembers(const Battle& b, std::string_view command, const protocol::Message* body,
                     std::int64_t except_player = 0);

  GameServer& server_;
  std::map<std::int32_t, ScriptedBoss> bosses_;
  std::int64_t wait_ms_ = kDefaultWaitMs;
  std::map<std::int64_t, Battle> battles_;
  std::int64_t next_battle_ = kFirstBattleId;
  // The user's join waiting for its battle, by ticket; a leave or a second join drops it.
  std::map<std::string, std::uint64_t, std::less<>> waiting_;
  std::uint64_t next_ticket_ = 1;
};

}  // namespace riposte::game_server
