#include <limits>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"

namespace riposte {

bool GameRules::SpendEnergy(int64_t amount) {
  const auto& profile = GameData::Profile();
  if (!profile) return false;
  // Negating the lowest value would wrap back onto itself.
  const int64_t delta = amount == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -amount;
  return profile->AddEnergy(delta, GetMaxEnergy());
}

void GameRules::RefillEnergy() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->AddEnergy(GetMaxEnergy(), GetMaxEnergy());
  profile->RequestSave(false);
}

}  // namespace riposte
