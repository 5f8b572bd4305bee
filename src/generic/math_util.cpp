/*
 * Compares floats within a tolerance, maps x from one range onto another and counts decimal
 * digits. The tolerance tests are strict, so a difference equal to eps fails, as does a NaN
 * operand. The mappings test for a near-zero width before they divide, and LinearMapClamped leaves
 * to LinearMap only an x that passed its end tests.
 */
#include "generic/math_util.h"

#include <cmath>
#include <utility>

#include "device/easing.h"
#include "platform/engine/random.h"

namespace riposte {

namespace {
constexpr float kZeroWidth = 1e-10f;
}

// With eps 0.1, differences of 0.06 on both axes sum to 0.12 and fail, though each axis alone
// would pass.
bool MathUtil::ApproximatelyV2(const engine::Vector2& a, const engine::Vector2& b, float eps) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < eps;
}

bool MathUtil::ApproximatelyV3(const engine::Vector3& a, const engine::Vector3& b, float eps) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < eps;
}

bool MathUtil::Approximately(float a, float b, float eps) { return std::fabs(a - b) < eps; }
bool MathUtil::ApproximatelyD(double a, double b, double eps) { return std::fabs(a - b) < eps; }
bool MathUtil::AbsLess(float a, float b) { return std::fabs(a) < b; }
bool MathUtil::AbsLessD(double a, double b) { return std::fabs(a) < b; }
bool MathUtil::InOpenRange(float v, float min, float max) { return min < v && v < max; }
bool MathUtil::InRange(float v, float min, float max) { return min <= v && v <= max; }

float MathUtil::EaseMap(bool clamp, int type, float y0, float y1, float x0, float x1, float x) {
  if (clamp) {
    // The upper end is tested first, so when x0, x1 and x are all equal the result is y1.
    if (x1 <= x) return y1;
    if (x0 >= x) return y0;
  }
  if (std::fabs(y1 - y0) + std::fabs(x1 - x0) < kZeroWidth) return (y0 + y1) * 0.5f;
  const float t = (x - x0) / (x1 - x0);
  const float e = Easing::EvaluateUnit(type, t);
  return y0 + (y1 - y0) * e;
}

float MathUtil::LinearMap(float y0, float y1, float x0, float x1, float x) {
  if (std::fabs(x1 - x0) < kZeroWidth) return (y0 + y1) * 0.5f;
  // Both pairs swap together, so the line stays the same: (4, 0)..(2, 10) becomes (2, 10)..(4, 0),
  // and x = 3 gives 5 either way.
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  return y0 + (x - x0) * ((y1 - y0) / (x1 - x0));
}

float MathUtil::LinearMapClamped(float y0, float y1, float x0, float x1, float x) {
  if (std::fabs(x1 - x0) < kZeroWidth) return (y0 + y1) * 0.5f;
  if (x1 <= x) return y1;
  if (x0 >= x) return y0;
  return LinearMap(y0, y1, x0, x1, x);
}

engine::Vector2 MathUtil::Scale2(const engine::Vector2& a, const engine::Vector2& b) {
  return engine::Vector2(a.x * b.x, a.y * b.y);
}

engine::Vector3 MathUtil::Scale3(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

int MathUtil::DigitCount(int64_t n) {
  // Work on the negative side so INT64_MIN needs no absolute value.
  if (n > 0) n = -n;
  int digits = 1;
  // -120 becomes -12, then -1: two divisions, so 3 digits.
  while (n <= -10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// DigitCount negates only its own copy, so the sign is still there to test: -120 gives 3 + 1 = 4.
int MathUtil::DecimalLength(int64_t n) { return DigitCount(n) + (n < 0 ? 1 : 0); }

bool MathUtil::Chance(float p) {
  if (p <= 0.00001f) return false;
  if (p >= 0.99999f) return true;
  return engine::Random::Range(0.0f, 1.0f) < p;
}

}  // namespace riposte
