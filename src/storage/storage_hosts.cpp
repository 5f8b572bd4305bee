#include "storage/storage_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<StorageHosts>& Slot() {
  static auto* slot = new PartsHostSlot<StorageHosts>("StorageHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const StorageHosts& StorageHosts::Current() { return Slot().Current(); }

void StorageHosts::Install(StorageHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
