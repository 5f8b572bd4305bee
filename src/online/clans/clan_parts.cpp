#include "online/internal/clan_parts.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte::clan_parts {

engine::Ref<engine::GameObject> Part(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                     engine::Vector2 at) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

engine::Ref<LabelAlias> Label(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at,
                              int fontSize, engine::TextAnchor anchor, bool literal) {
  auto label = Part(name, parent, size, at)->AddComponent<LabelAlias>();
  label->SetBaseFontSize(fontSize);
  label->set_alignment(anchor);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  label->set_raycastTarget(false);
  if (literal) label->set_supportRichText(false);
  return label;
}

engine::Ref<WindowButton> CaptionButton(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                        engine::Vector2 at, const engine::Color& colour, int fontSize) {
  auto go = Part(name, parent, size, at);
  auto image = go->AddComponent<engine::Image>();
  image->set_color(colour);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = Label("Caption", *go, {size.x - 10.0f, size.y - 4.0f}, {0.0f, 0.0f}, fontSize,
                          engine::TextAnchor::MiddleCenter);
  return button;
}

}  // namespace riposte::clan_parts
