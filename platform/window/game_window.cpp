/*
 * Runs the game in a desktop window by tying the engine's frame to a display module loaded at run
 * time. Opening loads the module, checks it and registers an end-of-frame hook. That hook presents
 * the frame, waits for its time slot, updates the rate and then pumps the display's events into
 * the engine, so they serve as input for the next frame. The letterbox of the last shown frame is
 * kept to map pointer positions back to screen pixels. Controller state gathered by the pump is
 * passed to the controller kit at the kit's own updates.
 */
#include "platform/window/game_window.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <thread>

#include "platform/controllers/input_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/render/screen_capture.h"

namespace engine::window {

namespace kit = engine::controllers;
using Clock = std::chrono::steady_clock;

// The controllers' axes on the kit's devices for their joysticks, and those devices' motors
// back to the controllers, at every kit update.
class GameWindow::KitAnalogs : public kit::InputDeviceManager {
 public:
  // Holds a plain reference, so the window's destructor has to take this manager out of the kit
  // before the window is gone.
  explicit KitAnalogs(GameWindow& window) : window_(window) {}
  void SetEnabled(bool) override {}
  void Update(uint64_t, float) override {
    for (auto& [id, c] : window_.controllers_) {
      std::shared_ptr<kit::InputDevice> device = DeviceOf(c);
      // The kit may not have made a device for this joystick yet. Nothing is stored in that case,
      // so the next update simply tries again.
      if (!device) continue;
      for (int axis = 0; axis < RW_AXIS_COUNT; ++axis) {
        // The axis number is added to Analog0, which relies on the kit's analog controls being
        // numbered in a row and in the module's axis order.
        device->SetValue(static_cast<kit::InputControlType>(static_cast<int>(kit::InputControlType::Analog0) + axis),
                         c.axes[axis]);
      }
      // The last motor values are remembered so that the module gets a rumble call on a change and
      // not at every update.
      if (device->LeftMotor() != c.left_motor || device->RightMotor() != c.right_motor) {
        c.left_motor = device->LeftMotor();
        c.right_motor = device->RightMotor();
        // A motor runs until it is set again; the display library wants a duration.
        window_.module_->rumble(id, c.left_motor, c.right_motor, 0xFFFF);
      }
    }
  }

 private:
  // The joystick manager names a slot's device as the joystick: among the joystick devices of
  // that name (those with raw analogs), the k-th is the k-th connected slot of that name.
  std::shared_ptr<kit::InputDevice> DeviceOf(const Controller& c) const {
    // With slots 0 "Pad", 1 "Stick" and 2 "Pad", slot 2 gets rank 1: the first matching "Pad"
    // device uses up the count and the second is returned. Equal names therefore depend on the kit
    // listing devices in slot order.
    int rank = 0;
    for (const auto& [id, other] : window_.controllers_) {
      if (other.name == c.name && other.slot < c.slot) ++rank;
    }
    for (const auto& device : kit::InputManager::Devices()) {
      if (!device->HasControl(kit::InputControlType::Analog0) || device->Name() != c.name) continue;
      if (rank-- == 0) return device;
    }
    return nullptr;
  }

  GameWindow& window_;
};

std::string GameWindow::DefaultModulePath() {
  static constexpr const char* kModuleName = "libriposte_window_sdl.so";
  char self[4096];
  // readlink writes no terminating zero, so the path is built from the returned length. A failure
  // returns -1 and falls through to the build's path or the bare name.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    // Keeps the slash: "/opt/game/run" gives "/opt/game/" plus the module name.
    std::string beside = path.substr(0, slash + 1) + kModuleName;
    if (access(beside.c_str(), R_OK) == 0) return beside;
  }
#ifdef RIPOSTE_WINDOW_MODULE_PATH
  return RIPOSTE_WINDOW_MODULE_PATH;
#else
  return kModuleName;
#endif
}

