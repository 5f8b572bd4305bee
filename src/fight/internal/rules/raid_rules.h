#pragma once
// What raid fights change of the fighters' rules: the effects the item definitions mark as
// excluded from raids are taken away from the player's side.
#include <cstddef>
#include <vector>

#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class Fighter;
class ItemDefinition;

class RaidRules {
 public:
  // The definition carries the mark itself, or descends from a listed definition that does.
  static bool IsExcluded(const ItemDefinition& effect);
  // Removes the excluded effects from the three effect lists of the fighter's loadout; how many
  // went. Nothing is marked in the data: nothing goes.
  static size_t FilterPlayerEffects(Fighter& fighter);
  static size_t FilterEffects(FighterLoadout& loadout);
};

}  // namespace riposte
