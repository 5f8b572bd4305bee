#pragma once
// Small numeric tests, line mappings and digit counts shared by the presentation and the
// screens. Stateless; floats are single precision unless the name ends in D.
#include <cstdint>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace riposte {

struct MathUtil {
  // Sum of the absolute component differences below eps.
  static bool ApproximatelyV2(const engine::Vector2& a, const engine::Vector2& b, float eps);
  static bool ApproximatelyV3(const engine::Vector3& a, const engine::Vector3& b, float eps);
  static bool Approximately(float a, float b, float eps);
  static bool ApproximatelyD(double a, double b, double eps);
  static bool AbsLess(float a, float b);
  static bool AbsLessD(double a, double b);
  static bool InOpenRange(float v, float min, float max);
  static bool InRange(float v, float min, float max);
  static float Square(float x) { return x * x; }

  // The easing curve of `type` (the device easing kinds) laid over (x0, y0)..(x1, y1). With
  // clamp, x at or past either end gives that end's y; without, t runs outside 0..1.
  static float EaseMap(bool clamp, int type, float y0, float y1, float x0, float x1, float x);
  // The line through (x0, y0) and (x1, y1) at x, extrapolating; a zero-width range gives the
  // midpoint of the y values.
  static float LinearMap(float y0, float y1, float x0, float x1, float x);
  // As LinearMap, but x at or past an end gives that end's y (tested against x1 first).
  static float LinearMapClamped(float y0, float y1, float x0, float x1, float x);

  static engine::Vector2 Scale2(const engine::Vector2& a, const engine::Vector2& b);
  static engine::Vector3 Scale3(const engine::Vector3& a, const engine::Vector3& b);

  // Decimal digits of |n| (1 for 0..9); INT64_MIN counts its 19 digits.
  static int DigitCount(int64_t n);
  // DigitCount plus one for the minus sign.
  static int DecimalLength(int64_t n);

  // False at p <= 0.00001 and true at p >= 0.99999 without a draw; else one draw of the
  // engine's random range over 0..1 below p.
  static bool Chance(float p);
};

}  // namespace riposte
