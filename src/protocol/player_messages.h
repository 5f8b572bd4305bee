#pragma once
// Records of the player, league, quest and leaderboard messages (game file).
#include "protocol/enums.h"
#include "protocol/message.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

class QzvConstants final : public Message {
  RIPOSTE_RECORD(QzvConstants)
  RIPOSTE_VALUE(std::int32_t, MAX_REQUESTED_PLAYER_COUNT, 100)
  RIPOSTE_VALUE(std::int32_t, CURRENT_VERSION, 32)
  RIPOSTE_VALUE(std::int32_t, MIN_SUPPORTED_VERSION, 32)
 public:
  // The client's own protocol versions (the fields above are schema constants nobody reads).
  static constexpr std::int32_t CurrentVersion() { return 35; }
  static constexpr std::int32_t MinSupportedVersion() { return 32; }
};

class CreatePlayerRequest final : public Message {
  RIPOSTE_RECORD(CreatePlayerRequest)
  RIPOSTE_TEXT(nickname, std::nullopt)
};

class PlayerId final : public Message {
  RIPOSTE_RECORD(PlayerId)
  RIPOSTE_VALUE(std::int64_t, value, 0)
};

class PlayerIds final : public Message {
  RIPOSTE_RECORD(PlayerIds)
  RIPOSTE_LIST(std::int64_t, values)
};

class SeasonMedal final : public Message {
  RIPOSTE_RECORD(SeasonMedal)
  RIPOSTE_VALUE(std::int32_t, season_id, 0)
  RIPOSTE_RECORD_FIELD(Timestamp, season_start)
  RIPOSTE_VALUE(std::int32_t, place, 0)
};

class PlayerStats final : public Message {
  RIPOSTE_RECORD(PlayerStats)
  RIPOSTE_VALUE(std::int32_t, raid_count, 0)
  RIPOSTE_VALUE(std::int32_t, raid_wins, 0)
  RIPOSTE_VALUE(std::int32_t, raid_left, 0)
  RIPOSTE_VALUE(std::int32_t, raid_first_places, 0)
  RIPOSTE_VALUE(std::int32_t, avg_damage_per_round, 0)
  RIPOSTE_VALUE(std::int32_t, best_season_rating, 0)
  RIPOSTE_RECORD_LIST(SeasonMedal, season_medals)
};

class ShortPlayer final : public Message {
  RIPOSTE_RECORD(ShortPlayer)
  RIPOSTE_VALUE(std::int64_t, player_id, 0)
  RIPOSTE_TEXT(nickname, std::nullopt)
  RIPOSTE_TEXT(display_name, std::nullopt)
  RIPOSTE_VALUE(std::int32_t, dan, 0)
  RIPOSTE_ENUM_VALUE(PlayerStatus, status)
  RIPOSTE_VALUE(std::int64_t, clan_id, 0)
 public:
  bool IsInClan() const { return clan_id_ > 0; }
};

class ShortPlayers final : public Message {
  RIPOSTE_RECORD(ShortPlayers)
  RIPOSTE_RECORD_LIST(ShortPlayer, values)
};

class PublicPlayer final : public Message {
  RIPOSTE_RECORD(PublicPlayer)
  RIPOSTE_RECORD_FIELD(ShortPlayer, short_player)
  RIPOSTE_RECORD_FIELD(PlayerStats, player_stats)
  RIPOSTE_BYTES(client_profile)
  RIPOSTE_VALUE(std::int32_t, season_rating, 0)
  RIPOSTE_VALUE(std::int32_t, curr_leaderboard_place, 0)
  RIPOSTE_VALUE(std::int32_t, prev_leaderboard_place, 0)
};

class UpdateClientProfileRequest final : public Message {
  RIPOSTE_RECORD(UpdateClientProfileRequest)
  RIPOSTE_BYTES(client_profile)
};

class Account final : public Message {
  RIPOSTE_RECORD(Account)
  RIPOSTE_TEXT(login, std::nullopt)
  RIPOSTE_ENUM_VALUE(AuthType, authType)
};

class RaidBattleId final : public Message {
  RIPOSTE_RECORD(RaidBattleId)
  RIPOSTE_VALUE(std::int64_t, value, 0)
};

class CountableItem final : public Message {
  RIPOSTE_RECORD(CountableItem)
  RIPOSTE_TEXT(name, std::nullopt)
  RIPOSTE_VALUE(std::int32_t, value, 0)
};

class CountableItems final : public Message {
  RIPOSTE_RECORD(CountableItems)
  RIPOSTE_RECORD_LIST(CountableItem, values)
};

class Loot final : public Message {
  RIPOSTE_RECORD(Loot)
  RIPOSTE_TEXT(loot_container_name, std::nullopt)
  RIPOSTE_RECORD_LIST(CountableItem, currencies)
  RIPOSTE_RECORD_LIST(CountableItem, consumables)
  RIPOSTE_VALUE(std::int32_t, gems, 0)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
 public:
  bool HasGems() const { return gems_ > 0; }
  bool HasRating() const { return rating_ > 0; }
};

