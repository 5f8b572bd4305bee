/*
 * Gives the default host's answers on reward amounts, level and final rewards, and access to the
 * current host.
 */
#include "fight_view/fight_end_host.h"

#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/fight_view_hosts.h"

namespace riposte {

int64_t FightEndHost::RoundRewardAmount(int64_t amount) const { return RuleState::RoundToPrecision(amount, 0); }

int32_t FightEndHost::PlayerLevel() const { return RuleHooks::Current().GetLevel(); }

RewardBundle FightEndHost::OpponentRewards(const FightSetup& setup, int32_t level) const {
  const int32_t count = setup.GetStageRewardCount();
  // Sets count from 0, so of 3 the last is 2; no sets give an empty bundle.
  const RewardSet* set = count > 0 ? setup.GetStageRewardSet(count - 1) : nullptr;
  return set ? set->Get(level) : RewardBundle();
}

FightEndHost& FightEndHost::Current() {
  return *FightViewHosts::Current().fightEnd;
}

}  // namespace riposte
