#include "online/online_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

OnlineHosts WithDefaults(OnlineHosts hosts) {
  if (!hosts.features) hosts.features = std::make_shared<OnlineFeatureHost>();
  if (!hosts.session) hosts.session = std::make_shared<SessionHost>();
  if (!hosts.client) hosts.client = std::make_shared<OnlineHost>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<OnlineHosts>& OnlineHostsSlot() {
  static auto* slot = new PartsHostSlot<OnlineHosts>("OnlineHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (OnlineHostsSlot(), true);

}  // namespace

const OnlineHosts& OnlineHosts::Current() {
  return OnlineHostsSlot().Current();
}

void OnlineHosts::Install(OnlineHosts hosts) {
  OnlineHostsSlot().Install(std::move(hosts));
}

OnlineHost& OnlineHost::Current() { return *OnlineHosts::Current().client; }

}  // namespace riposte