// Each step can fail by itself, and each failure fills error and returns null. The window object
// is made only after the module has opened its window, so the constructor can query sizes at once.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
  const std::string path = options.module_path.empty() ? DefaultModulePath() : options.module_path;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = why ? why : ("cannot load " + path);
    return nullptr;
  }
  auto entry = reinterpret_cast<RwWindowModuleEntry>(dlsym(library, RIPOSTE_WINDOW_MODULE_ENTRY));
  const RwWindowModule* module = entry ? entry() : nullptr;
  // The version is compared before any function of the table is called, because a module with
  // another version may lay the table out differently.
  if (!module || module->version != RIPOSTE_WINDOW_MODULE_VERSION) {
    error = path + " is not a window module of this build";
    return nullptr;
  }
  RwOpenOptions open{};
  open.width = options.width > 0 ? options.width : Screen::width();
  open.height = options.height > 0 ? options.height : Screen::height();
  open.title = options.title.c_str();
  // Zeroed, so a module that fails without giving a reason leaves an empty string and the general
  // text is used.
  char reason[512] = {};
  if (module->open(&open, reason, sizeof reason) != 0) {
    error = reason[0] ? reason : "the display refused the window";
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(new GameWindow(options, library, module));
}

GameWindow::GameWindow(const WindowOptions& options, void* library, const RwWindowModule* module)
    : options_(options), library_(library), module_(module) {
  int w = 0, h = 0;
  module_->drawable_size(&w, &h);
  auto& settings = EngineSettings::Current();
  // The window may not get the size it was asked for, so Screen takes the real drawable size; a
  // zero size leaves the settings as they were.
  if (w > 0 && h > 0) {
    settings.screen_width = w;
    settings.screen_height = h;
  }
  if (const float dpi = module_->display_dpi(); dpi > 0.0f) settings.screen_dpi = dpi;
  // The window opens as a window, whatever the settings said; the game's own requests count.
  settings.full_screen = false;
  full_screen_ = false;
  // Requests made before the window existed are counted as seen, so the first frame does not
  // replay them.
  resolution_requests_seen_ = Screen::resolutionRequests().size();
  kit_analogs_ = std::make_shared<KitAnalogs>(*this);
  kit::InputManager::AddDeviceManager(kit_analogs_);
  // The display library's game controllers all have the standard layout: the kit's devices
  // of their joysticks get its named controls.
  kit::JoystickDeviceManager::SetStandardLayout(true);
  next_frame_ = fps_since_ = Clock::now();
  // The hook captures this; the destructor removes it by the id kept in phase_.
  phase_ = FramePhases::Add(FramePoint::EndOfFrame, 2000, "window.present", [this] { OnEndOfFrame(); });
  // Pumps once now so that events already waiting, such as connected controllers, reach the engine
  // before the first frame ends.
  PumpEvents();
}

GameWindow::~GameWindow() {
  // A run shorter than a second still says its rate: over the frames it had.
  if (options_.fps_log && options_.log && !fps_logged_ && fps_frames_ > 0) {
    const double seconds = std::chrono::duration<double>(Clock::now() - fps_since_).count();
    if (seconds > 0.0) {
      std::fputs(("window: " + FormatNumber(fps_frames_ / seconds, "F0") + " fps\n").c_str(), options_.log);
      std::fflush(options_.log);
    }
  }
  // The hook and the kit's manager go first, as both reach into this object and the module; the
  // module's window is closed last.
  FramePhases::Remove(phase_);
  kit::InputManager::RemoveDeviceManager(kit_analogs_);
  for (const auto& [id, c] : controllers_) InputDriver::DisconnectJoystick(c.slot);
  kit::JoystickDeviceManager::SetStandardLayout(false);
  module_->close();
  // The module stays loaded: the display library's own exit handlers and leak reports still
  // find their code.
}

// Events are pumped after the wait, not before it, so the next frame starts with the most recent
// input.
void GameWindow::OnEndOfFrame() {
  PresentFrame();
  if (options_.paced) {
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    // The slot advances by a fixed step from the last slot, not from the current time, so small
    // oversleeps do not add up. At 60 fps the step is about 16.7 ms.
    next_frame_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    if (next_frame_ > now) {
      std::this_thread::sleep_until(next_frame_);
    } else {
      next_frame_ = now;  // fell behind: no catching up
    }
  }
  UpdateFps();
  PumpEvents();
}

