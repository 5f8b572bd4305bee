#pragma once
// How the windows that celebrate a win move: one camera shake (magnitude, roughness, fades and
// the two influences) and the tween of the winning cell (grow to a scale, then fade out). The
// game's data sets them at start-up; until then they hold the values below. Main thread.
#include "platform/engine/vector3.h"

namespace riposte {

struct WindowAnimationSettings {
  float shakeMagnitude = 3.0f;
  float shakeRoughness = 6.0f;
  float shakeFadeIn = 0.05f;
  float shakeFadeOut = 0.6f;
  engine::Vector3 shakePosInfluence{0.15f, 0.15f, 0.0f};
  engine::Vector3 shakeRotInfluence{0.0f, 0.0f, 1.0f};
  float cellScale = 1.15f;
  float cellScaleTime = 0.25f;
  float cellFadeTime = 0.35f;

  // The settings every window reads; tests reset them.
  static WindowAnimationSettings& Current();
  static void ResetForTests();
};

}  // namespace riposte
