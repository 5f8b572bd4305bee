#include "generic/generic_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

GenericHosts WithDefaults(GenericHosts hosts) {
  if (!hosts.screen) hosts.screen = std::make_shared<ScreenServices>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<GenericHosts>& Slot() {
  static auto* slot = new PartsHostSlot<GenericHosts>("GenericHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const GenericHosts& GenericHosts::Current() { return Slot().Current(); }

void GenericHosts::Install(GenericHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
