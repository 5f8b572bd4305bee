#include "rules/rules_hosts.h"

#include "foundation/host_registry.h"
#include "rules/pack_shop.h"

namespace riposte {
namespace {

RulesHosts WithDefaults(RulesHosts hosts) {
  if (!hosts.dailyQuestToasts) hosts.dailyQuestToasts = std::make_shared<DailyQuestToasts>();
  if (!hosts.services) hosts.services = std::make_shared<RulesServices>();
  if (!hosts.packShop) hosts.packShop = std::make_shared<PackShopHost>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<RulesHosts>& RulesHostsSlot() {
  static auto* slot = new PartsHostSlot<RulesHosts>("RulesHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (RulesHostsSlot(), true);

}  // namespace

const RulesHosts& RulesHosts::Current() {
  return RulesHostsSlot().Current();
}

void RulesHosts::Install(RulesHosts hosts) {
  RulesHostsSlot().Install(std::move(hosts));
}

}  // namespace riposte
