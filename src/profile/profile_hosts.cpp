#include "profile/profile_hosts.h"

#include "foundation/host_registry.h"
#include "profile/profile_record_lists.h"

namespace riposte {
namespace {

// Kept past the statics' destruction: what ends last may still ask.
ProfileHosts& Installed() {
  static auto* hosts = new ProfileHosts();
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("ProfileHosts", [] {
    ProfileHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const ProfileHosts& ProfileHosts::Current() {
  return Installed();
}

void ProfileHosts::Install(ProfileHosts hosts) {
  Installed() = std::move(hosts);
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
