#include "generic/generic_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

GenericHosts WithDefaults(GenericHosts hosts) {
  if (!hosts.screen) hosts.screen = std::make_shared<ScreenServices>();
  return hosts;
}

// Kept past the statics' destruction: what ends last may still ask.
GenericHosts& Installed() {
  static auto* hosts = new GenericHosts(WithDefaults({}));
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("GenericHosts", [] {
    GenericHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const GenericHosts& GenericHosts::Current() {
  return Installed();
}

void GenericHosts::Install(GenericHosts hosts) {
  Installed() = WithDefaults(std::move(hosts));
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
