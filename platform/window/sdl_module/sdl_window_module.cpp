// The display side of the window, over SDL2: one window, one renderer, one streaming texture,
// and SDL's events turned into the module's plain events. Built as a shared module that the
// runner loads only for a window; nothing else links SDL.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/window/sdl_module/sdl_keys.h"
#include "platform/window/window_module.h"

namespace engine::window {
namespace {

// Between calls window and renderer are both set or both null. The texture fields describe texture
// and are zero without one, and locked implies a texture that LockFrame has left open for writing.
// The map owns its controller handles, keyed by SDL's instance id.
struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width = 0;
  int texture_height = 0;
  Uint32 texture_format = 0;
  bool locked = false;  // by LockFrame, until the next present
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
};

// The module's functions share this one State, built on first use. It has no lock, so they are to
// be called from one thread.
State& S() {
  static State state;
  return state;
}

void CopyText(char* out, size_t size, const char* text) {
  std::snprintf(out, size, "%s", text ? text : "");
}

// SDL's controller buttons as engine joystick button numbers: the usual desktop numbering of
// the face, shoulder and menu buttons, then the d-pad.
int JoystickButton(int sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 8;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 9;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
    // Buttons that newer SDL versions add, such as paddles, end here, and Translate drops their
    // events.
    default: return -1;
  }
}

// Searches JoystickButton for its inverse, so the numbering stands in one place: 11 gives
// SDL_CONTROLLER_BUTTON_DPAD_UP, and a number above 14 gives -1.
int SdlButton(int joystick_button) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    if (JoystickButton(b) == joystick_button) return b;
  }
  return -1;
}

// Sticks -1..1 with y up; triggers 0..1.
float AxisValue(int axis, int raw) {
  // A signed 16-bit axis reaches one step further below zero than above, so each side has its own
  // divisor: -32768 gives -1 and 32767 gives exactly 1. SDL counts a stick's y downwards, so a
  // stick pushed fully up is -32768 and comes out as 1 after the flip below.
  float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  return v;
}

int32_t Open(const RwOpenOptions* options, char* error, int32_t error_size) {
  State& s = S();
  // Opening again while a window exists succeeds and leaves that window as it is; the new options
  // are ignored.
  if (s.window) return 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The window's surface in plain memory too, without a graphics driver behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Closing the window is a quit; the engine decides what happens then.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
  // A real display only: SDL falls back to its offscreen driver, which shows nobody anything.
  // Tests ask for that one by name (SDL_VIDEODRIVER=offscreen).
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked || !*asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = SDL_getenv("DISPLAY");
    std::snprintf(error, static_cast<size_t>(error_size), "%s%s", SDL_GetError(),
                  display && *display ? "" : " (DISPLAY is not set)");
    return 1;
  }
  // Controllers are welcome, not required.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.window = SDL_CreateWindow(options->title ? options->title : "riposte", SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, options->width, options->height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // SDL's software renderer: the frame is drawn in software already, and one scaled copy a
  // frame needs no graphics driver (nor its libraries in the process).
  if (s.window) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  // This also catches a failed SDL_CreateWindow, since renderer then stays null. The error text is
  // copied before the clean-up, because SDL_Quit clears it.
  if (!s.renderer) {
    CopyText(error, static_cast<size_t>(error_size), SDL_GetError());
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_Quit();
    return 1;
  }
  // RW_TEXT comes from SDL_TEXTINPUT events, which SDL sends only while text input is on.
  SDL_StartTextInput();
  return 0;
}

// The order matters: controllers close while their subsystem still runs, the texture is unlocked
// before it is destroyed, and it goes before its renderer and the window.
void Close() {
  State& s = S();
  for (auto& [id, controller] : s.controllers) SDL_GameControllerClose(controller);
  s.controllers.clear();
  if (s.locked) SDL_UnlockTexture(s.texture), s.locked = false;
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s = State{};
  // The video and controller parts end; SDL itself stays, as do the libraries it loaded.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
}

// The pointer is on a pixel: its centre.
void ToWindowPixels(int x, int y, RwEvent* out) {
  // Inject truncates to the whole pixel, so a scripted 10.5 is queued as 10 and comes back as
  // 10.5.
  out->x = static_cast<float>(x) + 0.5f;
  out->y = static_cast<float>(y) + 0.5f;
}

