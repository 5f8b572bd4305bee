#include "profile/game_services.h"

#include "foundation/host_registry.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("GameServices", [] { GameServices::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

std::shared_ptr<GameServices>& Slot() {
  static std::shared_ptr<GameServices> slot;
  return slot;
}

}  // namespace

GameServices& GameServices::Current() {
  if (!Slot()) Slot() = std::make_shared<GameServices>();
  return *Slot();
}

std::shared_ptr<GameServices> GameServices::Installed() {
  Current();
  return Slot();
}

bool GameServices::GetSelectedJobCost(std::vector<CounterEntry>& cost) {
  (void)cost;
  return false;
}

void GameServices::Install(std::shared_ptr<GameServices> services) {
  HostRegistration().MarkInstalled(services != nullptr);
  Slot() = std::move(services);
}

}  // namespace riposte
