// The boss definitions' side of the raid helpers, apart so that readers of server records can be
// built without the map nodes.
#include <memory>

#include "online/raids/raid_battle_info_util.h"
#include "profile/raid_node.h"
#include "rules/rules_hosts.h"

namespace riposte {

float RaidBattleInfoUtil::QualifyingDamageFromRules(std::int32_t bossId) {
  const auto& source = RulesHosts::Current().mapNodes;
  if (!source) return 0.0f;
  for (const auto& node : source()) {
    const auto raid = std::dynamic_pointer_cast<RaidNode>(node);
    if (!raid || raid->GetRaidId() != bossId) continue;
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
    return 0.0f;
  }
  return 0.0f;
}

}  // namespace riposte