// One SDL event as the module's; false for events nobody needs.
bool Translate(const SDL_Event& e, RwEvent* out) {
  State& s = S();
  *out = RwEvent{};
  switch (e.type) {
    case SDL_QUIT:
      out->type = RW_QUIT;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out->type = RW_QUIT;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          out->type = RW_RESIZED;
          int w = 0, h = 0;
          // The event itself carries window units; the renderer is asked instead, since RW_RESIZED
          // promises drawable pixels, which differ on a high-density display.
          SDL_GetRendererOutputSize(s.renderer, &w, &h);
          out->a = w;
          out->b = h;
          return true;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: out->type = RW_FOCUS_GAINED; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out->type = RW_FOCUS_LOST; return true;
        case SDL_WINDOWEVENT_MINIMIZED: out->type = RW_MINIMIZED; return true;
        case SDL_WINDOWEVENT_RESTORED: out->type = RW_RESTORED; return true;
        default: return false;
      }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger comes on its own
      out->type = RW_MOUSE_MOVE;
      ToWindowPixels(e.motion.x, e.motion.y, out);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (button < 0) return false;
      out->type = RW_MOUSE_BUTTON;
      out->a = button;
      out->b = e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
      ToWindowPixels(e.button.x, e.button.y, out);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // With natural scrolling SDL may report reversed values marked FLIPPED; the factor undoes
      // this, so a flipped -1 arrives as 1.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out->type = RW_WHEEL;
      out->x = flip * static_cast<float>(e.wheel.x);
      out->y = flip * static_cast<float>(e.wheel.y);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode code = EngineKeyFromSdl(e.key.keysym.sym);
      if (code == KeyCode::None) return false;
      out->type = RW_KEY;
      out->a = static_cast<int32_t>(code);
      out->b = e.type == SDL_KEYDOWN ? 1 : 0;
      out->c = e.key.repeat ? 1 : 0;
      return true;
    }
    case SDL_TEXTINPUT:
      out->type = RW_TEXT;
      CopyText(out->text, sizeof out->text, e.text.text);
      return true;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index, while the removed, axis and button events
      // carry the instance id. The map is keyed by the instance id, which also goes out in the
      // event and is what Rumble looks up.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) return false;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (s.controllers.count(id)) return false;
      s.controllers[id] = controller;
      out->type = RW_CONTROLLER_ADDED;
      out->a = id;
      const char* name = SDL_GameControllerName(controller);
      CopyText(out->text, sizeof out->text, name && *name ? name : "Game controller");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = s.controllers.find(e.cdevice.which);
      if (it == s.controllers.end()) return false;
      SDL_GameControllerClose(it->second);
      s.controllers.erase(it);
      out->type = RW_CONTROLLER_REMOVED;
      out->a = e.cdevice.which;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!s.controllers.count(e.caxis.which)) return false;
      static constexpr int kAxes[] = {RW_AXIS_LEFT_X, RW_AXIS_LEFT_Y, RW_AXIS_RIGHT_X,
                                      RW_AXIS_RIGHT_Y, RW_AXIS_LEFT_TRIGGER, RW_AXIS_RIGHT_TRIGGER};
      // kAxes follows the order of SDL's axis numbers, so the number is checked before it serves
      // as an index.
      if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return false;
      out->type = RW_CONTROLLER_AXIS;
      out->a = e.caxis.which;
      out->b = kAxes[e.caxis.axis];
      out->x = AxisValue(e.caxis.axis, e.caxis.value);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = JoystickButton(e.cbutton.button);
      if (button < 0 || !s.controllers.count(e.cbutton.which)) return false;
      out->type = RW_CONTROLLER_BUTTON;
      out->a = e.cbutton.which;
      out->b = button;
      out->c = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(s.window, &w, &h);
      out->type = RW_FINGER;
      // SDL's finger id has 64 bits; the low 31 are kept, so the result fits an int32_t and is
      // never negative.
      out->a = static_cast<int32_t>(e.tfinger.fingerId & 0x7fffffff);
      out->b = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
      // SDL gives touch positions as fractions of the window: 0.5 in a window 1280 wide becomes
      // 640.
      out->x = e.tfinger.x * static_cast<float>(w);
      out->y = e.tfinger.y * static_cast<float>(h);
      return true;
    }
    default:
      return false;
  }
}

int32_t Poll(RwEvent* out) {
  SDL_Event e;
  // Skips events that Translate has no use for, so 0 means the queue is empty and not merely that
  // one event was dropped.
  while (SDL_PollEvent(&e)) {
    if (Translate(e, out)) return 1;
  }
  return 0;
}

