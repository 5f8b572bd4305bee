/*
 * Turns computed amounts into integers that stay within range, reporting each value it has to
 * replace through the log with the caller's label. The double conversions first round in their own
 * way and then share one range check, while the integer operations detect overflow with compiler
 * builtins.
 */
#include "content/rules/amount_math.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/log.h"

namespace riposte::amounts {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

void Capped(std::string_view what) { Log::Warning("Amount capped: " + std::string(what)); }

// Converts a whole-numbered double; 2^63 itself is out of range.
int64_t FromWhole(double whole, std::string_view what) {
  if (!std::isfinite(whole)) {
    Log::Error("Amount not finite: " + std::string(what));
    return 0;
  }
  // The largest int64_t has no exact double, so the test is against 2^63, which does; casting that
  // value would be undefined. The lower end, -2^63, fits and is let through by the strict
  // comparison below.
  if (whole >= 9223372036854775808.0) {
    Capped(what);
    return kMax;
  }
  if (whole < -9223372036854775808.0) {
    Capped(what);
    return kMin;
  }
  return static_cast<int64_t>(whole);
}

}  // namespace

int64_t Add(int64_t a, int64_t b, std::string_view what) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    Capped(what);
    // A sum can overflow only when both operands have the same sign, so the sign of b alone picks
    // the end.
    return b > 0 ? kMax : kMin;
  }
  return sum;
}

int64_t Multiply(int64_t a, int64_t b, std::string_view what) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    Capped(what);
    return ((a < 0) != (b < 0)) ? kMin : kMax;
  }
  return product;
}

int64_t Truncate(double value, std::string_view what) { return FromWhole(std::trunc(value), what); }

int64_t Ceiling(double value, std::string_view what) { return FromWhole(std::ceil(value), what); }

int64_t RoundHalfEven(double value, std::string_view what) {
  if (!std::isfinite(value)) return FromWhole(value, what);
  double whole = std::floor(value);
  const double rest = value - whole;
  // 2.5 has the even floor 2 and stays 2, while 3.5 goes to 4. For -2.5 the floor is -3, which is
  // odd, so the result is -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return FromWhole(whole, what);
}

int32_t ToInt(int64_t value, std::string_view what) {
  if (value > std::numeric_limits<int32_t>::max()) {
    Capped(what);
    return std::numeric_limits<int32_t>::max();
  }
  if (value < std::numeric_limits<int32_t>::min()) {
    Capped(what);
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

}  // namespace riposte::amounts
