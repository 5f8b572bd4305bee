#pragma once
// The controller kit's numbering of a device's controls. The game passes these numbers to
// InputDevice::GetControl, so they are fixed:
//   1, 2 left stick X, Y; 3 its press; 4, 5 right stick X, Y; 6 its press;
//   7 to 10 d-pad up, down, left, right; 11 to 14 the face buttons; 15, 16 triggers;
//   17, 18 bumpers; 19 to 24 the menu buttons (19 back, 20 start, 21 select);
//   25 to 27 further command buttons; 28 to 34 further controls;
//   35 to 54 the raw analog inputs and 55 to 74 the raw buttons of a device without a profile.
#include <string_view>

namespace engine::controllers {

enum class InputControlType : int {
  None = 0,
  LeftStickX = 1,
  LeftStickY = 2,
  LeftStickButton = 3,
  RightStickX = 4,
  RightStickY = 5,
  RightStickButton = 6,
  DPadUp = 7,
  DPadDown = 8,
  DPadLeft = 9,
  DPadRight = 10,
  Action1 = 11,
  Action2 = 12,
  Action3 = 13,
  Action4 = 14,
  LeftTrigger = 15,
  RightTrigger = 16,
  LeftBumper = 17,
  RightBumper = 18,
  Back = 19,
  Start = 20,
  Select = 21,
  System = 22,
  Options = 23,
  Pause = 24,
  Share = 25,
  View = 26,
  Menu = 27,
  Action5 = 28,
  Action6 = 29,
  Action7 = 30,
  Action8 = 31,
  TouchPadButton = 32,
  TiltX = 33,
  TiltY = 34,
  Analog0 = 35,
  Analog1 = 36,
  Analog2 = 37,
  Analog3 = 38,
  Analog4 = 39,
  Analog5 = 40,
  Analog6 = 41,
  Analog7 = 42,
  Analog8 = 43,
  Analog9 = 44,
  Analog10 = 45,
  Analog11 = 46,
  Analog12 = 47,
  Analog13 = 48,
  Analog14 = 49,
  Analog15 = 50,
  Analog16 = 51,
  Analog17 = 52,
  Analog18 = 53,
  Analog19 = 54,
  Button0 = 55,
  Button1 = 56,
  Button2 = 57,
  Button3 = 58,
  Button4 = 59,
  Button5 = 60,
  Button6 = 61,
  Button7 = 62,
  Button8 = 63,
  Button9 = 64,
  Button10 = 65,
  Button11 = 66,
  Button12 = 67,
  Button13 = 68,
  Button14 = 69,
  Button15 = 70,
  Button16 = 71,
  Button17 = 72,
  Button18 = 73,
  Button19 = 74,
};

inline constexpr int kInputControlTypeCount = 75;  // every type is below this

constexpr bool IsMenuButton(InputControlType type) {
  return static_cast<int>(type) >= 19 && static_cast<int>(type) <= 24;
}
constexpr InputControlType AnalogControl(int index) {
  return static_cast<InputControlType>(35 + index);
}
constexpr InputControlType ButtonControl(int index) {
  return static_cast<InputControlType>(55 + index);
}

// The enumerator's name; empty for a number outside the list.
std::string_view ToString(InputControlType type);

}  // namespace engine::controllers
