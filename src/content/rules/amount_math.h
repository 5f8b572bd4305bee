#pragma once
// The one set of conversions from computed amounts to stored whole numbers. Money and counts are
// 64-bit; a sum, product or conversion that would leave the range is capped at its end and
// logged, a non-finite value gives 0 and is logged, so a bad formula never wraps a balance.
#include <cstdint>
#include <string_view>

namespace riposte::amounts {

int64_t Add(int64_t a, int64_t b, std::string_view what);
int64_t Multiply(int64_t a, int64_t b, std::string_view what);
// Toward zero.
int64_t Truncate(double value, std::string_view what);
// Up (toward positive infinity).
int64_t Ceiling(double value, std::string_view what);
// To the nearest whole number, halves to the even neighbour.
int64_t RoundHalfEven(double value, std::string_view what);
// The same into an int.
int32_t ToInt(int64_t value, std::string_view what);

}  // namespace riposte::amounts
