/*
 * Declares the records a raid battle exchanges, plus the gem refresh and raid matcher messages.
 * RaidBoss, RaidBattlePlayer and BattleReward nest inside RaidBattleInfo, which the info,
 * finish-round and player-finish answers carry whole, while the start-round answer and the
 * finish-round event carry only the parts they concern. Nested records stand above their users
 * because C++ needs a name declared before it is used.
 */
#pragma once
// Records of the raid battle and gem refresh messages (game file).
#include "protocol/enums.h"
#include "protocol/message.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

class RaidBoss final : public Message {
  RIPOSTE_RECORD(RaidBoss)
  RIPOSTE_VALUE(std::int32_t, boss_id, 0)
  RIPOSTE_VALUE(std::int32_t, cur_hp, 0)
  RIPOSTE_VALUE(std::int32_t, max_hp, 0)
};

class BattleReward final : public Message {
  RIPOSTE_RECORD(BattleReward)
  RIPOSTE_RECORD_FIELD(Loot, loot)
  RIPOSTE_VALUE(std::int32_t, base_rating, 0)
  RIPOSTE_VALUE(std::int32_t, pos_rating, 0)
  RIPOSTE_VALUE(std::int32_t, damage_rating, 0)
};

// One player's entry in RaidBattleInfo. RaidBattleFinishRoundEvent sends the same record on its
// own, so a field added here travels in both.
class RaidBattlePlayer final : public Message {
  RIPOSTE_RECORD(RaidBattlePlayer)
  RIPOSTE_VALUE(std::int64_t, player_id, 0)
  RIPOSTE_VALUE(std::int32_t, damage_done, 0)
  RIPOSTE_VALUE(bool, started, false)
  RIPOSTE_ENUM_VALUE(RaidPlayerStatus, status)
  RIPOSTE_RECORD_FIELD(BattleReward, reward)
};

// start_time counts milliseconds, the unit of max_duration_ms, so the two add without conversion:
// a start of 1000000 and a duration of 180000 give 1180000. Because Clone shares the entries of
// players, a change made to an entry through the copy shows in the original too; put a new entry
// into the copy's list instead.
class RaidBattleInfo final : public Message {
  RIPOSTE_RECORD(RaidBattleInfo)
  RIPOSTE_VALUE(std::int64_t, battle_id, 0)
  RIPOSTE_RECORD_FIELD(RaidBoss, boss)
  RIPOSTE_RECORD_FIELD(Timestamp, start_time)
  RIPOSTE_VALUE(std::int64_t, max_duration_ms, 0)
  RIPOSTE_VALUE(bool, finished, false)
  RIPOSTE_RECORD_LIST(RaidBattlePlayer, players)
  RIPOSTE_RECORD_FIELD(Timestamp, expire_time)
 public:
  // A copy with its own players list; boss, times, entries and unknown fields are shared.
  std::shared_ptr<RaidBattleInfo> Clone() const;
};

class RaidBattleGetInfoResponse final : public Message {
  RIPOSTE_RECORD(RaidBattleGetInfoResponse)
  RIPOSTE_RECORD_FIELD(RaidBattleInfo, battle)
  RIPOSTE_RECORD_FIELD(Timestamp, cool_down_finish_time)
};

// Holds no battle_id or player_id, so the receiver has to know both from elsewhere.
class RaidBattleStartRoundRequest final : public Message {
  RIPOSTE_RECORD(RaidBattleStartRoundRequest)
  RIPOSTE_VALUE(std::int32_t, force_gems, 0)
  RIPOSTE_LIST(std::string, potions)
};

class RaidBattleStartRoundResponse final : public Message {
  RIPOSTE_RECORD(RaidBattleStartRoundResponse)
  RIPOSTE_RECORD_FIELD(RaidBoss, boss)
};