// The window's own 32-bit format when its bytes run blue first (the usual desktop one): a
// texture in it reaches the window by a plain copy. Otherwise RGBA, which SDL converts.
Uint32 FrameFormat(int32_t* order) {
  const Uint32 own = SDL_GetWindowPixelFormat(S().window);
  // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, hence BGRA for both
  // formats. If the query fails, SDL returns its unknown format and the RGBA case applies.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN && (own == SDL_PIXELFORMAT_XRGB8888 || own == SDL_PIXELFORMAT_ARGB8888)) {
    *order = RW_ORDER_BGRA;
    return own;
  }
  *order = RW_ORDER_RGBA;
  return SDL_PIXELFORMAT_RGBA32;
}

bool EnsureTexture(int32_t width, int32_t height, Uint32 format) {
  State& s = S();
  // Reuse needs the same size and the same format. Present asks for RGBA32 when it is given pixels
  // and LockFrame asks for FrameFormat's choice, so switching between the two ways can rebuild the
  // texture each time.
  if (s.texture && s.texture_width == width && s.texture_height == height && s.texture_format == format) return true;
  if (s.texture) SDL_DestroyTexture(s.texture);
  s.texture = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  s.texture_width = s.texture ? width : 0;
  s.texture_height = s.texture ? height : 0;
  s.texture_format = s.texture ? format : 0;
  if (!s.texture) return false;
  // The frame is opaque: copied, not blended (SDL blends a texture with alpha by default).
  SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
  return true;
}

uint8_t* LockFrame(int32_t width, int32_t height, int32_t* pitch, int32_t* order) {
  State& s = S();
  if (!s.renderer || width <= 0 || height <= 0) return nullptr;
  // A frame that was locked but not presented is given up here, and its old pointer must no longer
  // be used.
  if (s.locked) SDL_UnlockTexture(s.texture), s.locked = false;
  if (!EnsureTexture(width, height, FrameFormat(order))) return nullptr;
  void* pixels = nullptr;
  int bytes = 0;
  // SDL does not promise that the old pixels are still in the locked memory, so the caller has to
  // draw the whole frame.
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &bytes) != 0) return nullptr;
  s.locked = true;
  *pitch = bytes;
  return static_cast<uint8_t*>(pixels);
}

int32_t Present(const uint8_t* rgba, int32_t width, int32_t height, const RwRect* dest,
                uint8_t* readback, int32_t readback_width, int32_t readback_height) {
  State& s = S();
  if (!s.renderer) return 1;
  if (rgba) {
    if (s.locked) SDL_UnlockTexture(s.texture), s.locked = false;
    if (!EnsureTexture(width, height, SDL_PIXELFORMAT_RGBA32)) return 1;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return 1;
    const size_t row = static_cast<size_t>(width) * 4;
    // Rows are copied one at a time because the texture's pitch may exceed width * 4: a row of 100
    // pixels is 400 bytes, but the next row may start further on.
    for (int y = 0; y < height; ++y) {
      std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                  rgba + static_cast<size_t>(y) * row, row);
    }
  } else if (!s.locked || s.texture_width != width || s.texture_height != height) {
    return 1;  // no frame drawn into the texture
  }
  // Both ways arrive here with the texture locked, by the copy above or by an earlier LockFrame.
  // Unlocking hands the pixels to SDL, so it must come before SDL_RenderCopy.
  SDL_UnlockTexture(s.texture);
  s.locked = false;
  const SDL_Rect rect{dest->x, dest->y, dest->w, dest->h};
  // Black only where the frame leaves bars.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(s.renderer, &out_w, &out_h);
  // A dest that covers the drawable needs no clearing, since the unblended copy replaces every
  // pixel. In a 1000x1000 drawable a dest at y 219 with height 562 leaves bars, so that one is
  // cleared first.
  if (rect.x > 0 || rect.y > 0 || rect.x + rect.w < out_w || rect.y + rect.h < out_h) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
  }
  SDL_RenderCopy(s.renderer, s.texture, nullptr, &rect);
  int status = 0;
  // Read before SDL_RenderPresent, after which the back buffer's content is not defined. The null
  // rectangle means the whole drawable, so readback must hold out_h rows of readback_width * 4
  // bytes.
  if (readback) {
    status = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, readback,
                                  readback_width * 4);
    (void)readback_height;
  }
  SDL_RenderPresent(s.renderer);
  // A failed readback is reported as a failure even though the frame has been shown.
  return status == 0 ? 0 : 1;
}

