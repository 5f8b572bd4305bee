#pragma once
// The small pieces the screens built by code are made of: a child rect placed against an
// anchor point of its parent, a plain coloured image, a label in the interface's font.
#include "device/resources.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"

namespace riposte::built_parts {

inline constexpr const char* kFontPath = "fonts/Ui";

// Both anchors at `anchor`.
inline engine::Ref<engine::GameObject> Child(const engine::Ref<engine::Transform>& parent, const char* name,
                                             engine::Vector2 size, engine::Vector2 at,
                                             engine::Vector2 anchor = {0.5f, 0.5f}) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(anchor);
  rect->set_anchorMax(anchor);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

// A child stretched between the anchors `min` and `max` of its parent, no offset.
inline engine::Ref<engine::GameObject> Stretched(const char* name, engine::GameObject& parent, engine::Vector2 min,
                                                 engine::Vector2 max) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = engine::RefCast<engine::RectTransform>(object->transform());
  rect->set_anchorMin(min);
  rect->set_anchorMax(max);
  rect->set_offsetMin({0.0f, 0.0f});
  rect->set_offsetMax({0.0f, 0.0f});
  return object;
}

inline engine::Ref<engine::Image> Plain(const engine::Ref<engine::GameObject>& go, const engine::Color& colour) {
  auto image = go->AddComponent<engine::Image>();
  image->set_color(colour);
  return image;
}

inline engine::Ref<LabelAlias> Label(const engine::Ref<engine::Transform>& parent, const char* name,
                                     engine::Vector2 size, engine::Vector2 at, int fontSize,
                                     const engine::Color& colour,
                                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto go = Child(parent, name, size, at);
  auto label = go->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(kFontPath));
  label->SetBaseFontSize(fontSize);
  label->set_fontSize(fontSize);
  label->set_color(colour);
  label->set_alignment(align);
  label->set_raycastTarget(false);
  return label;
}

}  // namespace riposte::built_parts
