#pragma once
// The parts the clan windows and pages build by code: a child with a rect, a white label, and a
// plain-coloured button with its caption.
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte::clan_parts {

// A child of the size at the position (from the parent's centre).
engine::Ref<engine::GameObject> Part(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                     engine::Vector2 at);
// A white label that takes no clicks; a literal one shows the server's text as it stands,
// never as markup.
engine::Ref<LabelAlias> Label(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at,
                              int fontSize, engine::TextAnchor anchor, bool literal = false);
// A button of the plain colour with a centred caption (alias set by the caller).
engine::Ref<WindowButton> CaptionButton(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                        engine::Vector2 at, const engine::Color& colour, int fontSize);

}  // namespace riposte::clan_parts
