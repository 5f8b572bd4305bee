#include "profile/game_services.h"

#include "profile/player_profile.h"

namespace riposte {
namespace {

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
  Slot() = std::move(services);
}

}  // namespace riposte
