// Plain fighters and a two-round set-up for the fight benchmarks.
#pragma once

#include <memory>

#include "fight/loadout/fighter_loadout.h"
#include "fight/setup/fight_setup.h"

namespace riposte::bench {

// Builds a new loadout or set-up on every call, so benchmarks share no state through them; the
// fighter is auto-controlled exactly when it is not the player's.
inline LoadoutPtr PlainLoadout(bool isPlayer, float maxHealth) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->isPlayer = isPlayer;
  loadout->autoControl = !isPlayer;
  loadout->maxHealth = maxHealth;
  loadout->ResetHealth();
  return loadout;
}

// The caller's seconds go in unchecked and apply beside a fixed count of two rounds.
inline FightSetupPtr TwoRoundSetup(int roundSeconds) {
  auto setup = std::make_shared<FightSetup>();
  setup->SetKind(1);
  setup->roundCount = 2;
  setup->roundSeconds = roundSeconds;
  return setup;
}

}  // namespace riposte::bench
