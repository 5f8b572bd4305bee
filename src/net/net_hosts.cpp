#include "net/net_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<NetHosts>& Slot() {
  static auto* slot = new PartsHostSlot<NetHosts>("NetHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const NetHosts& NetHosts::Current() { return Slot().Current(); }

void NetHosts::Install(NetHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
