#include "core/core_hosts.h"

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<CoreHosts>& Slot() {
  static auto* slot = new PartsHostSlot<CoreHosts>("CoreHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const CoreHosts& CoreHosts::Current() { return Slot().Current(); }

void CoreHosts::Install(CoreHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