void GameWindow::PresentFrame() {
  // Comes first, so a size or full-screen change is passed to the module before this frame is
  // drawn, even while minimised.
  ApplyScreenRequests();
  // A pending capture still draws while minimised. The early returns from here to the render call
  // leave capture_next_ set, so the capture moves on to a later frame.
  if (minimized_ && !capture_next_) return;
  // Drawn straight into the texture that is shown.
  const int width = Screen::width(), height = Screen::height();
  if (width <= 0 || height <= 0) return;
  int32_t pitch = 0, order = RW_ORDER_RGBA;
  uint8_t* pixels = module_->lock_frame(width, height, &pitch, &order);
  // A row needs four bytes per pixel; a smaller pitch would let rows overlap, so it counts as
  // having no texture.
  if (!pixels || pitch < width * 4) {
    // Once, not every frame; the next frame tries again.
    if (!texture_failed_) {
      Debug::LogError("window: no texture for a frame of " + FormatNumber(width, "F0") + "x" + FormatNumber(height, "F0"));
    }
    texture_failed_ = true;
    return;
  }
  texture_failed_ = false;
  if (!ScreenCapture::RenderFrame(pixels, static_cast<size_t>(pitch),
                                  order == RW_ORDER_BGRA ? ScreenCapture::PixelOrder::kBgra : ScreenCapture::PixelOrder::kRgba))
    return;
  int dw = 0, dh = 0;
  module_->drawable_size(&dw, &dh);
  // Size and rectangle are stored together, since ToScreen needs the pair that belongs to one
  // shown frame.
  frame_w_ = width;
  frame_h_ = height;
  dest_ = FitLetterbox(width, height, dw, dh);
  const RwRect rect{dest_.x, dest_.y, dest_.w, dest_.h};
  uint8_t* readback = nullptr;
  if (capture_next_ && dw > 0 && dh > 0) {
    // Sized by the drawable and not by the frame, so the capture includes the letterbox bars: 1280
    // x 720 needs 3,686,400 bytes.
    scratch_.assign(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4, 0);
    readback = scratch_.data();
  }
  if (module_->present(nullptr, width, height, &rect, readback, dw, dh) != 0) {
    if (readback) Debug::LogError("window: the frame could not be read back");
    readback = nullptr;
  }
  if (!capture_next_) return;
  // Cleared before the result is examined: one request gets one present, and a failed readback is
  // not repeated.
  capture_next_ = false;
  if (!readback) return;
  capture_.width = dw;
  capture_.height = dh;
  capture_.pixels = std::move(scratch_);
  // A moved-from vector has an unspecified content; clearing it makes it plainly empty again.
  scratch_.clear();
  // Byte 3 of every four is alpha (indexes 3, 7, 11 and so on); setting it to 255 makes the
  // capture fully opaque.
  for (size_t i = 3; i < capture_.pixels.size(); i += 4) capture_.pixels[i] = 255;
  // Without a path the image is still available through lastCapture(). A failed write is logged
  // and also leaves it in place.
  if (capture_path_.empty()) return;
  std::string error;
  const std::string png = render::EncodePng(capture_, false, &error);
  if (png.empty() || !WriteFileAtomic(capture_path_, png, &error)) {
    Debug::LogError("window: " + capture_path_ + " not written: " + error);
  }
  capture_path_.clear();
}

// Only one capture can be pending: a second call before the next present replaces the path of the
// first.
void GameWindow::CaptureNextPresent(std::string png_path) {
  capture_next_ = true;
  capture_path_ = std::move(png_path);
}

void GameWindow::Inject(const RwEvent& event) {
  module_->inject(&event);
}

Vector2 GameWindow::ToScreen(float wx, float wy) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  module_->window_size(&ww, &wh);
  module_->drawable_size(&dw, &dh);
  // Uses the geometry of the frame on show, not the current Screen size, so that a click just
  // after a resize still hits what the player saw.
  PixelRect dest = dest_;
  int fw = frame_w_, fh = frame_h_;
  if (dest.w <= 0) {  // nothing shown yet: the frame the screen will draw
    fw = Screen::width();
    fh = Screen::height();
    dest = FitLetterbox(fw, fh, dw, dh);
  }
  return WindowToScreen(wx, wy, ww, wh, dw, dh, dest, fw, fh);
}

void GameWindow::ApplyScreenRequests() {
  const auto requests = Screen::resolutionRequests();
  // If several requests came since the last frame, only the newest is applied; the count then
  // marks all of them as handled.
  if (requests.size() > resolution_requests_seen_) {
    const auto& last = requests.back();
    resolution_requests_seen_ = requests.size();
    full_screen_ = last.fullscreen;
    module_->set_size(last.width, last.height, last.fullscreen ? 1 : 0);
  } else if (Screen::fullScreen() != full_screen_) {
    full_screen_ = Screen::fullScreen();
    module_->set_size(0, 0, full_screen_ ? 1 : 0);
  }
}

