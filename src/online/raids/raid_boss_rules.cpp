// The boss definitions' side of the raid helpers, apart so that readers of server records can be
// built without the map nodes.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "online/raids/raid_battle_info_util.h"
#include "profile/raid_node.h"
#include "rules/rules_hosts.h"

namespace riposte {
namespace {

std::shared_ptr<RaidNode> FindBossNode(std::int32_t bossId) {
  const auto& source = RulesHosts::Current().mapNodes;
  if (!source) return nullptr;
  for (const auto& node : source()) {
    auto raid = std::dynamic_pointer_cast<RaidNode>(node);
    if (raid && raid->GetRaidId() == bossId) return raid;
  }
  return nullptr;
}

}  // namespace

std::map<std::int32_t, RaidPlaceReward> RaidBattleInfoUtil::PlaceRewardsFromRules(std::int32_t bossId) {
  std::map<std::int32_t, RaidPlaceReward> rewards;
  const auto raid = FindBossNode(bossId);
  if (!raid) return rewards;
  std::string container;
  for (const auto& fight : raid->GetFights()) {
    if (fight && fight->IsRaidSetup()) {
      container = RaidNode::LootContainerOf(*fight);
      break;
    }
  }
  for (const RaidSettingsEntry& entry : raid->GetPlaceRewards()) {
    const auto bound = static_cast<std::int32_t>(entry.first);
    // The first entry of a bound holds.
    if (rewards.count(bound)) continue;
    rewards[bound] = RaidPlaceReward{bound, entry.second, entry.third, rewards.empty() ? container : std::string()};
  }
  return rewards;
}

engine::Color RaidBattleInfoUtil::BossColour(std::int32_t bossId) {
  const auto raid = FindBossNode(bossId);
  if (!raid) return engine::Color::white();
  const auto& c = raid->GetColour();
  return engine::Color(c[0], c[1], c[2], c[3]);
}

std::int32_t RaidBattleInfoUtil::BossCoolDownSeconds(std::int32_t bossId) {
  const auto raid = FindBossNode(bossId);
  return raid ? std::max(raid->GetCoolDownSeconds(), 0) : 0;
}

float RaidBattleInfoUtil::QualifyingDamageFromRules(std::int32_t bossId) {
  if (const auto raid = FindBossNode(bossId)) {
    for (const auto& fight : raid->GetFights()) {
      if (!fight || !fight->IsRaidSetup()) continue;
      // The boss round's own factor (the one the server rewards by), else the node's.
      const float roundFactor = RaidNode::QualifyingFactorOf(*fight);
      const float factor = roundFactor > 0.0f ? roundFactor : raid->GetQualifyingFactor();
      // A boss without a fighter has no health to take a share of.
      for (const auto& loadout : fight->opponents) {
        if (loadout) return factor * loadout->maxHealth;
      }
      return 0.0f;
    }
  }
  return 0.0f;
}

}  // namespace riposte
