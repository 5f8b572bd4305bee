/*
 * Holds control values in two stages: SetValue writes to a pending array, and Commit moves that
 * array into the controls, whose pressed and changed states callers read. The has_ table decides
 * which types exist, so a type the device lacks reads as 0 or as the null control. The sticks,
 * d-pad and direction are rebuilt from the same pending values in Commit.
 */
#include "platform/controllers/input_device.h"

#include "platform/controllers/standard_profile.h"

#include <algorithm>
#include <cmath>

namespace engine::controllers {

namespace {
bool Valid(InputControlType type) {
  const int n = static_cast<int>(type);
  return n > 0 && n < kInputControlTypeCount;
}
size_t Index(InputControlType type) {
  return static_cast<size_t>(type);
}
// NaN is tested first because std::clamp would hand it back unchanged.
float Clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

InputDevice::InputDevice(std::string name, bool knownProfile, std::string meta)
    : name_(std::move(name)), meta_(std::move(meta)), known_(knownProfile) {
  const int first = knownProfile ? 1 : 35;
  const int last = knownProfile ? 34 : 74;
  // Every slot gets its type, even one the device lacks, so UseStandardProfile can add controls
  // later by setting flags alone.
  for (int n = 0; n < kInputControlTypeCount; ++n) {
    controls_[static_cast<size_t>(n)] = InputControl(static_cast<InputControlType>(n));
    has_[static_cast<size_t>(n)] = n >= first && n <= last;
  }
}

InputDevice::InputDevice(std::string name, const std::vector<InputControlType>& controls,
                         bool knownProfile, std::string meta)
    : name_(std::move(name)), meta_(std::move(meta)), known_(knownProfile) {
  for (int n = 0; n < kInputControlTypeCount; ++n) {
    controls_[static_cast<size_t>(n)] = InputControl(static_cast<InputControlType>(n));
  }
  for (InputControlType type : controls) {
    if (Valid(type)) has_[Index(type)] = true;
  }
}

// With no has_ flag set, SetValue ignores every type and Commit changes no control, so the shared
// instance stays at 0.
InputDevice::InputDevice(NullTag) : name_("None"), known_(false), null_(true) {}

InputDevice::~InputDevice() = default;

const std::shared_ptr<InputDevice>& InputDevice::Null() {
  static const std::shared_ptr<InputDevice> null(new InputDevice(NullTag{}));
  return null;
}

bool InputDevice::HasControl(InputControlType type) const {
  return Valid(type) && has_[Index(type)];
}

const InputControl& InputDevice::GetControl(InputControlType type) const {
  if (!HasControl(type)) return InputControl::Null();
  return controls_[Index(type)];
}

bool InputDevice::AnyButtonWasPressed() const {
  for (size_t n = 1; n < controls_.size(); ++n) {
    if (has_[n] && controls_[n].WasPressed()) return true;
  }
  return false;
}

void InputDevice::Vibrate(float leftMotor, float rightMotor) {
  if (null_) return;
  left_motor_ = Clamp01(leftMotor);
  right_motor_ = Clamp01(rightMotor);
}

void InputDevice::UseStandardProfile() {
  if (null_) return;
  standard_ = true;
  known_ = true;
  for (InputControlType type : StandardProfile::DeviceControls()) {
    if (Valid(type)) has_[Index(type)] = true;
  }
}

void InputDevice::SetValue(InputControlType type, float value) {
  if (!HasControl(type)) return;
  const float v = std::isnan(value) ? 0.0f : value;
  pending_[Index(type)] = v;
  // On a standard pad a raw value lands twice: Button0 at 1 also makes Action1 pending at 1, and
  // both commit together.
  if (!standard_) return;
  const InputControlType named = StandardProfile::NamedOf(type);
  if (named != InputControlType::None) pending_[Index(named)] = v;
}

float InputDevice::PendingValue(InputControlType type) const {
  return HasControl(type) ? pending_[Index(type)] : 0.0f;
}

// Clears only the pending values; the controls keep their current state until the next Commit,
// which then shows the releases.
void InputDevice::ReleaseAll() {
  pending_.fill(0.0f);
}

bool InputDevice::Commit(uint64_t tick) {
  bool used = false;
  bool changed = false;
  for (size_t n = 1; n < controls_.size(); ++n) {
    if (!has_[n]) continue;
    InputControl& c = controls_[n];
    c.Commit(pending_[n]);
    // Going from 0 to 1 is a change and a use, staying at 1 is neither, and 1 back to 0 is a
    // change only.
    if (c.HasChanged()) {
      changed = true;
      used = used || c.Value() != 0.0f;
    }
  }
  // Needs no HasControl test: a type the device lacks is never written and stays 0.
  auto value = [this](InputControlType t) { return pending_[Index(t)]; };
  left_stick_.Commit(value(InputControlType::LeftStickX), value(InputControlType::LeftStickY));
  right_stick_.Commit(value(InputControlType::RightStickX), value(InputControlType::RightStickY));
  dpad_.Commit(value(InputControlType::DPadRight) - value(InputControlType::DPadLeft),
               value(InputControlType::DPadUp) - value(InputControlType::DPadDown));
  // A stick at (0.6, 0.6) gives 0.72 and loses to a d-pad at (1, 0), which gives 1.
  const TwoAxisInputControl& far =
      left_stick_.Value().sqrMagnitude() > dpad_.Value().sqrMagnitude() ? left_stick_ : dpad_;
  direction_.Commit(far.X(), far.Y());
  if (changed) last_change_tick_ = tick;
  return used;
}

}  // namespace engine::controllers
