#pragma once
// The pieces the fight screen's panels built by code share: a child rect placed at its parent's
// centre, and a label in the interface's text colour that takes no taps.
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"
#include "ui/ui_palette.h"

namespace riposte::panel_parts {

inline engine::Ref<engine::GameObject> Child(const engine::Ref<engine::Transform>& parent, const char* name,
                                             engine::Vector2 size, engine::Vector2 at) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

inline engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                             engine::Vector2 at) {
  return Child(parent.transform(), name, size, at);
}

inline engine::Ref<LabelAlias> Label(const engine::Ref<engine::Transform>& parent, const char* name,
                                     engine::Vector2 size, engine::Vector2 at, int fontSize) {
  auto label = Child(parent, name, size, at)->AddComponent<LabelAlias>();
  label->SetBaseFontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(UiPalette::TextColor());
  label->set_raycastTarget(false);
  return label;
}

inline engine::Ref<LabelAlias> Label(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                     engine::Vector2 at, int fontSize) {
  return Label(parent.transform(), name, size, at, fontSize);
}

}  // namespace riposte::panel_parts
