#pragma once
// The kit the screens built by code are made of: child rects (at a point of the parent, between
// its anchors, stretched), a plate (`Plain`: a plain coloured image), labels, and rows and
// columns with their layout groups. Main thread.
#include "device/resources.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/stretched_child.h"
#include "ui/text/label_alias.h"
#include "ui/ui_palette.h"

namespace riposte::prefab_kit {

// The interface's font.
inline constexpr const char* kFontPath = device::Resources::kInterfaceFontPath;

// A child of the size at `at` from the point `anchor` of its parent (both anchors there).
inline engine::Ref<engine::GameObject> Child(const engine::Ref<engine::Transform>& parent, const char* name,
                                             engine::Vector2 size, engine::Vector2 at = {0.0f, 0.0f},
                                             engine::Vector2 anchor = {0.5f, 0.5f}) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(anchor);
  rect->set_anchorMax(anchor);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

inline engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                             engine::Vector2 at = {0.0f, 0.0f},
                                             engine::Vector2 anchor = {0.5f, 0.5f}) {
  return Child(parent.transform(), name, size, at, anchor);
}

// A child filling its parent between the anchors `min` and `max` (no size of its own).
inline engine::Ref<engine::GameObject> Between(engine::GameObject& parent, const char* name, engine::Vector2 min,
                                               engine::Vector2 max) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(min);
  rect->set_anchorMax(max);
  rect->set_sizeDelta({0.0f, 0.0f});
  return go;
}

// A child stretched between the anchors `min` and `max` of its parent, `margin` inside them.
inline engine::Ref<engine::GameObject> Stretched(const char* name, engine::GameObject& parent, engine::Vector2 min,
                                                 engine::Vector2 max, float margin = 0.0f) {
  return engine::StretchedChild(name, parent, min, max, margin);
}

// A plate: a plain coloured image on the object.
inline engine::Ref<engine::Image> Plain(engine::GameObject& go, const engine::Color& colour) {
  auto image = go.AddComponent<engine::Image>();
  image->set_color(colour);
  return image;
}

inline engine::Ref<engine::Image> Plain(const engine::Ref<engine::GameObject>& go, const engine::Color& colour) {
  return Plain(*go, colour);
}

// A label on the object that takes no taps, at a base size the language scales; it gets the
// language's font with its first text.
inline engine::Ref<LabelAlias> LanguageLabelOn(engine::GameObject& go, int fontSize,
                                               const engine::Color& colour = UiPalette::TextColor(),
                                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(fontSize);
  label->set_alignment(align);
  label->set_color(colour);
  label->set_raycastTarget(false);
  return label;
}

// A label on the object in the interface's font at a set size, that takes no taps.
inline engine::Ref<LabelAlias> LabelOn(engine::GameObject& go, int fontSize, const engine::Color& colour,
                                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto label = LanguageLabelOn(go, fontSize, colour, align);
  label->set_font(device::Resources::Load<engine::Font>(kFontPath));
  label->set_fontSize(fontSize);
  return label;
}

// The language's label on a child of the size at the position.
inline engine::Ref<LabelAlias> LanguageLabel(const engine::Ref<engine::Transform>& parent, const char* name,
                                             engine::Vector2 size, engine::Vector2 at, int fontSize,
                                             const engine::Color& colour = UiPalette::TextColor(),
                                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return LanguageLabelOn(*Child(parent, name, size, at), fontSize, colour, align);
}

inline engine::Ref<LabelAlias> LanguageLabel(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                             engine::Vector2 at, int fontSize,
                                             const engine::Color& colour = UiPalette::TextColor(),
                                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return LanguageLabel(parent.transform(), name, size, at, fontSize, colour, align);
}

// The interface font's label on a child of the size at the position.
inline engine::Ref<LabelAlias> Label(const engine::Ref<engine::Transform>& parent, const char* name,
                                     engine::Vector2 size, engine::Vector2 at, int fontSize,
                                     const engine::Color& colour,
                                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return LabelOn(*Child(parent, name, size, at), fontSize, colour, align);
}

// The label shows its texts as they stand, never as markup (names from the server).
inline engine::Ref<LabelAlias> Literal(const engine::Ref<LabelAlias>& label) {
  label->set_supportRichText(false);
  return label;
}

// How a row or column sizes its children; by default each child keeps its own size.
struct GroupFlags {
  bool controlWidth = false;
  bool controlHeight = false;
  bool expandWidth = false;
  bool expandHeight = false;
};

template <class Group>
engine::Ref<Group> AddGroup(engine::GameObject& go, float spacing, engine::TextAnchor align, GroupFlags flags) {
  auto group = go.AddComponent<Group>();
  group->set_spacing(spacing);
  group->set_childAlignment(align);
  group->set_childControlWidth(flags.controlWidth);
  group->set_childControlHeight(flags.controlHeight);
  group->set_childForceExpandWidth(flags.expandWidth);
  group->set_childForceExpandHeight(flags.expandHeight);
  return group;
}

// The object's children side by side, `spacing` apart.
inline engine::Ref<engine::HorizontalLayoutGroup> Row(engine::GameObject& go, float spacing = 0.0f,
                                                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                                                      GroupFlags flags = {}) {
  return AddGroup<engine::HorizontalLayoutGroup>(go, spacing, align, flags);
}

// The object's children one under the other, `spacing` apart.
inline engine::Ref<engine::VerticalLayoutGroup> Column(engine::GameObject& go, float spacing = 0.0f,
                                                       engine::TextAnchor align = engine::TextAnchor::UpperCenter,
                                                       GroupFlags flags = {}) {
  return AddGroup<engine::VerticalLayoutGroup>(go, spacing, align, flags);
}

}  // namespace riposte::prefab_kit
