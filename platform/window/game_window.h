#pragma once
// The game in a desktop window (docs/engine.md, "Window"). The engine side lives here; the
// display side is a module (libriposte_window_sdl.so, over SDL2) loaded with dlopen when a
// window is opened, so nothing that runs headless needs a display or links SDL.
//
// While a window is open, at the very end of every frame (FramePoint::EndOfFrame, order 2000):
//   1. the frame (ScreenCapture::RenderFrame, Screen's size) goes into one streaming texture,
//      shown letterboxed in the window (not while minimised);
//   2. with pacing, the frame waits for its slot of Application::targetFrameRate (60 unset);
//   3. the display's events go into the engine as a device's would: InputDriver (keys, mouse,
//      wheel, touches, text, joysticks), Screen (size and dpi), the quit and the focus and
//      pause notices; they are the next frame's input.
// Controllers are engine joysticks (Input.GetJoystickNames, joystick button key codes), so the
// controller kit's joystick manager makes their devices; their axes go to the named axes
// "Horizontal" and "Vertical" (left stick) and to the kit device's raw analogs 0 to 5, and the
// kit device's motors to the controller's rumble.
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_phases.h"
#include "platform/engine/vector2.h"
#include "platform/render/png_codec.h"
#include "platform/window/letterbox.h"
#include "platform/window/window_module.h"

namespace engine::window {

struct WindowOptions {
  int width = 0;   // window pixels; 0: the Screen's size
  int height = 0;
  bool touch = false;    // the left mouse button is touch 0, not mouse button 0
  bool paced = true;     // hold the target frame rate in real time
  bool fps_log = false;  // one "window: N fps" line a second to `log`, and one at the end of a shorter run
  std::FILE* log = nullptr;
  std::string title = "riposte";
  std::string module_path;  // empty: DefaultModulePath()
};

class GameWindow {
 public:
  // The display module beside the running program, else where the build put it.
  static std::string DefaultModulePath();

  // Loads the module, opens the window, makes Screen its drawable's size and hooks into the
  // frame; null with the reason when no window can be had (no display, no module).
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // What the frame hook does, for a caller that steps frames itself.
  void PresentFrame();
  void PumpEvents();

  // The next present also reads the window back (drawable size, RGBA rows from the top) and,
  // with a path, writes it as a PNG.
  void CaptureNextPresent(std::string png_path = {});
  const render::RgbaImage& lastCapture() const { return capture_; }

  // Puts a device event into the display's queue (scripted input); it arrives at the next pump.
  void Inject(const RwEvent& event);

  const RwWindowModule& module() const { return *module_; }
  bool minimized() const { return minimized_; }
  double framesPerSecond() const { return fps_; }
  // Where the last frame went in the drawable.
  const PixelRect& frameRect() const { return dest_; }
  // Window units to a screen pixel through the letterbox of the last frame shown.
  Vector2 ToScreen(float wx, float wy) const;

 private:
  GameWindow(const WindowOptions& options, void* library, const RwWindowModule* module);
  void OnEndOfFrame();
  void Handle(const RwEvent& e);
  void ApplyScreenRequests();
  void SetPaused(bool paused);
  void UpdateFps();
  void EmitTouches();
  int SlotOf(int controller) const;

  struct TouchTrack {
    Vector2 position;
    Vector2 last;
    bool began = false;  // down since the last pump
    bool ended = false;  // up since the last pump
  };
  struct Controller {
    int slot = -1;
    std::string name;
    float axes[RW_AXIS_COUNT] = {};
    float left_motor = 0.0f;
    float right_motor = 0.0f;
  };
  class KitAnalogs;

  WindowOptions options_;
  void* library_ = nullptr;
  const RwWindowModule* module_ = nullptr;
  FramePhases::Id phase_ = 0;
  std::shared_ptr<KitAnalogs> kit_analogs_;
  PixelRect dest_;
  int frame_w_ = 0;
  int frame_h_ = 0;
  bool minimized_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool full_screen_ = false;
  size_t resolution_requests_seen_ = 0;
  std::map<int, TouchTrack> touches_;  // by finger id; the mouse's touch is 0
  std::map<int, Controller> controllers_;  // by the module's controller id
  std::chrono::steady_clock::time_point next_frame_;
  std::chrono::steady_clock::time_point fps_since_;
  int fps_frames_ = 0;
  bool fps_logged_ = false;
  double fps_ = 0.0;
  bool capture_next_ = false;
  std::string capture_path_;
  render::RgbaImage capture_;
  std::vector<uint8_t> scratch_;
  bool texture_failed_ = false;  // the last frame found no texture to draw into (logged once)

  friend class KitAnalogs;
};

}  // namespace engine::window
