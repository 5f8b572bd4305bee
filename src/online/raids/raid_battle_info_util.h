#pragma once
// The one reading of a raid battle as the server describes it: its end, the time left, the last
// round, expiry, the damage a player must reach for a win, won and over. Every raid screen asks
// these, so all of them agree on when a battle is over for the player. Times are milliseconds
// of the server clock. What they read besides the battle is the online services'
// `raidBattleSources` (tests only).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "online/online_hosts.h"
#include "online/raids/raid_battle_sources.h"
#include "platform/engine/color.h"
#include "protocol/raid_messages.h"

namespace riposte {

class RaidBattleInfoUtil {
 public:
  // A boss still alive gets this long after the end before the battle counts as over.
  static constexpr std::int64_t kOverGraceMs = 10000;

  static std::int64_t ServerNowMs();
  static std::int64_t RoundMs();
  static std::int64_t OwnPlayerId();

  static std::int64_t GetEndTime(const protocol::RaidBattleInfo& info);
  // Negative once the end has passed.
  static std::int64_t GetTimeLeftMs(const protocol::RaidBattleInfo& info);
  static std::int64_t GetLastRoundStart(const protocol::RaidBattleInfo& info);
  static std::int64_t GetRoundTimeLeftMs(const protocol::RaidBattleInfo& info);
  // Both bounds included.
  static bool IsInLastRound(const protocol::RaidBattleInfo& info);
  static bool IsExpired(const protocol::RaidBattleInfo& info);
  static std::int32_t GetBossMaxHp(const protocol::RaidBattleInfo& info);
  static bool IsBossDead(const protocol::RaidBattleInfo* info);
  static std::int32_t GetOwnDamage(const protocol::RaidBattleInfo& info);
  static float GetQualifyingDamage(const protocol::RaidBattleInfo& info);
  static bool IsBelowQualifyingDamage(const protocol::RaidBattleInfo& info);
  // False without a battle.
  static bool HasWon(const protocol::RaidBattleInfo* info);
  // True without a battle.
  static bool IsOver(const protocol::RaidBattleInfo* info);
  static std::string Describe(const protocol::RaidBattleInfo* info);

  // The gems to skip a cool-down: one price per started step; 0 when the definition offers no
  // skip or the cool-down is over.
  static std::int64_t SkipPrice(std::int64_t remainingMs, std::int32_t gemsPerStep, std::int32_t stepSeconds);
  // The game's own qualifying damage: the boss definition's factor times its fighter's health.
  static float QualifyingDamageFromRules(std::int32_t bossId);
  // The qualifying damage of a boss by its id (the hosts' source, else the rules').
  static float QualifyingDamageOf(std::int32_t bossId);
  // The boss's place rewards keyed by their place bound; empty without a definition.
  static std::map<std::int32_t, RaidPlaceReward> PlaceRewards(std::int32_t bossId);
  static std::map<std::int32_t, RaidPlaceReward> PlaceRewardsFromRules(std::int32_t bossId);
  // The boss definition's colour and cool-down seconds; white and 0 without one.
  static engine::Color BossColour(std::int32_t bossId);
  static std::int32_t BossCoolDownSeconds(std::int32_t bossId);
};

}  // namespace riposte
