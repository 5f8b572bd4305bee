#include "fight_view/fight_end_host.h"

#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "fight/setup/fight_setup.h"
#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("FightEndHost", [] { FightEndHost::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

std::shared_ptr<FightEndHost>& Slot() {
  static std::shared_ptr<FightEndHost> host = std::make_shared<FightEndHost>();
  return host;
}

}  // namespace

int64_t FightEndHost::RoundRewardAmount(int64_t amount) const { return RuleState::RoundToPrecision(amount, 0); }

int32_t FightEndHost::PlayerLevel() const { return RuleHooks::Current().GetLevel(); }

RewardBundle FightEndHost::OpponentRewards(const FightSetup& setup, int32_t level) const {
  const int32_t count = setup.GetStageRewardCount();
  const RewardSet* set = count > 0 ? setup.GetStageRewardSet(count - 1) : nullptr;
  return set ? set->Get(level) : RewardBundle();
}

FightEndHost& FightEndHost::Current() { return *Slot(); }

void FightEndHost::Install(std::shared_ptr<FightEndHost> host) {
  HostRegistration().MarkInstalled(host != nullptr);
  Slot() = host ? std::move(host) : std::make_shared<FightEndHost>();
}

}  // namespace riposte
