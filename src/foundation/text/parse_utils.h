#pragma once
// The game's culture-independent reading and writing of floating-point numbers. Every number
// of a data text goes through here: any number style of the runtime, the invariant culture, so
// ',' is a group separator (3,5 reads as 35) and never a decimal comma.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/text/nullable_text.h"

namespace riposte {

class ParseUtils {
 public:
  static constexpr char DecimalSeparators[2] = {'.', ','};

  // Throw engine::ArgumentNullException for a missing text, engine::FormatException for text
  // that is not a number (the empty text included), engine::OverflowException out of range.
  static double ParseDecimal(NullableText text);
  static float ParseFloat(NullableText text);
  // Never throw: false and 0 on any failure.
  static bool TryParseDouble(NullableText text, double& value);
  // Inline, so that the optional text is not built in memory for the call: this one runs for
  // every number of the data.
  static bool TryParseFloat(NullableText text, float& value) {
    if (!text) {
      value = 0;
      return false;
    }
    return TryParseFloatText(*text, value);
  }

  // Never throw: the default for a missing text or one that does not parse. Integers take an
  // optional sign and surrounding white space; floats any number style, invariant.
  static int32_t IntOrDefault(NullableText text, int32_t fallback);
  static int64_t LongOrDefault(NullableText text, int64_t fallback);
  static float FloatOrDefault(NullableText text, float fallback);
  static double DoubleOrDefault(NullableText text, double fallback);

  // The general text of the value, then TruncateDecimals.
  static std::string FormatDouble(double value, int decimals);
  static std::string FormatFloat(float value, int decimals);
  // Cuts the text `decimals` characters after its first '.' or ',' (the separator stays); no
  // rounding. Characters are counted, never bytes.
  static std::string TruncateDecimals(std::string_view text, int decimals);

 private:
  static bool TryParseFloatText(std::string_view text, float& value);
};

class ValueConvert {
 public:
  // 1970-01-01 plus ms milliseconds, in 100 ns ticks since 0001-01-01: ms * 10000 rounded to
  // the nearest tick, halves to even. Throws std::out_of_range beyond +-2^63 ticks or outside
  // the years 1 to 9999.
  static int64_t UnixMillisToTicks(double ms);
  // The date-time (no time-zone kind) of UnixMillisToTicks; the same out-of-range errors.
  static DateTime FromUnixMillis(double ms) { return DateTime(UnixMillisToTicks(ms)); }
};

}  // namespace riposte
