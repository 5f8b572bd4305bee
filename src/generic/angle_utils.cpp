#include "generic/angle_utils.h"

#include <cmath>

namespace riposte {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float AngleUtils::AngleBetween(float x1, float y1, float x2, float y2) { return AngleOf(x2 - x1, y2 - y1); }

float AngleUtils::AngleOf(float x, float y) {
  const float angle = std::atan2(y, x) * kDegreesPerRadian;
  float result = std::fmod(angle, 360.0f);
  if (angle < 0.0f) result += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself, which is 0 again.
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace riposte
