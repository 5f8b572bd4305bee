/*
 * Turns the engine's key and axis input into the game's view of a controller: buttons, sticks and
 * triggers one by one, or a whole JoystickState at once. Button queries go through GetKeyCode,
 * while sticks and triggers form an axis name from joystick_axis_names and read the axis of that
 * name. GetState combines both ways. Nothing is kept between calls.
 */
#include "device/internal/joystick_input.h"

#include <array>
#include <exception>
#include <string>

#include "device/debug_log.h"
#include "device/joystick_axis_names.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

// Button numbers of the game to the controller's own.
constexpr std::array<int, JoystickInput::kButtons> kJoystickButton = {0, 1, 3, 2, 5,
                                                                      4, 9, 8, 6, 7};

std::string AxisName(const char* format, int32_t controller) {
  return engine::Format(format, controller);
}

float ReadAxis(const std::string& name, bool raw) {
  return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}

void LogAxisFailure(const std::exception& e) {
  DebugLog::LogException(e);
  DebugLog::LogWarning(JoystickInput::kSetupHint);
}

}  // namespace

// Numbers out of range give 0 before the table is indexed. In range the button is translated: game
// button 2 is the controller's button 3, game button 6 its button 9.
int JoystickInput::GetKeyCode(int32_t button, int32_t controller) {
  if (button < 0 || button >= kButtons || controller < 0 || controller > kMaxController) return 0;
  return static_cast<int>(engine::JoystickKeyCode(controller, kJoystickButton[button]));
}

bool JoystickInput::GetButtonDown(int32_t button, int32_t controller) {
  return engine::Input::GetKeyDown(GetKeyCode(button, controller));
}

bool JoystickInput::GetButtonUp(int32_t button, int32_t controller) {
  return engine::Input::GetKeyUp(GetKeyCode(button, controller));
}

bool JoystickInput::GetButton(int32_t button, int32_t controller) {
  return engine::Input::GetKey(GetKeyCode(button, controller));
}

engine::Vector2 JoystickInput::GetStick(int32_t kind, int32_t controller, bool raw) {
  namespace names = joystick_axis_names;
  std::string x_name, y_name;
  if (kind >= 0 && kind < static_cast<int32_t>(names::kStickX.size())) {
    x_name = AxisName(names::kStickX[kind], controller);
    y_name = AxisName(names::kStickY[kind], controller);
  }
  engine::Vector2 v = engine::Vector2::zero();
  // x is stored before y is read, so when only the y axis fails the caller gets the real x with y
  // 0, and no exception.
  try {
    v.x = ReadAxis(x_name, raw);
    // The engine's vertical axis is down; the game's is up.
    v.y = -ReadAxis(y_name, raw);
  } catch (const std::exception& e) {
    LogAxisFailure(e);
  }
  return v;
}

float JoystickInput::GetTrigger(int32_t kind, int32_t controller, bool raw) {
  namespace names = joystick_axis_names;
  std::string name;
  if (kind >= 0 && kind < static_cast<int32_t>(names::kTrigger.size()))
    name = AxisName(names::kTrigger[kind], controller);
  try {
    return ReadAxis(name, raw);
  } catch (const std::exception& e) {
    LogAxisFailure(e);
    return 0.0f;
  }
}

JoystickState JoystickInput::GetState(int32_t controller, bool raw) {
  const bool known = controller >= 0 && controller <= kMaxController;
  // Takes the controller's own button numbers, not the game's, so kJoystickButton plays no part
  // here. A controller out of range holds no button.
  auto held = [&](int joystick_button) {
    return known && engine::Input::GetKey(engine::JoystickKeyCode(controller, joystick_button));
  };
  JoystickState s;
  s.button0 = held(0);
  s.button1 = held(1);
  s.button2 = held(2);
  s.button3 = held(3);
  s.button7 = held(7);
  s.button6 = held(6);
  s.button8 = held(8);
  s.button9 = held(9);
  s.button5 = held(5);
  s.button4 = held(4);
  s.stick0 = GetStick(0, controller, raw);
  s.stick1 = GetStick(1, controller, raw);
  s.pad = GetStick(2, controller, raw);
  // The flags derive from s.pad, so it has to be read first. GetStick has already turned y
  // upwards, hence up is y > 0.
  s.pad_left = s.pad.x < 0.0f;
  s.pad_right = s.pad.x > 0.0f;
  s.pad_up = s.pad.y > 0.0f;
  s.pad_down = s.pad.y < 0.0f;
  s.trigger0 = GetTrigger(0, controller, raw);
  s.trigger1 = GetTrigger(1, controller, raw);
  return s;
}

}  // namespace riposte
