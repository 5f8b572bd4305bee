/*
 * Plays vibration presets as coroutines on the gamepad host. Play looks up the curve and starts a
 * Run, whose Step sets the device's strength each frame until the duration has passed. Hooks hands
 * this player and the presets to the gamepad code.
 */
#include "core/input/vibration_curves.h"

#include <array>

#include "data/vibration_presets.h"
#include "platform/engine/time.h"

namespace riposte {

namespace {

engine::Keyframe Key(float time, float value, float outTangent = 0.0f) {
  return engine::Keyframe(time, value, 0.0f, outTangent);
}

// Built once and kept, so the pointers Find returns stay valid for a running Run.
const std::array<engine::AnimationCurve, 2>& Curves() {
  static const std::array<engine::AnimationCurve, 2> curves = {
      engine::AnimationCurve({Key(0.0f, 1.0f), Key(1.0f, 0.2f)}),
      engine::AnimationCurve({Key(0.0f, 1.0f), Key(0.35f, 1.0f, -2.0f), Key(1.0f, 0.0f)}),
  };
  return curves;
}

}  // namespace

const engine::AnimationCurve* VibrationCurves::Find(int curve) {
  if (curve < 0 || curve >= static_cast<int>(Curves().size())) return nullptr;
  return &Curves()[static_cast<size_t>(curve)];
}

bool VibrationCurves::Run::Step(float unscaledDelta) {
  if (ended_) return false;
  if (!started_) {
    started_ = true;
    // Ends before the device is touched, and keeps the division by duration below from meeting
    // zero.
    if (params_.duration <= 0.0f) {
      ended_ = true;
      return false;
    }
    if (device_) device_->SetVibrationValue(params_.third);
    // The first step ignores its delta and plays the curve's start. With duration 0.5 and steps of
    // 0.2, the curve is read at 0, 0.4 and 0.8; then 0.6 exceeds 0.5 and the run ends.
    elapsed_ = 0.0f;
  } else {
    elapsed_ += unscaledDelta;
  }
  if (elapsed_ > params_.duration) {
    // Needed because a curve may end above zero: the first one stops at 0.2.
    if (device_) device_->Vibrate(0.0f);
    ended_ = true;
    return false;
  }
  last_value_ = curve_ ? curve_->Evaluate(elapsed_ / params_.duration) : 0.0f;
  if (device_) device_->Vibrate(last_value_ * params_.intensity);
  return true;
}

bool VibrationCurves::Run::MoveNext() { return Step(engine::Time::unscaledDeltaTime()); }

bool VibrationCurves::Play(GamepadInput& host, const GamepadDevice& device, const VibrationParams& params) {
  const engine::AnimationCurve* curve = Find(params.curve);
  if (curve == nullptr) return false;
  host.StartCoroutine(engine::Routine::FromEnumerator(std::make_shared<Run>(params, device, curve)));
  return true;
}

GamepadInput::VibrationHooks VibrationCurves::Hooks() {
  GamepadInput::VibrationHooks hooks;
  hooks.level = [] { return VibrationPresets::GetLevel(); };
  hooks.play = [](GamepadInput& host, const GamepadDevice& device, const VibrationParams& params) {
    (void)Play(host, device, params);
  };
  hooks.test_preset = [] { return ToVibrationParams(VibrationPresets::Third()); };
  return hooks;
}

VibrationParams ToVibrationParams(const VibrationPreset& preset) {
  VibrationParams params;
  params.duration = preset.Duration;
  params.intensity = preset.Amplitude;
  params.third = preset.DeviceValue;
  params.curve = static_cast<int>(preset.Curve);
  return params;
}

}  // namespace riposte