void DrawableSize(int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (S().renderer) SDL_GetRendererOutputSize(S().renderer, &w, &h);
  *width = w;
  *height = h;
}

void WindowSize(int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (S().window) SDL_GetWindowSize(S().window, &w, &h);
  *width = w;
  *height = h;
}

float DisplayDpi() {
  float dpi = 0.0f;
  const int display = S().window ? SDL_GetWindowDisplayIndex(S().window) : 0;
  // The value asked for is the diagonal DPI. A negative index means SDL could not tell the
  // display, and display 0 is used instead; a result of 0 means the DPI is unknown.
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return 0.0f;
  return dpi;
}

void SetTitle(const char* title) {
  if (S().window) SDL_SetWindowTitle(S().window, title);
}

void SetSize(int32_t width, int32_t height, int32_t fullscreen) {
  SDL_Window* window = S().window;
  if (!window) return;
  // Fullscreen takes the desktop's own size, so width and height matter only when it is off. It is
  // left before the resize, so that the new size goes to an ordinary window.
  SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen && width > 0 && height > 0) SDL_SetWindowSize(window, width, height);
}

void Rumble(int32_t controller, float low, float high, int32_t milliseconds) {
  auto it = S().controllers.find(controller);
  if (it == S().controllers.end()) return;
  // Clamps to 0..1 and scales to SDL's 16-bit strength: 0.5 gives 32767 and 2.0 gives 65535.
  auto motor = [](float v) { return static_cast<Uint16>((v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v) * 65535.0f); };
  SDL_GameControllerRumble(it->second, motor(low), motor(high), static_cast<Uint32>(milliseconds));
}

// Does the reverse of Translate for keys, mouse moves, mouse buttons, controller buttons and quit;
// other types are ignored. Because e starts zeroed, `which` is 0 in the mouse events and they pass
// Translate's touch filter.
void Inject(const RwEvent* event) {
  State& s = S();
  SDL_Event e{};
  const Uint32 window_id = s.window ? SDL_GetWindowID(s.window) : 0;
  switch (event->type) {
    case RW_KEY: {
      const SDL_Keycode key = SdlKeyFromEngine(static_cast<KeyCode>(event->a));
      if (key == SDLK_UNKNOWN) return;
      e.type = event->b ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = window_id;
      e.key.state = event->b ? SDL_PRESSED : SDL_RELEASED;
      e.key.repeat = static_cast<Uint8>(event->c ? 1 : 0);
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      break;
    }
    case RW_MOUSE_MOVE:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = window_id;
      e.motion.x = static_cast<Sint32>(event->x);
      e.motion.y = static_cast<Sint32>(event->y);
      break;
    case RW_MOUSE_BUTTON: {
      static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
      if (event->a < 0 || event->a > 2) return;
      e.type = event->b ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = window_id;
      e.button.button = kButtons[event->a];
      e.button.state = event->b ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(event->x);
      e.button.y = static_cast<Sint32>(event->y);
      break;
    }
    case RW_CONTROLLER_BUTTON: {
      const int button = SdlButton(event->b);
      if (button < 0) return;
      e.type = event->c ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      // Translate drops the event again unless this is the id of an open controller.
      e.cbutton.which = event->a;
      e.cbutton.button = static_cast<Uint8>(button);
      e.cbutton.state = event->c ? SDL_PRESSED : SDL_RELEASED;
      break;
    }
    case RW_QUIT:
      e.type = SDL_QUIT;
      break;
    default:
      return;
  }
  SDL_PushEvent(&e);
}

// The entries match RwWindowModule's fields by position. DrawableSize and WindowSize have the same
// type, so swapping those two would still compile.
constexpr RwWindowModule kModule = {
    RIPOSTE_WINDOW_MODULE_VERSION, &Open, &Close, &Poll, &Present, &DrawableSize, &WindowSize,
    &DisplayDpi, &SetTitle, &SetSize, &Rumble, &Inject, &LockFrame,
};

}  // namespace
}  // namespace engine::window

// C linkage keeps the symbol name equal to RIPOSTE_WINDOW_MODULE_ENTRY, and default visibility
// keeps it in reach of dlsym even in a build that hides symbols. The table is static, so the
// caller must not free it.
extern "C" __attribute__((visibility("default"))) const RwWindowModule* riposte_window_module(void) {
  return &engine::window::kModule;
}
