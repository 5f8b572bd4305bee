/*
 * Subtracts damage from the raid boss's stored health, without a lower limit.
 */
#include "fight/runtime/raid_fight_setup.h"

#include <cmath>

namespace riposte {

void RaidFightSetup::LowerBossHealth(float amount) {
  if (std::isnan(amount)) return;
  bossState.health -= amount;
}

}  // namespace riposte
