/*
 * Computes shifts only, so the caller has to move the bodies.
 */
#include "fight/controller/body_separation.h"

#include <algorithm>

namespace riposte {

SeparationShift SeparateBodies(const SeparationSpan& left, const SeparationSpan& right, float width) {
  const float overlap = width - (right.x - left.x);
  // Written negated so that a NaN overlap also gives no shift.
  if (!(overlap > 0.0f)) return {};
  const float leftLow = std::min(left.low, left.x);
  const float rightHigh = std::max(right.high, right.x);
  const float half = overlap * 0.5f;
  float l = left.x - half;
  float r = right.x + half;
  // With width 40, x 10 and 30, low 5: l 0 becomes 5, r 40 becomes 45.
  if (l < leftLow) {
    r += leftLow - l;
    l = leftLow;
  }
  if (r > rightHigh) {
    l -= r - rightHigh;
    r = rightHigh;
    l = std::max(l, leftLow);
  }
  return {l - left.x, r - right.x};
}

}  // namespace riposte
