#pragma once
// A fighter a move's action spawned: a child of its spawner, fighting on its side.
#include <memory>

#include "fight/fighter/fighter.h"

namespace riposte {

class SpawnedFighter : public Fighter {
 public:
  using Fighter::Fighter;
  bool IsSpawned() const override { return true; }
};

}  // namespace riposte
