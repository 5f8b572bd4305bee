#pragma once
// A serialised remap of a number from one range to another through an easing kind. With
// clamping, inputs at or beyond the ends give the end results. A range pair too small to divide
// by gives the mean of the two results; the linear kind keeps its position within [0, 1], so it
// never leaves the output range.
#include <algorithm>
#include <cmath>

#include "device/easing.h"

namespace riposte {

struct EasedRange {
  // Below this sum of the two spans the remap gives the mean of the results.
  static constexpr double kFlatSpan = 1e-10;

  float inputFrom = 1.0f;
  float inputTo = 1.0f;
  float outputFrom = 1.0f;
  float outputTo = 1.0f;
  int easeKind = static_cast<int>(EaseKind::Linear);
  bool clamp = true;

  float Evaluate(float input) const {
    if (clamp) {
      if (input >= inputTo) return outputTo;
      if (input <= inputFrom) return outputFrom;
    }
    const float spans = std::fabs(outputTo - outputFrom) + std::fabs(inputTo - inputFrom);
    if (static_cast<double>(spans) < kFlatSpan) return (outputFrom + outputTo) * 0.5f;
    const float span = inputTo - inputFrom;
    // An empty input range without clamping has no position inside it: the nearer end.
    if (span == 0.0f) return input < inputFrom ? outputFrom : outputTo;
    float t = (input - inputFrom) / span;
    if (easeKind == static_cast<int>(EaseKind::Linear)) t = std::clamp(t, 0.0f, 1.0f);
    return (outputTo - outputFrom) * Easing::EvaluateUnit(easeKind, t) + outputFrom;
  }
};

using RangeMapping = EasedRange;

}  // namespace riposte