// damage is a float, while base_damage and missile_damage in the finish request are 32-bit
// integers, so comparing a sum over hits with them involves a conversion.
class Hit final : public Message {
  RIPOSTE_RECORD(Hit)
  RIPOSTE_VALUE(std::int32_t, frame, 0)
  RIPOSTE_VALUE(std::int32_t, attack_interval_id, 0)
  RIPOSTE_VALUE(bool, head, false)
  RIPOSTE_VALUE(bool, block, false)
  RIPOSTE_VALUE(bool, critical, false)
  RIPOSTE_VALUE(bool, last, false)
  RIPOSTE_VALUE(float, damage, 0)
  RIPOSTE_LIST(std::int32_t, perk_ids)
  RIPOSTE_VALUE(std::int32_t, combo, 0)
};

class Perk final : public Message {
  RIPOSTE_RECORD(Perk)
  RIPOSTE_VALUE(std::int32_t, perk_id, 0)
  RIPOSTE_VALUE(std::int32_t, start_frame, 0)
};

class RaidBattleFinishRoundRequest final : public Message {
  RIPOSTE_RECORD(RaidBattleFinishRoundRequest)
  RIPOSTE_VALUE(std::int32_t, base_damage, 0)
  RIPOSTE_RECORD_LIST(CountableItem, spent_consumables)
  RIPOSTE_VALUE(std::int32_t, missile_damage, 0)
  RIPOSTE_RECORD_LIST(Hit, hits)
  RIPOSTE_RECORD_LIST(Perk, triggered_perks)
  RIPOSTE_VALUE(bool, player_survived, false)
  RIPOSTE_VALUE(std::int32_t, style, 0)
};

// damage_accepted starts as false, so a newly built answer reports the damage as refused until the
// field is set.
class RaidBattleFinishRoundResponse final : public Message {
  RIPOSTE_RECORD(RaidBattleFinishRoundResponse)
  RIPOSTE_RECORD_FIELD(RaidBattleInfo, battle_info)
  RIPOSTE_VALUE(bool, damage_accepted, false)
  RIPOSTE_RECORD_FIELD(Timestamp, cool_down_finish_time)
  RIPOSTE_RECORD_FIELD(Player, player)
};

// Replaces parts of a battle rather than the whole: a receiver that keeps a RaidBattleInfo finds
// the entry by player_id and takes over the boss.
class RaidBattleFinishRoundEvent final : public Message {
  RIPOSTE_RECORD(RaidBattleFinishRoundEvent)
  RIPOSTE_RECORD_FIELD(RaidBattlePlayer, player)
  RIPOSTE_RECORD_FIELD(RaidBoss, boss)
  RIPOSTE_VALUE(std::int32_t, damage, 0)
};

class RaidBattlePlayerFinishRequest final : public Message {
  RIPOSTE_RECORD(RaidBattlePlayerFinishRequest)
  RIPOSTE_VALUE(bool, final_round_win, false)
  RIPOSTE_RECORD_LIST(CountableItem, spent_consumables)
};

class RaidBattlePlayerFinishResponse final : public Message {
  RIPOSTE_RECORD(RaidBattlePlayerFinishResponse)
  RIPOSTE_RECORD_FIELD(RaidBattleInfo, battle_info)
  RIPOSTE_RECORD_FIELD(Player, player)
};

class RefreshGemsResponse final : public Message {
  RIPOSTE_RECORD(RefreshGemsResponse)
  RIPOSTE_VALUE(std::int32_t, gems, 0)
};

// The ad views go as a list of time stamps, not as a count.
class RefreshFreeGemsRequest final : public Message {
  RIPOSTE_RECORD(RefreshFreeGemsRequest)
  RIPOSTE_LIST(std::int32_t, single_mode_achievements)
  RIPOSTE_RECORD_LIST(Timestamp, video_ads_views)
};

// raid_id has 32 bits and battle_id 64, so they are not interchangeable.
class JoinRaidMatcherRequest final : public Message {
  RIPOSTE_RECORD(JoinRaidMatcherRequest)
  RIPOSTE_VALUE(std::int32_t, raid_id, 0)
};

}  // namespace riposte::protocol
