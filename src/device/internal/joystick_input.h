#pragma once
// Up to four game controllers through the engine's input: buttons by controller and button
// number, the two sticks and the d-pad as vectors, the two triggers. Axes are read by name
// (joystick_axis_names.h); an axis the input settings lack is logged and reads 0. Main thread.
#include <cstdint>

#include "platform/engine/input.h"
#include "platform/engine/vector2.h"

namespace riposte {

// Everything one controller holds, in one read.
struct JoystickState {
  bool button0 = false;
  bool button1 = false;
  bool button2 = false;
  bool button3 = false;
  bool button7 = false;
  bool button6 = false;
  bool pad_left = false;
  bool pad_right = false;
  bool pad_up = false;
  bool pad_down = false;
  bool button8 = false;
  bool button9 = false;
  bool button5 = false;
  bool button4 = false;
  engine::Vector2 stick0;
  engine::Vector2 stick1;
  engine::Vector2 pad;
  float trigger0 = 0.0f;
  float trigger1 = 0.0f;
};

class JoystickInput {
 public:
  static constexpr int kButtons = 10;
  static constexpr int kMaxController = 4;
  static constexpr const char* kSetupHint =
      "Define the controller axes (Joystick N Left X ... Right Trigger) for controllers 0 to 4 "
      "in the input settings";

  // The engine key code of button 0..9 on controller 0 (any) .. 4; 0 (no key) otherwise.
  static int GetKeyCode(int32_t button, int32_t controller);
  static bool GetButtonDown(int32_t button, int32_t controller);
  static bool GetButtonUp(int32_t button, int32_t controller);
  static bool GetButton(int32_t button, int32_t controller);
  // Stick kinds 0, 1 and 2 (the d-pad); y is up.
  static engine::Vector2 GetStick(int32_t kind, int32_t controller, bool raw);
  // Trigger kinds 0 and 1.
  static float GetTrigger(int32_t kind, int32_t controller, bool raw);
  static JoystickState GetState(int32_t controller, bool raw);
};

}  // namespace riposte
