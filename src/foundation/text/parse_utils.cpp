/*
 * Reads and writes numbers through the engine's number functions and adds the handling of missing
 * or unreadable texts. The Parse methods throw, the Try methods report false, and the OrDefault
 * methods turn a failure into the caller's fallback. Writing makes the full text first and then
 * cuts it; milliseconds become date-time ticks after two range checks.
 */
#include "foundation/text/parse_utils.h"

#include <cmath>
#include <stdexcept>

#include "foundation/date_time.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

constexpr auto kStyles = engine::NumberStyles::Any;

// The result refers into the caller's optional, so it is valid only while that argument lives.
const std::string_view& Require(const NullableText& text) {
  if (!text) throw engine::ArgumentNullException("The number text is missing.");
  return *text;
}

}  // namespace

double ParseUtils::ParseDecimal(NullableText text) {
  return engine::ParseDouble(Require(text), kStyles);
}

float ParseUtils::ParseFloat(NullableText text) {
  return engine::ParseFloat(Require(text), kStyles);
}

bool ParseUtils::TryParseDouble(NullableText text, double& value) {
  if (!text) {
    value = 0;
    return false;
  }
  return engine::TryParseDouble(*text, kStyles, value);
}

bool ParseUtils::TryParseFloatText(std::string_view text, float& value) {
  return engine::TryParseFloat(text, kStyles, value);
}

// The Integer style takes no decimal point, so "12.5" with fallback 7 gives 7.
int32_t ParseUtils::IntOrDefault(NullableText text, int32_t fallback) {
  int32_t value = 0;
  if (!text || !engine::TryParseInt32(*text, engine::NumberStyles::Integer, value)) return fallback;
  return value;
}

int64_t ParseUtils::LongOrDefault(NullableText text, int64_t fallback) {
  int64_t value = 0;
  if (!text || !engine::TryParseInt64(*text, engine::NumberStyles::Integer, value)) return fallback;
  return value;
}

float ParseUtils::FloatOrDefault(NullableText text, float fallback) {
  float value = 0.0f;
  return TryParseFloat(text, value) ? value : fallback;
}

double ParseUtils::DoubleOrDefault(NullableText text, double fallback) {
  double value = 0.0;
  return TryParseDouble(text, value) ? value : fallback;
}

std::string ParseUtils::FormatDouble(double value, int decimals) {
  return TruncateDecimals(engine::FormatDouble(value), decimals);
}

std::string ParseUtils::FormatFloat(float value, int decimals) {
  return TruncateDecimals(engine::FormatFloat(value), decimals);
}

// The tail starts at the separator, hence decimals + 1 characters of it stay: "3.14159" with 2
// gives "3.14". A negative count, or one reaching past the tail, returns the whole text.
std::string ParseUtils::TruncateDecimals(std::string_view text, int decimals) {
  const size_t p = text.find_first_of(std::string_view(DecimalSeparators, 2));
  if (p == std::string_view::npos) return std::string(text);
  const std::string_view tail = text.substr(p);
  const size_t tail_chars = engine::unicode::Length(tail);
  if (decimals < 0 || static_cast<size_t>(decimals) >= tail_chars) return std::string(text);
  return std::string(text.substr(0, p + engine::unicode::ByteOffset(tail, decimals + 1)));
}

int64_t ValueConvert::UnixMillisToTicks(double ms) {
  constexpr int64_t kEpochTicks = DateTime::kUnixEpochTicks;
  constexpr int64_t kMaxTicks = DateTime::kMaxTicks;
  const double scaled = std::nearbyint(ms * 10000.0);  // the default rounding is half to even
  // The negated comparison also catches NaN; casting a value outside int64 would be undefined.
  if (!(std::fabs(scaled) < 9223372036854775808.0)) {
    throw std::out_of_range("Milliseconds out of range for a date-time.");
  }
  const auto ticks = static_cast<int64_t>(scaled);
  // Comparing against shifted limits keeps the sum below from overflowing before it is checked.
  if (ticks > kMaxTicks - kEpochTicks || ticks < -kEpochTicks) {
    throw std::out_of_range("The date-time lies outside the years 1 to 9999.");
  }
  return kEpochTicks + ticks;
}

}  // namespace riposte
