#pragma once
// A controller device: a name, a profile test, its controls by type, the left and right
// sticks and the d-pad as two-axis controls, and vibration.
//
// Tests and the runner make devices and set their control values (SetValue); a value holds
// from the next kit update until it is set again. The two-axis controls follow the single
// controls: left stick from LeftStickX/Y, right stick from RightStickX/Y, the d-pad from
// DPadRight - DPadLeft and DPadUp - DPadDown (Y up), Direction from the larger of the two.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/input_control.h"
#include "platform/controllers/input_control_type.h"

namespace engine::controllers {

class InputDevice {
 public:
  // A device whose profile is known has the named controls (types 1 to 34); one without a
  // known profile has the raw analog inputs and buttons (35 to 74).
  explicit InputDevice(std::string name, bool knownProfile = true, std::string meta = {});
  // A device with just these controls.
  InputDevice(std::string name, const std::vector<InputControlType>& controls, bool knownProfile,
              std::string meta = {});
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;
  virtual ~InputDevice();

  const std::string& Name() const { return name_; }
  // A second, descriptive text (the development dump shows it).
  const std::string& Meta() const { return meta_; }
  bool IsKnown() const { return known_; }
  // The device the manager answers when none is attached: no controls, name "None".
  bool IsNull() const { return null_; }
  bool IsAttached() const { return attached_; }
  // How many times the device was attached.
  int AttachCount() const { return attach_count_; }

  bool HasControl(InputControlType type) const;
  // The control of that type; InputControl::Null() for a type the device lacks.
  const InputControl& GetControl(InputControlType type) const;
  const InputControl& GetControl(int type) const {
    return GetControl(static_cast<InputControlType>(type));
  }
  const TwoAxisInputControl& LeftStick() const { return left_stick_; }
  const TwoAxisInputControl& RightStick() const { return right_stick_; }
  const TwoAxisInputControl& DPad() const { return dpad_; }
  // The d-pad or the left stick, whichever is pushed further (the d-pad on a tie): the four
  // directions of menu navigation.
  const TwoAxisInputControl& Direction() const { return direction_; }
  // Some control went down at the last kit update.
  bool AnyButtonWasPressed() const;
  // The kit update at which a control last changed (0: never).
  uint64_t LastChangeTick() const { return last_change_tick_; }

  // Vibration, each motor 0..1 (values outside are clamped). A null device ignores it.
  void Vibrate(float intensity) { Vibrate(intensity, intensity); }
  void Vibrate(float leftMotor, float rightMotor);
  void StopVibration() { Vibrate(0.0f, 0.0f); }
  float LeftMotor() const { return left_motor_; }
  // A value the game's vibration player hands the device before a vibration; kept as it is.
  void SetVibrationValue(float value) { vibration_value_ = value; }
  float VibrationValue() const { return vibration_value_; }
  float RightMotor() const { return right_motor_; }

  // The device is a standard pad (StandardProfile): it gains the named controls, counts as
  // known, and a raw value set on it sets the named control it stands for too.
  void UseStandardProfile();
  bool HasStandardProfile() const { return standard_; }

  // Driver side: the value from the next kit update on. Types the device lacks are ignored.
  void SetValue(InputControlType type, float value);
  float PendingValue(InputControlType type) const;
  // Every pending value back to 0.
  void ReleaseAll();

  static const std::shared_ptr<InputDevice>& Null();

  // Kit side: the pending values become current; true when something changed to a value
  // other than 0 (the device was used).
  bool Commit(uint64_t tick);
  void SetAttached(bool attached) {
    if (attached && !attached_) ++attach_count_;
    attached_ = attached;
  }

 private:
  struct NullTag {};
  explicit InputDevice(NullTag);

  std::string name_;
  std::string meta_;
  bool known_ = true;
  bool null_ = false;
  bool standard_ = false;
  bool attached_ = false;
  int attach_count_ = 0;
  std::array<bool, kInputControlTypeCount> has_{};
  std::array<float, kInputControlTypeCount> pending_{};
  std::array<InputControl, kInputControlTypeCount> controls_;
  TwoAxisInputControl left_stick_;
  TwoAxisInputControl right_stick_;
  TwoAxisInputControl dpad_;
  TwoAxisInputControl direction_;
  float left_motor_ = 0.0f;
  float vibration_value_ = 0.0f;
  float right_motor_ = 0.0f;
  uint64_t last_change_tick_ = 0;
};

}  // namespace engine::controllers
