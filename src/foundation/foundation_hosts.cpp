#include "foundation/foundation_hosts.h"

#include <utility>

#include "foundation/host_registry.h"
#include "foundation/random/random_utils.h"

namespace riposte {
namespace {

FoundationHosts WithDefaults(FoundationHosts hosts) {
  if (!hosts.rangeDraw) {
    hosts.rangeDraw = [](int32_t min, int32_t max) { return RandomUtils::Range(min, max); };
  }
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<FoundationHosts>& Slot() {
  static auto* slot = new PartsHostSlot<FoundationHosts>("FoundationHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const FoundationHosts& FoundationHosts::Current() { return Slot().Current(); }

void FoundationHosts::Install(FoundationHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
