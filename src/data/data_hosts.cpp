#include "data/data_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Kept past the statics' destruction: what ends last may still ask.
DataHosts& Installed() {
  static auto* hosts = new DataHosts();
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("DataHosts", [] {
    DataHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const DataHosts& DataHosts::Current() {
  return Installed();
}

void DataHosts::Install(DataHosts hosts) {
  Installed() = std::move(hosts);
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
