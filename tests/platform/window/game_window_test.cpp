#include "platform/window/game_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controllers/input_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using window::GameWindow;
using window::WindowOptions;

class FocusProbe : public MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
  std::vector<std::string> notices;
};

// The window on SDL's offscreen driver; SDL events pushed by the test come back through the
// window's pump as a device's would.
class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  void TearDown() override {
    window_.reset();
    UiTest::TearDown();
  }

  GameWindow& Open(int w, int h, bool touch = false) {
    WindowOptions options;
    options.width = w;
    options.height = h;
    options.touch = touch;
    options.paced = false;
    std::string error;
    window_ = GameWindow::Open(options, error);
    EXPECT_TRUE(window_) << error;
    return *window_;
  }

  // The events pushed since the last call are pumped at the end of one frame and are the
  // input of the next, as in a run.
  void Deliver() {
    Frame();
    Frame();
  }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    Push(e);
  }
  static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  static void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }

  std::unique_ptr<GameWindow> window_;
};

TEST_F(WindowTest, OpensAtItsSizeAndTheScreenFollowsResizesAndRequests) {
  GameWindow& w = Open(320, 180);
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 180);
  // The game asks for a size: the window takes it, and the screen stays with the window.
  Screen::SetResolution(400, 200, false);
  Frame();
  int ww = 0, wh = 0;
  w.module().window_size(&ww, &wh);
  EXPECT_EQ(ww, 400);
  EXPECT_EQ(wh, 200);
  Deliver();
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 200);
  // The person drags the window bigger.
  w.module().set_size(500, 250, 0);
  Deliver();
  EXPECT_EQ(Screen::width(), 500);
  EXPECT_EQ(Screen::height(), 250);
}

// A frame narrower than the window is shown with bars left and right; the pointer maps
// through them to screen pixels from the bottom left, at pixel centres.
TEST_F(WindowTest, MouseMapsThroughTheLetterbox) {
  Open(400, 200);
  EngineSettings::Current().screen_width = 100;  // the frame: 100 x 400, drawn at half size
  EngineSettings::Current().screen_height = 400;
  Frame();
  EXPECT_EQ(window_->frameRect().x, 175);
  EXPECT_EQ(window_->frameRect().w, 50);
  EXPECT_EQ(window_->frameRect().h, 200);
  struct Case {
    int wx, wy;
    float sx, sy;
  } cases[] = {
      {175, 0, 1.0f, 399.0f},    // the frame's top-left window pixel: two screen pixels a side
      {224, 199, 99.0f, 1.0f},   // its bottom-right one
      {199, 99, 49.0f, 201.0f},
      {10, 100, -329.0f, 199.0f},  // on a bar: outside the screen
  };
  for (const Case& c : cases) {
    Mouse(SDL_MOUSEMOTION, c.wx, c.wy);
    Deliver();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, c.sx) << c.wx << "," << c.wy;
    EXPECT_FLOAT_EQ(Input::mousePosition().y, c.sy) << c.wx << "," << c.wy;
  }
}

