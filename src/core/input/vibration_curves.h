#pragma once
// The two vibration curves and the per-frame run that drives a controller through one: the
// device value is stored first, then every rendered frame the intensity follows the curve
// over the preset's duration in unscaled time, and drops to 0 the frame after it ends.
#include <memory>

#include "core/input/gamepad_input.h"
#include "data/vibration_presets.h"
#include "platform/engine/animation_curve.h"
#include "platform/engine/routine.h"

namespace riposte {

class VibrationCurves {
 public:
  // Fade: 1 at 0 to 0.2 at 1. HoldThenDrop: 1 until 0.35, then down to 0 at 1.
  static const engine::AnimationCurve* Find(int curve);

  class Run : public engine::Enumerator {
   public:
    Run(const VibrationParams& params, GamepadDevice device, const engine::AnimationCurve* curve)
        : params_(params), device_(std::move(device)), curve_(curve) {}
    // One rendered frame, `unscaledDelta` seconds after the last; false once it has ended.
    bool Step(float unscaledDelta);
    bool MoveNext() override;
    engine::Yield Current() const override { return engine::Yield(); }
    float Elapsed() const { return elapsed_; }
    float LastValue() const { return last_value_; }

   private:
    VibrationParams params_;
    GamepadDevice device_;
    const engine::AnimationCurve* curve_;
    float elapsed_ = 0.0f;
    float last_value_ = 0.0f;
    bool started_ = false;
    bool ended_ = false;
  };

  // Starts the run of the preset on the host; false (nothing vibrates) for a curve it lacks.
  static bool Play(GamepadInput& host, const GamepadDevice& device, const VibrationParams& params);
  // The gamepad's hooks (CoreHosts::vibration): the level of the presets, this player and the
  // level selector's preset.
  static GamepadInput::VibrationHooks Hooks();
};

// A preset of the configuration as the vibration player takes it.
VibrationParams ToVibrationParams(const VibrationPreset& preset);

}  // namespace riposte
