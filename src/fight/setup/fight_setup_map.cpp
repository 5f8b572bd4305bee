/*
 * Takes costs into a fight set-up and finds a stage's reward set by its zero-based index.
 */
#include "content/rules/reward_bundle.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"

namespace riposte {

void FightSetup::AddCost(CurrencyCostPtr c) {
  if (c) costs.push_back(std::move(c));
}

const RewardSet* FightSetup::GetStageRewardSet(int32_t stage) const {
  // With 3 sets, stages 0 to 2 pass; 3 and -1 are logged and give null.
  if (stage < 0 || stage >= static_cast<int32_t>(stageRewardSets.size())) {
    Log::InfoFormat("fight {0} has no reward stage {1}", keyText, stage);
    return nullptr;
  }
  return stageRewardSets[static_cast<size_t>(stage)].get();
}

}  // namespace riposte
