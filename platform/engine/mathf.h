#pragma once
// The engine's float math helpers. Transcendental functions go through double and are
// cast back to float, the way the engine's own helpers do, so results match bit for bit.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = 0.0174532924f;
  static constexpr float Rad2Deg = 57.29578f;
  // The smallest positive subnormal float (1.401298E-45f).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f);
  static float Cos(float f);
  static float Tan(float f);
  static float Asin(float f);
  static float Acos(float f);
  static float Atan(float f);
  static float Atan2(float y, float x);
  static float Sqrt(float f);
  static float Pow(float f, float p);
  static float Exp(float power);
  static float Log(float f);
  static float Log(float f, float p);
  static float Log10(float f);

  static float Abs(float f);
  static int Abs(int value);
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // An empty list gives 0, as the engine's params overloads do.
  static float Min(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static float Max(std::initializer_list<float> values);
  static int Max(std::initializer_list<int> values);

  // The minimum is tested first: with min > max the result is min for values below it.
  static constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr float Clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
  }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  static float LerpAngle(float a, float b, float t);
  // Shortest signed difference in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float SmoothStep(float from, float to, float t);
  // The engine's overloads default deltaTime to Time.deltaTime; callers here pass it.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  // 1 for zero (and for +0 and -0 alike).
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Floor(float f);
  static float Ceil(float f);
  // Halves round to the even neighbour.
  static float Round(float f);
  // Integer conversions saturate out of range and give 0 for NaN, as the phones' CPUs do.
  static int FloorToInt(float f);
  static int CeilToInt(float f);
  static int RoundToInt(float f);

  static bool Approximately(float a, float b);

  static int ClosestPowerOfTwo(int value);
  static bool IsPowerOfTwo(int value);
  static int NextPowerOfTwo(int value);
};

namespace detail {
// Fixed-point text of a float the way the engine's runtime prints "F<n>": the value is
// first taken to 7 significant digits, then rounded half away from zero.
std::string FormatFixed(float value, int decimals);
// double to int the way the phones' CPUs convert: saturating, NaN gives 0.
int SaturatingToInt(double d);
}  // namespace detail

}  // namespace engine
