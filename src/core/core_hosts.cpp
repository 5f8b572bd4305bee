#include "core/core_hosts.h"

#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Kept past the statics' destruction: what ends last may still ask.
CoreHosts& Installed() {
  static auto* hosts = new CoreHosts();
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("CoreHosts", [] {
    CoreHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const CoreHosts& CoreHosts::Current() {
  return Installed();
}

void CoreHosts::Install(CoreHosts hosts) {
  Installed() = std::move(hosts);
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