TEST_F(WindowTest, MouseButtonsAndWheelAreEdgedOncePerFrame) {
  Open(200, 100);
  struct Step {
    std::vector<std::pair<Uint32, Uint8>> events;
    int button;
    bool held, down, up;
  } steps[] = {
      {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}}, 0, true, true, false},
      {{}, 0, true, false, false},
      {{{SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT}}, 0, false, false, true},
      {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT}}, 1, false, true, true},
      {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE}}, 2, true, true, false},
  };
  int n = 0;
  for (const Step& s : steps) {
    for (const auto& [type, button] : s.events) Mouse(type, 20, 30, button);
    Deliver();
    EXPECT_EQ(Input::GetMouseButton(s.button), s.held) << "step " << n;
    EXPECT_EQ(Input::GetMouseButtonDown(s.button), s.down) << "step " << n;
    EXPECT_EQ(Input::GetMouseButtonUp(s.button), s.up) << "step " << n;
    ++n;
  }
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  Deliver();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.0f);
  Deliver();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(WindowTest, KeysGiveOnePressPerHoldAndRepeatsTypeNothingNew) {
  Open(200, 100);
  struct Step {
    std::vector<std::tuple<SDL_Keycode, bool, bool>> events;  // key, down, repeat
    KeyCode key;
    bool held, down, up;
  } steps[] = {
      {{{SDLK_a, true, false}}, KeyCode::A, true, true, false},
      {{{SDLK_a, true, true}, {SDLK_a, true, true}}, KeyCode::A, true, false, false},
      {{{SDLK_a, false, false}}, KeyCode::A, false, false, true},
      {{{SDLK_LEFT, true, false}, {SDLK_LEFT, false, false}}, KeyCode::LeftArrow, false, true, true},
      {{{SDLK_LSHIFT, true, false}}, KeyCode::LeftShift, true, true, false},
      {{{SDLK_KP_ENTER, true, false}}, KeyCode::KeypadEnter, true, true, false},
      {{{SDLK_F5, true, false}}, KeyCode::F5, true, true, false},
  };
  int n = 0;
  for (const Step& s : steps) {
    for (const auto& [key, down, repeat] : s.events) Key(key, down, repeat);
    Deliver();
    EXPECT_EQ(Input::GetKey(s.key), s.held) << "step " << n;
    EXPECT_EQ(Input::GetKeyDown(s.key), s.down) << "step " << n;
    EXPECT_EQ(Input::GetKeyUp(s.key), s.up) << "step " << n;
    ++n;
  }
  // A key the engine has no code for is ignored.
  Key(SDLK_AC_BACK, true);
  Deliver();
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(WindowTest, TextEntryReachesTheInputString) {
  Open(200, 100);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9!");
  Push(text);
  Deliver();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
  // Backspace edits the field, its repeats too.
  Key(SDLK_BACKSPACE, true);
  Key(SDLK_BACKSPACE, true, true);
  Deliver();
  EXPECT_EQ(Input::inputString(), "\b\b");
  Deliver();
  EXPECT_EQ(Input::inputString(), "");
}

// With touch on, the left button is touch 0 through its phases, and no mouse button.
TEST_F(WindowTest, LeftButtonIsTouchZeroWithTouch) {
  Open(200, 100, true);
  struct Step {
    std::vector<std::tuple<Uint32, int, int>> events;
    int touches;
    TouchPhase phase;
    float x, y, dx;
  } steps[] = {
      {{{SDL_MOUSEBUTTONDOWN, 10, 20}}, 1, TouchPhase::Began, 10.5f, 79.5f, 0.0f},
      {{}, 1, TouchPhase::Stationary, 10.5f, 79.5f, 0.0f},
      {{{SDL_MOUSEMOTION, 14, 20}}, 1, TouchPhase::Moved, 14.5f, 79.5f, 4.0f},
      {{{SDL_MOUSEBUTTONUP, 14, 20}}, 1, TouchPhase::Ended, 14.5f, 79.5f, 0.0f},
      {{}, 0, TouchPhase::Ended, 0, 0, 0},
      // A press and release before one frame: began in one, ended in the next.
      {{{SDL_MOUSEBUTTONDOWN, 50, 50}, {SDL_MOUSEBUTTONUP, 50, 50}}, 1, TouchPhase::Began, 50.5f, 49.5f, 0.0f},
      {{}, 1, TouchPhase::Ended, 50.5f, 49.5f, 0.0f},
  };
  int n = 0;
  for (const Step& s : steps) {
    for (const auto& [type, x, y] : s.events) Mouse(type, x, y);
    // Without events one frame is the touch's next phase.
    if (s.events.empty()) {
      Frame();
    } else {
      Deliver();
    }
    ASSERT_EQ(Input::touchCount(), s.touches) << "step " << n;
    EXPECT_FALSE(Input::GetMouseButton(0)) << "step " << n;
    if (s.touches == 1) {
      const Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.fingerId(), 0);
      EXPECT_EQ(t.phase(), s.phase) << "step " << n;
      EXPECT_FLOAT_EQ(t.position().x, s.x) << "step " << n;
      EXPECT_FLOAT_EQ(t.position().y, s.y) << "step " << n;
      EXPECT_FLOAT_EQ(t.deltaPosition().x, s.dx) << "step " << n;
    }
    ++n;
  }
}

