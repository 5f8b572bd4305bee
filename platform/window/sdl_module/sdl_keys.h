#pragma once
// The one table from SDL key codes to the engine's key codes (docs/engine.md, "Window").
// Keys it does not list are ignored.
#include <SDL2/SDL_keycode.h>

#include "platform/engine/input.h"

namespace engine::window {

// KeyCode::None for a key the engine has no code for.
KeyCode EngineKeyFromSdl(SDL_Keycode key);
// The SDL key of an engine key code (SDLK_UNKNOWN when the table has none).
SDL_Keycode SdlKeyFromEngine(KeyCode key);

}  // namespace engine::window
