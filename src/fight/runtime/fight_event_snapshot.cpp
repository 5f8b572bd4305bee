/*
 * Copies a fighter's current values, so the snapshot stays as taken while the fight goes on.
 */
#include "fight/runtime/fight_event_snapshot.h"

#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

void FighterSnapshot::Take(const Fighter* fighter) {
  *this = FighterSnapshot{};
  if (fighter == nullptr) return;
  meter = fighter->meter;
  meterCharges = fighter->meterCharges;
  specialCharges = fighter->specialCharges;
  hitsReceived = fighter->hitsReceived;
  // Without a loadout, health, maxHealth and roundsWon keep the zeros from the reset above.
  if (const FighterLoadout* loadout = fighter->loadout.get()) {
    health = loadout->GetHealth();
    maxHealth = loadout->maxHealth;
    roundsWon = loadout->counter;
  }
}

}  // namespace riposte
