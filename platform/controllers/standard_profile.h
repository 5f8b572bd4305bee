#pragma once
// The standard controller layout (the display library's game controllers): which named control
// each of a standard pad's raw buttons and analogs is. A device made with the profile has the
// named controls of a known profile beside its raw ones, and a raw value set on it sets the
// named control it stands for too.
#include <string_view>
#include <vector>

#include "platform/controllers/input_control_type.h"

namespace engine::controllers {

struct ProfileControl {
  InputControlType raw;    // Button0.. or Analog0..
  InputControlType named;  // what it is on a standard pad
};

class StandardProfile {
 public:
  static constexpr std::string_view kMeta = "standard profile";
  // Raw buttons 0 to 14: A, B, X, Y, left and right shoulder, back, start, guide, the two stick
  // presses, d-pad up, down, left, right. Raw analogs 0 to 5: left stick x, y, right stick x,
  // y (y up), left and right trigger.
  static const std::vector<ProfileControl>& Controls();
  // The named control a raw one stands for; None for one the layout has not.
  static InputControlType NamedOf(InputControlType raw);
  // Every control of a device with the profile: the named ones it maps to and the raw ones.
  static std::vector<InputControlType> DeviceControls();
};

}  // namespace engine::controllers
