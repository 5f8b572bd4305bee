#pragma once
// One control of a controller device, and the two-axis controls (sticks, d-pad).
//
// A control's state changes only at kit updates (InputManager::Update, before Update in the
// frame): the value the driver set becomes current, and the edges compare with the previous
// kit update. A control is pressed while the magnitude of its value is above its threshold
// (0 for plain controls: any value but 0).
#include <string_view>

#include "platform/controllers/input_control_type.h"
#include "platform/engine/vector2.h"

namespace engine::controllers {

class InputControl {
 public:
  explicit InputControl(InputControlType type = InputControlType::None) : type_(type) {}

  InputControlType Type() const { return type_; }
  std::string_view Name() const { return ToString(type_); }
  float Value() const { return value_; }
  float LastValue() const { return last_value_; }
  bool IsPressed() const { return pressed_; }
  // Pressed now and not at the previous kit update.
  bool WasPressed() const { return pressed_ && !last_pressed_; }
  // Not pressed now and pressed at the previous kit update.
  bool WasReleased() const { return !pressed_ && last_pressed_; }
  bool HasChanged() const { return value_ != last_value_; }
  // The control a device answers for a type it lacks: value 0, never pressed.
  bool IsNull() const { return null_; }
  static const InputControl& Null();

  // Kit side: the value of this update; pressed when |value| > threshold.
  void Commit(float value, float threshold = 0.0f);
  void Reset();

 private:
  InputControlType type_;
  float value_ = 0.0f;
  float last_value_ = 0.0f;
  bool pressed_ = false;
  bool last_pressed_ = false;
  bool null_ = false;
};

// X and Y of a stick or the d-pad, with four direction controls. Up's value is the positive
// part of Y, Down's the negative part (as a positive number), Left and Right alike for X; a
// direction is pressed when its value exceeds the kit-wide direction threshold.
class TwoAxisInputControl {
 public:
  static constexpr float kDefaultDirectionThreshold = 0.5f;
  static float DirectionThreshold();
  static void SetDirectionThreshold(float threshold);

  float X() const { return x_; }
  float Y() const { return y_; }
  Vector2 Value() const { return {x_, y_}; }
  Vector2 LastValue() const { return {last_x_, last_y_}; }
  const InputControl& Up() const { return up_; }
  const InputControl& Down() const { return down_; }
  const InputControl& Left() const { return left_; }
  const InputControl& Right() const { return right_; }
  // Some direction is pressed.
  bool IsPressed() const { return pressed_; }
  bool WasPressed() const { return pressed_ && !last_pressed_; }
  bool WasReleased() const { return !pressed_ && last_pressed_; }
  bool HasChanged() const { return x_ != last_x_ || y_ != last_y_; }

  // Kit side.
  void Commit(float x, float y);
  void Reset();

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
  float last_x_ = 0.0f;
  float last_y_ = 0.0f;
  bool pressed_ = false;
  bool last_pressed_ = false;
  InputControl up_{InputControlType::None};
  InputControl down_{InputControlType::None};
  InputControl left_{InputControlType::None};
  InputControl right_{InputControlType::None};
};

}  // namespace engine::controllers
