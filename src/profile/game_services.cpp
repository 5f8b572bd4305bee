/*
 * Resolves the services through the current hosts record and supplies the cost query's default
 * refusal.
 */
#include "profile/game_services.h"

#include "profile/profile_hosts.h"

namespace riposte {

GameServices& GameServices::Current() { return *ProfileHosts::Current().gameServices; }

bool GameServices::GetSelectedJobCost(std::vector<CounterEntry>& cost) {
  (void)cost;
  return false;
}

}  // namespace riposte