void GameWindow::PumpEvents() {
  RwEvent e;
  while (module_->poll(&e)) Handle(e);
  // After the queue is empty, so several moves of one finger within a frame become a single touch
  // with the total movement.
  EmitTouches();
  // The left stick on the named axes, the controller pushed furthest winning.
  float x = 0.0f, y = 0.0f;
  // Each axis is chosen separately, by size and not by sign: -0.8 beats 0.5. On a tie the lower
  // controller id keeps it.
  for (const auto& [id, c] : controllers_) {
    if (std::fabs(c.axes[RW_AXIS_LEFT_X]) > std::fabs(x)) x = c.axes[RW_AXIS_LEFT_X];
    if (std::fabs(c.axes[RW_AXIS_LEFT_Y]) > std::fabs(y)) y = c.axes[RW_AXIS_LEFT_Y];
  }
  // Set at every pump, so the axis returns to zero when the stick is released or the last
  // controller is gone. An axis the game has not defined is skipped.
  if (InputSettings::HasAxis("Horizontal")) InputDriver::SetAxis("Horizontal", x);
  if (InputSettings::HasAxis("Vertical")) InputDriver::SetAxis("Vertical", y);
}

int GameWindow::SlotOf(int controller) const {
  auto it = controllers_.find(controller);
  return it == controllers_.end() ? -1 : it->second.slot;
}

void GameWindow::Handle(const RwEvent& e) {
  switch (e.type) {
    case RW_QUIT:
      Application::Quit();
      break;
    case RW_RESIZED:
      if (e.a > 0 && e.b > 0) {
        // As a device's rotation or resize: the screen is the drawable, canvases lay out again.
        auto& settings = EngineSettings::Current();
        settings.screen_width = e.a;
        settings.screen_height = e.b;
        if (const float dpi = module_->display_dpi(); dpi > 0.0f) settings.screen_dpi = dpi;
      }
      break;
    case RW_FOCUS_GAINED:
    case RW_FOCUS_LOST: {
      const bool focused = e.type == RW_FOCUS_GAINED;
      // A repeated notice of the same state is dropped, so the game sees one focus message per
      // change.
      if (focused == focused_) break;
      focused_ = focused;
      EngineHost::SendFocus(focused);
      SetPaused(minimized_ || (!focused_ && !Application::runInBackground()));
      break;
    }
    case RW_MINIMIZED:
    case RW_RESTORED:
      minimized_ = e.type == RW_MINIMIZED;
      // Same rule as for focus, worked out from both flags: a window restored without focus stays
      // paused unless the game runs in the background.
      SetPaused(minimized_ || (!focused_ && !Application::runInBackground()));
      break;
    case RW_MOUSE_MOVE: {
      const Vector2 p = ToScreen(e.x, e.y);
      InputDriver::SetMousePosition(p.x, p.y);
      if (options_.touch) {
        // Touch 0 exists only from press to release, so moving the mouse with the button up moves
        // the pointer alone.
        auto it = touches_.find(0);
        if (it != touches_.end()) it->second.position = p;
      }
      break;
    }
    case RW_MOUSE_BUTTON: {
      const Vector2 p = ToScreen(e.x, e.y);
      InputDriver::SetMousePosition(p.x, p.y);
      if (options_.touch && e.a == 0) {
        if (e.b) {
          TouchTrack& t = touches_[0];
          t = TouchTrack{p, p, true, false};
        } else if (auto it = touches_.find(0); it != touches_.end()) {
          it->second.position = p;
          // Only marked here; EmitTouches reports the end and removes the entry, so the game still
          // gets an Ended phase.
          it->second.ended = true;
        }
      } else {
        InputDriver::SetMouseButton(e.a, e.b != 0);
      }
      break;
    }
    case RW_WHEEL:
      InputDriver::AddScroll(e.x, e.y);
      break;
    case RW_KEY:
      // A held key's repeats are no new presses; they still type for the input field.
      if (e.b && e.a == static_cast<int>(KeyCode::Backspace)) InputDriver::TypeText("\b");
      if (e.c) break;
      InputDriver::SetKey(e.a, e.b != 0);
      break;
    case RW_TEXT:
      // The length is bounded by the array, as text that fills it completely may have no
      // terminating zero.
      InputDriver::TypeText(std::string_view(e.text, strnlen(e.text, sizeof e.text)));
      break;
    case RW_CONTROLLER_ADDED: {
      // A second notice for a known id is ignored; otherwise the controller would take up another
      // joystick slot.
      if (controllers_.count(e.a)) break;
      Controller c;
      c.name = std::string(e.text, strnlen(e.text, sizeof e.text));
      c.slot = InputDriver::ConnectJoystick(c.name);
      controllers_[e.a] = c;
      break;
    }
    case RW_CONTROLLER_REMOVED: {
      auto it = controllers_.find(e.a);
      if (it == controllers_.end()) break;
      // Buttons are released while the slot is still known. No release events follow from a
      // removed controller, so a held button would stay down.
      for (int b = 0; b < 20; ++b) InputDriver::SetKey(JoystickKeyCode(it->second.slot + 1, b), false);
      InputDriver::DisconnectJoystick(it->second.slot);
      controllers_.erase(it);
      break;
    }
    case RW_CONTROLLER_AXIS: {
      auto it = controllers_.find(e.a);
      // The bounds check protects the fixed array. The value stays until the next event for that
      // axis, since the module reports changes and the kit reads it at each update.
      if (it != controllers_.end() && e.b >= 0 && e.b < RW_AXIS_COUNT) it->second.axes[e.b] = e.x;
      break;
    }
    case RW_CONTROLLER_BUTTON: {
      const int slot = SlotOf(e.a);
      // The engine numbers eight joysticks of twenty buttons.
      if (slot >= 0 && slot < 8 && e.b >= 0 && e.b < 20) {
        InputDriver::SetKey(JoystickKeyCode(slot + 1, e.b), e.c != 0);
      }
      break;
    }
    case RW_FINGER: {
      // The mouse's touch is 0; fingers count from 1.
      const int id = e.a + 1;
      const Vector2 p = ToScreen(e.x, e.y);
      // A value of 0 starts a touch and 2 ends it; other values only move it. Events for a finger
      // that is not tracked are dropped.
      if (e.b == 0) {
        touches_[id] = TouchTrack{p, p, true, false};
      } else if (auto it = touches_.find(id); it != touches_.end()) {
        it->second.position = p;
        if (e.b == 2) it->second.ended = true;
      }
      break;
    }
    default:
      break;
  }
}

