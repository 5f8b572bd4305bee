#pragma once
// A test's own game services in the profile's hosts record, where the runner puts the game's.
// Header-only: test programs that include it link the profile.
#include <memory>
#include <utility>

#include "profile/game_services.h"
#include "profile/profile_hosts.h"

namespace riposte {

// Keeps the record's other parts; null puts the defaults back.
inline void InstallTestGameServices(std::shared_ptr<GameServices> services) {
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.gameServices = std::move(services); });
}

}  // namespace riposte
