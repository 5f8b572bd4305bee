#pragma once
// A range mapping: the input's linear position in the input range, passed through an easing
// kind and scaled into the output range; with clamping, inputs at or beyond the ends give the
// ends. An empty input range gives the output range's start.
#include "device/easing.h"

namespace riposte {

struct EasedRange {
  float inputFrom = 0.0f;
  float inputTo = 1.0f;
  float outputFrom = 0.0f;
  float outputTo = 1.0f;
  int easeKind = static_cast<int>(EaseKind::Linear);
  bool clamp = true;

  float Evaluate(float input) const {
    const float span = inputTo - inputFrom;
    if (span == 0.0f) return outputFrom;
    float t = (input - inputFrom) / span;
    if (clamp) {
      if (t <= 0.0f) return outputFrom;
      if (t >= 1.0f) return outputTo;
    }
    return Easing::Evaluate(easeKind, outputFrom, outputTo, t);
  }
};

using RangeMapping = EasedRange;

}  // namespace riposte
