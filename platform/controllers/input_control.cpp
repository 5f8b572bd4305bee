/*
 * Keeps the present and previous state of input controls: each Commit shifts the current value and
 * pressed flag into the last ones, and a two-axis control splits x and y into four one-way
 * controls.
 */
#include "platform/controllers/input_control.h"

#include <cmath>

namespace engine::controllers {

namespace {
float threshold = TwoAxisInputControl::kDefaultDirectionThreshold;
}

const InputControl& InputControl::Null() {
  static const InputControl null = [] {
    InputControl c;
    c.null_ = true;
    return c;
  }();
  return null;
}

void InputControl::Commit(float value, float press_threshold) {
  // A NaN would otherwise stay in value_ and be passed on to readers.
  if (std::isnan(value)) value = 0.0f;
  last_value_ = value_;
  last_pressed_ = pressed_;
  value_ = value;
  pressed_ = std::fabs(value) > press_threshold;
}

void InputControl::Reset() {
  value_ = last_value_ = 0.0f;
  pressed_ = last_pressed_ = false;
}

float TwoAxisInputControl::DirectionThreshold() {
  return threshold;
}

void TwoAxisInputControl::SetDirectionThreshold(float t) {
  // At 0 any deflection counts as pressed, but rest does not, since the comparison is strict.
  threshold = std::isnan(t) || t < 0.0f ? 0.0f : t;
}

void TwoAxisInputControl::Commit(float x, float y) {
  if (std::isnan(x)) x = 0.0f;
  if (std::isnan(y)) y = 0.0f;
  last_x_ = x_;
  last_y_ = y_;
  x_ = x;
  y_ = y;
  const float t = threshold;
  // All four are committed each time, so the opposite side gets 0 and releases: x = -0.6 gives
  // left 0.6 and right 0.
  up_.Commit(y > 0.0f ? y : 0.0f, t);
  down_.Commit(y < 0.0f ? -y : 0.0f, t);
  left_.Commit(x < 0.0f ? -x : 0.0f, t);
  right_.Commit(x > 0.0f ? x : 0.0f, t);
  last_pressed_ = pressed_;
  pressed_ = up_.IsPressed() || down_.IsPressed() || left_.IsPressed() || right_.IsPressed();
}

void TwoAxisInputControl::Reset() {
  x_ = y_ = last_x_ = last_y_ = 0.0f;
  pressed_ = last_pressed_ = false;
  up_.Reset();
  down_.Reset();
  left_.Reset();
  right_.Reset();
}

}  // namespace engine::controllers
