#pragma once
// Taking a game object out of play at once: deactivated now, destroyed at the end of the frame
// (the engine's deferred destroy), so nothing sees it in between. A null or destroyed object
// is ignored everywhere here (callers test first; a stale reference must not crash a frame).
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

struct ObjectUtil {
  static void DestroyAndDeactivate(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    engine::Object::Destroy(object);
    object->SetActive(false);
  }
  // The component's whole game object.
  static void DestroyOwnerObject(const engine::Component* component) {
    if (component == nullptr) return;
    DestroyAndDeactivate(component->gameObject());
  }
  template <class T>
  static void DestroyOwnerObject(const engine::Ref<T>& component) {
    DestroyOwnerObject(static_cast<const engine::Component*>(component.get()));
  }
  // Deferred destroy with no delay and nothing else.
  static void Destroy(engine::Object* object) { engine::Object::Destroy(object); }
  template <class T>
  static void Destroy(const engine::Ref<T>& object) {
    engine::Object::Destroy(object);
  }
  // SetActive only when the flag differs, so unchanged objects see no activation callbacks.
  static void SetActiveIfChanged(const engine::Ref<engine::GameObject>& object, bool active) {
    if (!object) return;
    if (object->activeSelf() != active) object->SetActive(active);
  }
};

}  // namespace riposte