// Every tracked touch is one of the next frame's touches: began, moved, stationary or ended.
// A touch that began and ended between two frames begins in one and ends in the next.
void GameWindow::EmitTouches() {
  // The touch time is the average frame time, not this frame's own: at a measured 50 fps it is
  // 0.02 s. Until the first measurement 60 fps is assumed.
  const float dt = static_cast<float>(fps_ > 0.0 ? 1.0 / fps_ : 1.0 / 60.0);
  for (auto it = touches_.begin(); it != touches_.end();) {
    TouchTrack& t = it->second;
    TouchPhase phase;
    // Began is tested before ended, and a set ended flag is left alone, so a quick tap is kept
    // over two pumps.
    if (t.began) {
      phase = TouchPhase::Began;
      t.began = false;
    } else if (t.ended) {
      phase = TouchPhase::Ended;
    } else {
      // Exact comparison with the position of the last pump: from (100, 50) to (103, 50) is Moved
      // with a delta of (3, 0).
      phase = t.position.x == t.last.x && t.position.y == t.last.y ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    Touch touch(it->first, t.position, phase);
    touch.set_deltaPosition(phase == TouchPhase::Began ? Vector2{} : Vector2{t.position.x - t.last.x, t.position.y - t.last.y});
    touch.set_deltaTime(dt);
    InputDriver::AddTouch(touch);
    t.last = t.position;
    if (phase == TouchPhase::Ended) {
      // erase returns the next entry, so the loop must not advance the iterator again in this
      // branch.
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
}

// Passes on changes only. Focus and minimise events can both ask for a pause, and the game should
// get one notice, not two.
void GameWindow::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  EngineHost::SendPause(paused);
}

void GameWindow::UpdateFps() {
  ++fps_frames_;
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - fps_since_).count();
  // The rate is averaged over at least a second, so 90 frames in 1.5 s give 60. Count and start
  // time are then reset together, and the title changes about once a second.
  if (seconds < 1.0) return;
  fps_ = fps_frames_ / seconds;
  fps_frames_ = 0;
  fps_since_ = now;
  const std::string shown = FormatNumber(fps_, "F0");
  module_->set_title((options_.title + " - " + shown + " fps").c_str());
  if (options_.fps_log && options_.log) {
    fps_logged_ = true;
    std::fputs(("window: " + shown + " fps\n").c_str(), options_.log);
    std::fflush(options_.log);
  }
}

}  // namespace engine::window