class DailyQuest final : public Message {
  RIPOSTE_RECORD(DailyQuest)
  RIPOSTE_VALUE(std::int32_t, id, 0)
  RIPOSTE_RECORD_FIELD(Timestamp, start_time)
  RIPOSTE_RECORD_FIELD(Timestamp, finish_time)
  RIPOSTE_VALUE(std::int32_t, cur_progress, 0)
  RIPOSTE_VALUE(std::int32_t, max_progress, 0)
  RIPOSTE_RECORD_FIELD(Loot, loot)
  RIPOSTE_RECORD_FIELD(Timestamp, last_renew_date)
};

class DailyQuests final : public Message {
  RIPOSTE_RECORD(DailyQuests)
  RIPOSTE_VALUE(std::int32_t, season_id, 0)
  RIPOSTE_RECORD_LIST(DailyQuest, quests)
};

class DailyQuestRenewForceRequest final : public Message {
  RIPOSTE_RECORD(DailyQuestRenewForceRequest)
  RIPOSTE_VALUE(std::int32_t, quest_id, 0)
  RIPOSTE_VALUE(std::int32_t, force_gems, 0)
};

class SeasonLeaderboardRequest final : public Message {
  RIPOSTE_RECORD(SeasonLeaderboardRequest)
  RIPOSTE_VALUE(std::int32_t, season_id, 0)
  RIPOSTE_ENUM_VALUE(SeasonLeaderboardType, type)
};

class SeasonLeaderboardRow final : public Message {
  RIPOSTE_RECORD(SeasonLeaderboardRow)
  RIPOSTE_VALUE(std::int64_t, id, 0)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
};

class SeasonLeaderboardRows final : public Message {
  RIPOSTE_RECORD(SeasonLeaderboardRows)
  RIPOSTE_VALUE(std::int32_t, season_id, 0)
  RIPOSTE_RECORD_LIST(SeasonLeaderboardRow, items)
};

class PlayerMute final : public Message {
  RIPOSTE_RECORD(PlayerMute)
  RIPOSTE_ENUM_VALUE(ChatMessageType, type)
  RIPOSTE_VALUE(std::int64_t, millis, 0)
};

class Player final : public Message {
  RIPOSTE_RECORD(Player)
  RIPOSTE_RECORD_FIELD(PublicPlayer, public_player)
  RIPOSTE_RECORD_FIELD(RaidBattleId, last_battle_id)
  RIPOSTE_VALUE(std::int32_t, gems, 0)
  RIPOSTE_RECORD_LIST(CountableItem, currencies)
  RIPOSTE_VALUE(std::int32_t, permissions, 0)
  RIPOSTE_VALUE(std::int64_t, current_league_id, 0)
  RIPOSTE_VALUE(std::int64_t, prev_league_id, 0)
  RIPOSTE_RECORD_LIST(CountableItem, consumables)
  RIPOSTE_VALUE(std::int32_t, tutorial, 0)
  RIPOSTE_RECORD_FIELD(DailyQuests, quests)
  RIPOSTE_LIST(std::string, received_gifts)
  RIPOSTE_RECORD_LIST(PlayerMute, mute_info)
 public:
  bool IsInClan() const;
  bool HasTutorial() const { return tutorial_ > 0; }
  bool HasPermissions() const { return permissions_ > 0; }
  bool HasPrevLeaderboardPlace() const;
  // Short player present and its status one of OFFLINE, ONLINE, IN_RAID_BATTLE.
  bool HasKnownStatus() const;
};

class Season final : public Message {
  RIPOSTE_RECORD(Season)
  RIPOSTE_VALUE(std::int32_t, season_id, 0)
  RIPOSTE_RECORD_FIELD(Timestamp, finish_time)
 public:
  // Same id and the same finish time (both none, or equal values).
  static bool AreEqual(const Season* a, const Season* b);
};

class LeaguePlayer final : public Message {
  RIPOSTE_RECORD(LeaguePlayer)
  RIPOSTE_VALUE(std::int64_t, player_id, 0)
  RIPOSTE_VALUE(std::int32_t, place, 0)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
  RIPOSTE_VALUE(std::int32_t, prev_day_place, 0)
 public:
  bool HasPrevDayPlace() const { return prev_day_place_ > 0; }
  static bool AreEqual(const LeaguePlayer* a, const LeaguePlayer* b);
};

class League final : public Message {
  RIPOSTE_RECORD(League)
  RIPOSTE_RECORD_FIELD(Season, current_season)
  RIPOSTE_VALUE(std::int64_t, league_id, 0)
  RIPOSTE_RECORD_LIST(LeaguePlayer, players)
 public:
  bool HasId() const { return league_id_ > 0; }
  // Id, member count, season and then every member in list order.
  static bool AreEqual(const League* a, const League* b);
};

class ExtendedPlayer final : public Message {
  RIPOSTE_RECORD(ExtendedPlayer)
  RIPOSTE_RECORD_FIELD(Player, primary_player)
  RIPOSTE_RECORD_FIELD(Player, secondary_player)
  RIPOSTE_RECORD_FIELD(Account, primary_account)
  RIPOSTE_RECORD_FIELD(Account, secondary_account)
  RIPOSTE_RECORD_FIELD(League, league)
  RIPOSTE_RECORD_FIELD(Timestamp, timestamp)
  RIPOSTE_BYTES(config_sign)
  RIPOSTE_VALUE(std::int32_t, prev_season_id, 0)
 public:
  bool HasPrevSeason() const { return prev_season_id_ > 0; }
};

}  // namespace riposte::protocol
