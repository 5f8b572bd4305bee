#pragma once
// Taking a game object out of play at once: deactivated now, destroyed at the end of the frame
// (the engine's deferred destroy), so nothing sees it in between.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

struct ObjectUtil {
  static void DestroyAndDeactivate(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    engine::Object::Destroy(object);
    object->SetActive(false);
  }
};

}  // namespace riposte
