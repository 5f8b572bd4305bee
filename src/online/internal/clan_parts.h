#pragma once
// The clan windows' and pages' button built by code: a plain-coloured button with its caption.
#include "platform/engine/game_object.h"
#include "ui/windows/window_button.h"

namespace riposte::clan_parts {

// A button of the plain colour with a centred white caption (alias set by the caller).
engine::Ref<WindowButton> CaptionButton(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                        engine::Vector2 at, const engine::Color& colour, int fontSize);

}  // namespace riposte::clan_parts
