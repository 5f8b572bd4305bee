/*
 * Float math for the game: the standard functions, interpolation, angles in degrees, integer
 * rounding and number formatting. The standard-library calls mostly compute in double and narrow
 * the result to float. The angle helpers rest on Repeat, which wraps a difference into one turn
 * before the shorter way round is chosen. The ToInt functions round first and then go through
 * SaturatingToInt, so large values stop at the int limits.
 */
#include "platform/engine/mathf.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace engine {

float Mathf::Sin(float f) {
  return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f) {
  return static_cast<float>(std::cos(static_cast<double>(f)));
}
float Mathf::Tan(float f) {
  return static_cast<float>(std::tan(static_cast<double>(f)));
}
float Mathf::Asin(float f) {
  return static_cast<float>(std::asin(static_cast<double>(f)));
}
float Mathf::Acos(float f) {
  return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Atan(float f) {
  return static_cast<float>(std::atan(static_cast<double>(f)));
}
float Mathf::Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) {
  return static_cast<float>(std::sqrt(static_cast<double>(f)));
}
float Mathf::Pow(float f, float p) {
  return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float power) {
  return static_cast<float>(std::exp(static_cast<double>(power)));
}
float Mathf::Log(float f) {
  return static_cast<float>(std::log(static_cast<double>(f)));
}
float Mathf::Log(float f, float p) {
  // Divides before narrowing, so the result is rounded to float just once.
  return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Log10(float f) {
  return static_cast<float>(std::log10(static_cast<double>(f)));
}

float Mathf::Abs(float f) {
  return std::fabs(f);
}
// INT_MIN wraps to itself here; the engine's runtime would throw an overflow error.
int Mathf::Abs(int value) {
  return value < 0 ? -value : value;
}

float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) {
    // Comparisons with NaN are false: a NaN in first place stays the result, a later one is
    // skipped.
    if (v < m) m = v;
  }
  return m;
}
int Mathf::Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) {
    if (v < m) m = v;
  }
  return m;
}
float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) {
    if (v > m) m = v;
  }
  return m;
}
int Mathf::Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) {
    if (v > m) m = v;
  }
  return m;
}

float Mathf::InverseLerp(float a, float b, float value) {
  // Also works for a falling range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
  if (a != b) return Clamp01((value - a) / (b - a));
  return 0.0f;
}

float Mathf::Repeat(float t, float length) {
  // Floor, unlike truncation, wraps negatives upward: -30 with length 360 gives -30 + 360 = 330.
  // The clamp catches rounding that lands just outside the range.
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With t = 5 and length 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1.
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) {
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  // The result is not wrapped: halfway from 350 to 10 is 360.
  return a + d * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Answers the target itself when it is within reach, so repeated steps settle there instead of
  // swinging around it.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Unwraps the target so that MoveTowards goes the short way: 350 toward 10 aims at 370, and a
  // step of 5 gives 355.
  target = current + delta;
  return MoveTowards(current, target, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// currentVelocity is read and written, so the caller keeps one variable per smoothed value and
// passes it again on the next call.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Critically damped spring, approximated by a cheap exponential.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x with a polynomial.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; the working target is then moved to match, while
  // original_to keeps the real one for the overshoot test.
  change = Clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    currentVelocity = (output - original_to) / deltaTime;
  }
  return output;
}

float Mathf::Floor(float f) {
  return static_cast<float>(std::floor(static_cast<double>(f)));
}
float Mathf::Ceil(float f) {
  return static_cast<float>(std::ceil(static_cast<double>(f)));
}
float Mathf::Round(float f) {
  // In the default rounding mode ties go to the even number: 2.5 gives 2, 3.5 gives 4.
  return static_cast<float>(std::nearbyint(static_cast<double>(f)));
}

int Mathf::FloorToInt(float f) {
  return detail::SaturatingToInt(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
  return detail::SaturatingToInt(std::ceil(static_cast<double>(f)));
}
int Mathf::RoundToInt(float f) {
  return detail::SaturatingToInt(std::nearbyint(static_cast<double>(f)));
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude; the Epsilon term takes over near zero, where
  // the relative part vanishes.
  return Abs(b - a) < Max(1E-06f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
  // Subtracting 1 first keeps exact powers: 8 becomes 7, fills to 7 and returns 8, while 5 becomes
  // 4, fills to 7 and gives 8.
  uint32_t v = static_cast<uint32_t>(value) - 1u;
  v |= v >> 16;
  v |= v >> 8;
  v |= v >> 4;
  v |= v >> 2;
  v |= v >> 1;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  int next = NextPowerOfTwo(value);
  int prev = next >> 1;
  // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8.
  if (value - prev < next - value) return prev;
  return next;
}

bool Mathf::IsPowerOfTwo(int value) {
  // Clears the lowest set bit: 8 & 7 is 0, 6 & 5 is 4. Zero answers true as well.
  return (value & (value - 1)) == 0;
}

namespace detail {

int SaturatingToInt(double d) {
  // Tested first because NaN fails both range checks, and casting it to int is undefined.
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return INT_MAX;
  if (d <= -2147483648.0) return INT_MIN;
  return static_cast<int>(d);
}

// Rounds half away from zero on the seven printed digits, not on the binary value: 1.005f is
// stored slightly below 1.005, yet two decimals give "1.01".
std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  // Seven significant digits: "d.dddddde+XX".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  const char* p = buf;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  int exponent = std::atoi(p + 1);
  // The integer value * 10^decimals has this many digits taken from `digits`.
  int kept = exponent + 1 + decimals;
  std::string n;
  if (kept <= 0) {
    // With kept at 0 the first digit decides: 0.6 without decimals gives "1", 0.4 gives "0".
    n = (kept == 0 && digits[0] >= '5') ? "1" : "0";
  } else if (kept >= static_cast<int>(digits.size())) {
    // Places beyond the seven digits are filled with zeros.
    n = digits + std::string(kept - digits.size(), '0');
  } else {
    n = digits.substr(0, kept);
    if (digits[kept] >= '5') {
      int i = static_cast<int>(n.size()) - 1;
      while (i >= 0 && n[i] == '9') n[i--] = '0';
      if (i < 0) {
        // The carry ran through every digit: 9.96 with one decimal goes from "99" to "00" to
        // "100", printed as "10.0".
        n.insert(n.begin(), '1');
      } else {
        ++n[i];
      }
    }
  }
  // Drops the sign of a value rounded to nothing: -0.001 with two decimals gives "0.00".
  bool zero = n.find_first_not_of('0') == std::string::npos;
  // Leaves at least one digit before the point: 0.05 with two decimals goes from "5" to "005",
  // then "0.05".
  if (static_cast<int>(n.size()) < decimals + 1) n.insert(0, decimals + 1 - n.size(), '0');
  std::string out;
  if (negative && !zero) out.push_back('-');
  out.append(n, 0, n.size() - decimals);
  if (decimals > 0) {
    out.push_back('.');
    out.append(n, n.size() - decimals, std::string::npos);
  }
  return out;
}

}  // namespace detail
}  // namespace engine
