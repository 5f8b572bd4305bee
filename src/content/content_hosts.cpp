#include "content/content_hosts.h"

#include "content/fight/behaviour_nodes.h"
#include "content/fight/effect_package.h"
#include "content/rules/rule_hooks.h"
#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Kept past the statics' destruction: what ends last may still ask.
ContentHosts& Installed() {
  static auto* hosts = new ContentHosts();
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("ContentHosts", [] {
    ContentHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const ContentHosts& ContentHosts::Current() {
  return Installed();
}

void ContentHosts::Install(ContentHosts hosts) {
  Installed() = std::move(hosts);
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
