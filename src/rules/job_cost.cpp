// The counter cost of an item job, as its purchase pays it and a refund gives it back.
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"

namespace riposte {

std::vector<CounterEntry> GameRules::JobCost(const std::string& entry, const std::shared_ptr<ItemRecord>& item) {
  std::vector<CounterEntry> cost;
  const std::shared_ptr<ItemProcess> job = CreateItemProcess(item, entry);
  const PerkLevelEntry* level = job ? job->GetLevelEntry() : nullptr;
  if (!level) return cost;
  for (const Requirement& requirement : level->GetRequirements()) {
    cost.emplace_back(PlayerProfile::CounterDefinitionByName(requirement.resource), requirement.count);
  }
  return cost;
}

}  // namespace riposte