TEST_F(WindowTest, ControllerArrivesAsJoystickAndKitDevice) {
  Open(200, 100);
  // The offscreen window never has the focus; SDL keeps controllers quiet for such a window.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  controllers::InputManager::SetUp();
  // A virtual controller of the standard layout that records what its motors are asked.
  static Uint16 motors[2];
  motors[0] = motors[1] = 0;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 6;
  desc.nbuttons = 15;
  desc.Rumble = [](void*, Uint16 low, Uint16 high) {
    motors[0] = low;
    motors[1] = high;
    return 0;
  };
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  Deliver();
  const std::vector<std::string> names = Input::GetJoystickNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_FALSE(names[0].empty());
  ASSERT_EQ(controllers::InputManager::Devices().size(), 1u);
  const auto device = controllers::InputManager::Devices()[0];
  EXPECT_EQ(device->Name(), names[0]);

  // Button A (engine button 0), the left stick right and up, the right trigger.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_PumpEvents();
  Deliver();
  EXPECT_TRUE(Input::GetKeyDown(JoystickKeyCode(1, 0)));
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  using controllers::InputControlType;
  EXPECT_TRUE(device->GetControl(InputControlType::Button0).WasPressed());
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::Analog0).Value(), 1.0f);
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::Analog1).Value(), 1.0f);
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::Analog5).Value(), 1.0f);
  // A standard pad: the same controls by their names, as the game's controller paths read them.
  EXPECT_TRUE(device->IsKnown());
  EXPECT_TRUE(device->GetControl(InputControlType::Action1).WasPressed());
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::LeftStickX).Value(), 1.0f);
  EXPECT_TRUE(device->LeftStick().Up().IsPressed());
  EXPECT_TRUE(device->LeftStick().Right().IsPressed());
  EXPECT_FALSE(device->LeftStick().Left().IsPressed());
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::RightTrigger).Value(), 1.0f);
  EXPECT_FLOAT_EQ(device->GetControl(InputControlType::LeftTrigger).Value(), 0.0f);

  // The game shakes the kit's device: the controller's motors follow at the next kit update.
  device->Vibrate(1.0f, 0.5f);
  Frame();
  EXPECT_EQ(motors[0], 65535);
  EXPECT_EQ(motors[1], 32767);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_PumpEvents();
  Deliver();
  EXPECT_TRUE(Input::GetKeyUp(JoystickKeyCode(1, 0)));
  EXPECT_TRUE(device->GetControl(InputControlType::Button0).WasReleased());
  EXPECT_TRUE(device->GetControl(InputControlType::Action1).WasReleased());

  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Deliver();
  EXPECT_TRUE(Input::GetJoystickNames().empty() || Input::GetJoystickNames()[0].empty());
  EXPECT_TRUE(controllers::InputManager::Devices().empty());
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(WindowTest, CloseQuitsAndFocusRaisesTheNotices) {
  Open(200, 100);
  auto probe = GameObject::CreateWith<Transform>("probe")->AddComponent<FocusProbe>();
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window_->PumpEvents();
  EXPECT_EQ(probe->notices, (std::vector<std::string>{"blur", "pause", "focus", "resume", "pause"}));
  EXPECT_TRUE(window_->minimized());
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  window_->PumpEvents();
  EXPECT_EQ(probe->notices.back(), "resume");
  EXPECT_FALSE(Application::quitRequested());
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  Deliver();
  EXPECT_TRUE(Application::quitRequested());
}

// What the window shows at 1:1 is the software renderer's frame, pixel for pixel.
TEST_F(WindowTest, PresentedPixelsAreTheRenderedFrame) {
  Open(160, 90);
  EXPECT_EQ(Screen::width(), 160);
  auto red = MakeRect("red", canvasRect(), {0, 0}, {0.5f, 1.0f}, {0, 0});
  red->gameObject()->AddComponent<Image>()->set_color(Color(1.0f, 0.2f, 0.1f, 1.0f));
  auto blue = MakeRect("blue", canvasRect(), {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0});
  blue->gameObject()->AddComponent<Image>()->set_color(Color(0.1f, 0.3f, 1.0f, 0.6f));
  Frame();
  window_->CaptureNextPresent();
  Frame();
  const render::RgbaImage& shown = window_->lastCapture();
  const render::RgbaImage drawn = ScreenCapture::RenderFrame();
  ASSERT_EQ(shown.width, drawn.width);
  ASSERT_EQ(shown.height, drawn.height);
  EXPECT_TRUE(shown.pixels == drawn.pixels);
  // Not a picture of nothing: both halves differ.
  EXPECT_NE(shown.at(10, 45)[0], shown.at(150, 45)[0]);
}

TEST(WindowOpen, AMissingModuleIsAReasonNotACrash) {
  WindowOptions options;
  options.module_path = "/nonexistent/libriposte_window_sdl.so";
  std::string error;
  EXPECT_EQ(GameWindow::Open(options, error), nullptr);
  EXPECT_NE(error.find("nonexistent"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
