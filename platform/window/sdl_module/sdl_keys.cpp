/*
 * Converts key codes between SDL and the engine in both directions from one set of rules.
 * Printable codes keep their number; the rest are found by a linear scan of kKeys, matching on the
 * SDL side or on the engine side. A code that neither rule covers becomes KeyCode::None or
 * SDLK_UNKNOWN. No state is kept; in the window module Translate uses one direction for incoming
 * key events and Inject the other for scripted ones.
 */
#include "platform/window/sdl_module/sdl_keys.h"

namespace engine::window {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  KeyCode engine;
};

// Printable ASCII keys (SDL's code is the character) are mapped by range below; these are the rest.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},   {SDLK_TAB, KeyCode::Tab},
    {SDLK_CLEAR, KeyCode::Clear},           {SDLK_RETURN, KeyCode::Return},
    {SDLK_PAUSE, KeyCode::Pause},           {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_DELETE, KeyCode::Delete},         {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},          {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},          {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},          {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},          {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},          {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide}, {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},  {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},  {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},            {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},      {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},         {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},               {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},     {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},                 {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},                 {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},                 {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},                 {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},               {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},               {SDLK_F13, KeyCode::F13},
    {SDLK_F14, KeyCode::F14},               {SDLK_F15, KeyCode::F15},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},  {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},      {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},     {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},          {SDLK_RGUI, KeyCode::RightWindows},
    {SDLK_LGUI, KeyCode::LeftWindows},      {SDLK_MODE, KeyCode::AltGr},
    {SDLK_HELP, KeyCode::Help},             {SDLK_PRINTSCREEN, KeyCode::Print},
    {SDLK_SYSREQ, KeyCode::SysReq},         {SDLK_MENU, KeyCode::Menu},
    {SDLK_APPLICATION, KeyCode::Menu},
};

// Capitals are left out because SDL names a letter key by its lower-case character: the A key is
// 97, so an SDL code of 65 falls through to the table, matches no row and gives KeyCode::None. 127
// is outside the range, which is why Delete has a row of its own.
bool Printable(int code) {
  return code >= 32 && code < 127 && !(code >= 'A' && code <= 'Z');
}

}  // namespace

KeyCode EngineKeyFromSdl(SDL_Keycode key) {
  // SDL's printable keys are the unshifted characters, as are the engine's codes 32..126.
  // The engine names every code from 32 to 126 but the capitals.
  if (Printable(key)) return static_cast<KeyCode>(key);
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.engine;
  }
  return KeyCode::None;
}

SDL_Keycode SdlKeyFromEngine(KeyCode key) {
  const int code = static_cast<int>(key);
  if (Printable(code)) return code;
  // Menu stands in the table twice and the first match wins, so it gives SDLK_MENU and never
  // SDLK_APPLICATION. Swapping those two rows would change the key that Inject sends.
  for (const KeyPair& pair : kKeys) {
    if (pair.engine == key) return pair.sdl;
  }
  return SDLK_UNKNOWN;
}

}  // namespace engine::window
