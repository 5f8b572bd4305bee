#pragma once
// What crosses between the engine side of the window (riposte_window, no display library) and
// the module that talks to the display (libriposte_window_sdl.so, over SDL2), which the runner
// loads with dlopen only when a window is asked for: plain C types, so the headless runner and
// every test that does not open a window stay free of SDL and of any display requirement.
//
// The module translates: window pixels stay window pixels (y down, as SDL has them), keys
// arrive as engine key codes (its table, docs/engine.md "Window"), controller axes as -1..1
// with y up (triggers 0..1), controller buttons as engine joystick button numbers.
#include <stdint.h>

extern "C" {

// Grows whenever a struct or a function below changes.
#define RIPOSTE_WINDOW_MODULE_VERSION 2
#define RIPOSTE_WINDOW_MODULE_ENTRY "riposte_window_module"

enum RwEventType {
  RW_NONE = 0,
  RW_QUIT,            // the window's close button or the system's quit
  RW_RESIZED,         // a, b: the new drawable size in pixels
  RW_FOCUS_GAINED,
  RW_FOCUS_LOST,
  RW_MINIMIZED,
  RW_RESTORED,
  RW_MOUSE_MOVE,      // x, y: window pixels
  RW_MOUSE_BUTTON,    // a: button 0 left, 1 right, 2 middle; b: 1 down, 0 up; x, y
  RW_WHEEL,           // x, y: notches (y up)
  RW_KEY,             // a: engine key code; b: 1 down, 0 up; c: 1 for a repeat
  RW_TEXT,            // text: UTF-8
  RW_CONTROLLER_ADDED,    // a: controller id; text: its name
  RW_CONTROLLER_REMOVED,  // a: controller id
  RW_CONTROLLER_AXIS,     // a: id; b: axis (RwAxis); x: value
  RW_CONTROLLER_BUTTON,   // a: id; b: engine joystick button number; c: 1 down, 0 up
  RW_FINGER,          // a: finger id; b: 0 down, 1 moved, 2 up; x, y: window pixels
};

enum RwAxis { RW_AXIS_LEFT_X = 0, RW_AXIS_LEFT_Y, RW_AXIS_RIGHT_X, RW_AXIS_RIGHT_Y,
              RW_AXIS_LEFT_TRIGGER, RW_AXIS_RIGHT_TRIGGER, RW_AXIS_COUNT };

struct RwEvent {
  int32_t type;
  int32_t a;
  int32_t b;
  int32_t c;
  float x;
  float y;
  char text[64];  // NUL-terminated
};

struct RwOpenOptions {
  int32_t width;   // window pixels
  int32_t height;
  const char* title;
};

// The byte order of a frame's pixels in the texture LockFrame hands out.
enum RwPixelOrder { RW_ORDER_RGBA = 0, RW_ORDER_BGRA = 1 };

struct RwRect {
  int32_t x, y, w, h;
};

struct RwWindowModule {
  int32_t version;
  // 0 on success; otherwise the reason goes into error (NUL-terminated).
  int32_t (*open)(const RwOpenOptions* options, char* error, int32_t error_size);
  void (*close)(void);
  // 1 with the next event, 0 when the queue is empty.
  int32_t (*poll)(RwEvent* out);
  // Shows an RGBA frame (rows from the top) scaled into `dest` of the drawable, black around;
  // with `rgba` null, the frame drawn into the memory lock_frame gave (of this size).
  // With `readback`, the drawable's pixels before they are shown go there (RGBA,
  // drawable size). 0 on success.
  int32_t (*present)(const uint8_t* rgba, int32_t width, int32_t height, const RwRect* dest,
                     uint8_t* readback, int32_t readback_width, int32_t readback_height);
  void (*drawable_size)(int32_t* width, int32_t* height);
  void (*window_size)(int32_t* width, int32_t* height);
  float (*display_dpi)(void);
  void (*set_title)(const char* title);
  void (*set_size)(int32_t width, int32_t height, int32_t fullscreen);
  void (*rumble)(int32_t controller, float low, float high, int32_t milliseconds);
  // Puts an event in the display library's own queue, so it comes back through poll as a
  // device's would (scripted input of the runner's window tests).
  void (*inject)(const RwEvent* event);
  // The texture's own memory for a frame of this size, to draw the frame straight into (no copy
  // of it on the way): rows from the top `*pitch` bytes apart, 4 bytes a pixel in `*order`
  // (RwPixelOrder). Held until the next present. Null on failure.
  uint8_t* (*lock_frame)(int32_t width, int32_t height, int32_t* pitch, int32_t* order);
};

typedef const RwWindowModule* (*RwWindowModuleEntry)(void);

}  // extern "C"
