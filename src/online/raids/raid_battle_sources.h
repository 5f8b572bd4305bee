#pragma once
// What the raid helpers (RaidBattleInfoUtil) read besides the battle: a part of the run's online
// services (OnlineServices::raidBattleSources), left empty by the game, set by tests.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace riposte {

// What a place of a raid battle earns: rating and gems, and the loot container of the best places.
struct RaidPlaceReward {
  std::int32_t bound = 0;
  float rating = 0.0f;
  std::int32_t gems = 0;
  std::string container;
};

// An empty part takes the game's own source (the online client's clock, the online settings'
// round time, the boss's definition, the player).
struct RaidBattleSources {
  std::function<std::int64_t()> serverNowMs;
  std::function<std::int64_t()> roundMs;
  // The qualifying damage for that boss id; 0 without a definition.
  std::function<float(std::int32_t bossId)> qualifyingDamage;
  std::function<std::int64_t()> ownPlayerId;
  // The boss's rewards by place bound (the player list's places); none without a definition.
  std::function<std::map<std::int32_t, RaidPlaceReward>(std::int32_t bossId)> placeRewards;
};

}  // namespace riposte
