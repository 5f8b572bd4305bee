#include "profile/profile_hosts.h"

#include "foundation/host_registry.h"
#include "profile/game_services.h"
#include "profile/profile_record_lists.h"

namespace riposte {
namespace {

ProfileHosts WithDefaults(ProfileHosts hosts) {
  if (!hosts.itemJobs) hosts.itemJobs = std::make_shared<ItemJobHost>();
  if (!hosts.gameServices) hosts.gameServices = std::make_shared<GameServices>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<ProfileHosts>& ProfileHostsSlot() {
  static auto* slot = new PartsHostSlot<ProfileHosts>("ProfileHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kProfileHostsHostRegistered = (ProfileHostsSlot(), true);

}  // namespace

const ProfileHosts& ProfileHosts::Current() {
  return ProfileHostsSlot().Current();
}

void ProfileHosts::Install(ProfileHosts hosts) {
  ProfileHostsSlot().Install(std::move(hosts));
}

}  // namespace riposte
