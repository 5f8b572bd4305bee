#pragma once
// A presentation object a fighter made for a move's spawn event (a spark at the hand, ...).
// Kept under the event's key so that the next application of the same event reuses it. It
// never takes part in the simulation: nothing the fight steps or checksums reads it.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace riposte {

struct SpawnedObjectPart {
  std::string object;  // what to show
  std::string at;      // the body node to show it at
};

struct SpawnedObject {
  std::string name;
  std::string key;
  std::vector<SpawnedObjectPart> parts;
  // 1 when made, one more on every reuse.
  int spawnCount = 0;
  // The presentation's engine object; null until one is made, and again once it is destroyed.
  engine::Ref<engine::GameObject> view;
};

}  // namespace riposte
