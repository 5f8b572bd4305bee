#include "data/data_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<DataHosts>& Slot() {
  static auto* slot = new PartsHostSlot<DataHosts>("DataHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const DataHosts& DataHosts::Current() { return Slot().Current(); }

void DataHosts::Install(DataHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
