#pragma once
// A child object stretched between two anchors of its parent, `margin` pixels inside them on
// every side: the one shape the engine's own overlays and the game's prefabs build most.
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/rect_transform.h"

namespace engine {

inline Ref<GameObject> StretchedChild(const char* name, GameObject& parent, Vector2 anchor_min,
                                      Vector2 anchor_max, float margin = 0.0f) {
  auto object = GameObject::CreateWith<RectTransform>(name, parent.transform());
  auto rect = RefCast<RectTransform>(object->transform());
  rect->set_anchorMin(anchor_min);
  rect->set_anchorMax(anchor_max);
  rect->set_offsetMin({margin, margin});
  rect->set_offsetMax({-margin, -margin});
  return object;
}

}  // namespace engine
