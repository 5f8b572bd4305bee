#include "fight_view/fight_view_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

FightViewHosts WithDefaults(FightViewHosts hosts) {
  if (!hosts.rewardStrip)
    hosts.rewardStrip = std::make_shared<RewardStrip::Source>(RewardStrip::Source::Defaults());
  if (!hosts.preFight) hosts.preFight = std::make_shared<PreFightHost>();
  if (!hosts.fightEnd) hosts.fightEnd = std::make_shared<FightEndHost>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<FightViewHosts>& Slot() {
  static auto* slot = new PartsHostSlot<FightViewHosts>("FightViewHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const FightViewHosts& FightViewHosts::Current() {
  return Slot().Current();
}

void FightViewHosts::Install(FightViewHosts hosts) {
  Slot().Install(std::move(hosts));
}

}  // namespace riposte
