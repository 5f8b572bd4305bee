#include "online/online_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

OnlineHosts WithDefaults(OnlineHosts hosts) {
  if (!hosts.features) hosts.features = std::make_shared<OnlineFeatureHost>();
  return hosts;
}

// Kept past the statics' destruction: what ends last may still ask.
OnlineHosts& Installed() {
  static auto* hosts = new OnlineHosts(WithDefaults({}));
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("OnlineHosts", [] {
    OnlineHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const OnlineHosts& OnlineHosts::Current() {
  return Installed();
}

void OnlineHosts::Install(OnlineHosts hosts) {
  Installed() = WithDefaults(std::move(hosts));
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
