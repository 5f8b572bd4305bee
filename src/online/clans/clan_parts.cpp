/*
 * Builds a button under a parent object: a plain coloured image serves as the target graphic, and
 * a white language label is kept as the button's caption.
 */
#include "online/internal/clan_parts.h"

#include "ui/prefab_kit.h"

namespace riposte::clan_parts {

engine::Ref<WindowButton> CaptionButton(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                        engine::Vector2 at, const engine::Color& colour, int fontSize) {
  auto go = prefab_kit::Child(parent, name, size, at);
  auto image = prefab_kit::Plain(go, colour);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  // The caption is 10 narrower and 4 lower than its button: 200 by 60 gives 190 by 56.
  button->caption = prefab_kit::LanguageLabel(*go, "Caption", {size.x - 10.0f, size.y - 4.0f}, {0.0f, 0.0f}, fontSize,
                                              engine::Color::white());
  return button;
}

}  // namespace riposte::clan_parts
