#pragma once
// Building blocks of the season views' prefabs, built by code from the prefab kit: a text, a
// coloured button with a caption, a vertical list. Main thread.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/button.h"

namespace riposte {

class LabelAlias;
class LayoutContainer;

namespace season_parts {

// The language's label, white by default, its engine size set to the base size as well.
engine::Ref<LabelAlias> Text(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at,
                             int fontSize, const engine::Color& colour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
// The caption label is the button object's child named "Caption".
engine::Ref<engine::Button> Button(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                   engine::Vector2 at, const engine::Color& colour, const std::string& alias);
engine::Ref<LabelAlias> CaptionOf(const engine::Ref<engine::Button>& button);
// The plain popup of a tip, registered under `path` on first use: a dark plate with one line of
// text at the size.
engine::Ref<engine::GameObject> TipPrefab(const char* path, const char* typeName, int fontSize);
// A vertical list view under the parent, its content at the top.
engine::Ref<LayoutContainer> List(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                  engine::Vector2 at);

}  // namespace season_parts
}  // namespace riposte
