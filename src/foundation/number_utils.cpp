/*
 * Cuts and rounds floats by scaling them up, dropping the fraction and scaling back. The decimal
 * helpers build on each other: floor corrects a truncation, ceil mirrors floor, and the magnitude
 * variant applies ceil to the absolute value. The cut passes through an int conversion, so the
 * scaled value has to fit an int.
 */
#include "foundation/internal/number_utils.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

float PowerOfTen(int n) {
  return static_cast<float>(engine::detail::SaturatingToInt(std::pow(10.0, n)));
}

}  // namespace

float NumberUtils::Trunc(float x) {
  return static_cast<float>(engine::detail::SaturatingToInt(x));
}

float NumberUtils::TruncateToDecimals(int n, float x) {
  const float p = PowerOfTen(n);
  return Trunc(p * x) / p;
}

float NumberUtils::FloorToDecimals(int n, float x) {
  const float p = PowerOfTen(n);
  const float t = Trunc(p * x) / p;
  // Truncation moves negative values up: for n = 1, -1.25 becomes -1.2, so one unit of 0.1 is
  // taken off to give -1.3.
  if (x < 0.0f && t > x) return t - static_cast<float>(std::pow(10.0, -n));
  return t;
}

float NumberUtils::CeilToDecimals(int n, float x) {
  return -FloorToDecimals(n, -x);
}

// Rounds away from zero: for n = 1, -1.25 gives -1.3.
float NumberUtils::CeilMagnitudeToDecimals(int n, float x) {
  return CeilToDecimals(n, std::fabs(x)) * (x > 0.0f ? 1.0f : -1.0f);
}

// Keeps whole multiples of 1/steps: 4 steps turn 1.9 into 7.6, then 7, then 1.75.
float NumberUtils::TruncateToStep(int32_t steps, float x) {
  const float s = static_cast<float>(steps);
  return Trunc(x * s) / s;
}

std::string NumberUtils::FormatRounded(int n, float x) {
  if (n < 0 || n > 15) throw std::out_of_range("FormatRounded: decimals must lie in 0..15");
  double v = x;
  // Scale, round half to even, scale back; beyond 1e16 a double has no fraction left.
  if (std::fabs(v) < 1e16) {
    const double power = std::pow(10.0, n);
    v = std::nearbyint(v * power) / power;
  }
  return engine::FormatDouble(v);
}

float NumberUtils::LogBase(float a, float b) {
  // The negated comparisons also catch NaN; base 1 would divide by a logarithm of zero.
  if (!(a > 0.0f) || !(b > 0.0f) || b == 1.0f) return 0.0f;
  return static_cast<float>(std::log(static_cast<double>(a)) / std::log(static_cast<double>(b)));
}

float NumberUtils::RadToDeg(float x) {
  return static_cast<float>(static_cast<double>(x) * 57.29577951308232);
}

float NumberUtils::DegToRad(float x) {
  return static_cast<float>(static_cast<double>(x) * 0.017453292519943295);
}

int64_t NumberUtils::Clamp(int64_t value, int64_t min, int64_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace riposte
