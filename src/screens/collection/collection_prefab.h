#pragma once
// Screen 6's scene built by code: the screen with its lists, info panel, side grid and tab bar,
// and the prefabs of their rows. Names in collection_names.h.
#include "platform/engine/game_object.h"
#include "screens/collection/collection_screen.h"

namespace riposte {

class CollectionPrefab {
 public:
  // The screen's and the rows' prefabs (again after a prefab reset).
  static void Register();
  // A copy of the screen's prefab: the screen wakes with every part set.
  static engine::Ref<CollectionScreen> Instantiate();
};

}  // namespace riposte
