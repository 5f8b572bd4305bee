/*
 * Maps raw inputs to named controls through one fixed table, which both the lookup and the
 * device's control list read. A new table row therefore reaches InputDevice's SetValue and
 * UseStandardProfile together.
 */
#include "platform/controllers/standard_profile.h"

namespace engine::controllers {

const std::vector<ProfileControl>& StandardProfile::Controls() {
  using T = InputControlType;
  static const std::vector<ProfileControl> controls = {
      {T::Button0, T::Action1},          {T::Button1, T::Action2},
      {T::Button2, T::Action3},          {T::Button3, T::Action4},
      {T::Button4, T::LeftBumper},       {T::Button5, T::RightBumper},
      {T::Button6, T::Back},             {T::Button7, T::Start},
      {T::Button8, T::System},           {T::Button9, T::LeftStickButton},
      {T::Button10, T::RightStickButton}, {T::Button11, T::DPadUp},
      {T::Button12, T::DPadDown},        {T::Button13, T::DPadLeft},
      {T::Button14, T::DPadRight},       {T::Analog0, T::LeftStickX},
      {T::Analog1, T::LeftStickY},       {T::Analog2, T::RightStickX},
      {T::Analog3, T::RightStickY},      {T::Analog4, T::LeftTrigger},
      {T::Analog5, T::RightTrigger},
  };
  return controls;
}

// Searches the raw side only, so a named type such as Action1 gives None, as do Button15 to
// Button19 and Analog6 to Analog19.
InputControlType StandardProfile::NamedOf(InputControlType raw) {
  for (const ProfileControl& c : Controls()) {
    if (c.raw == raw) return c.named;
  }
  return InputControlType::None;
}

std::vector<InputControlType> StandardProfile::DeviceControls() {
  std::vector<InputControlType> types;
  // Relies on the analogs and buttons being numbered without a gap: 35 to 74 gives 40 raw types,
  // and the table adds 21 named ones.
  for (int n = static_cast<int>(InputControlType::Analog0); n <= static_cast<int>(InputControlType::Button19); ++n) {
    types.push_back(static_cast<InputControlType>(n));
  }
  for (const ProfileControl& c : Controls()) types.push_back(c.named);
  return types;
}

}  // namespace engine::controllers
