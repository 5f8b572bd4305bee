#pragma once
// The two building blocks of the online prefabs built in code: a child rect between anchors,
// filling them, and a plain coloured plate.
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte::prefab_parts {

inline engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                                             engine::Vector2 anchorMax) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
  rect->set_sizeDelta({0.0f, 0.0f});
  return go;
}

inline engine::Ref<engine::Image> Plate(engine::GameObject& go, engine::Color colour) {
  auto image = go.AddComponent<engine::Image>();
  image->set_color(colour);
  return image;
}

}  // namespace riposte::prefab_parts
