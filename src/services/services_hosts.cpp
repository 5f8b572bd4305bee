#include "services/services_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<ServicesHosts>& ServicesHostsSlot() {
  static auto* slot = new PartsHostSlot<ServicesHosts>("ServicesHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (ServicesHostsSlot(), true);

}  // namespace

const ServicesHosts& ServicesHosts::Current() {
  return ServicesHostsSlot().Current();
}

void ServicesHosts::Install(ServicesHosts hosts) {
  ServicesHostsSlot().Install(std::move(hosts));
}

}  // namespace riposte
