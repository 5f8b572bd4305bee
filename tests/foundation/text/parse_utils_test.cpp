/*
 * Checks number parsing from loosely written text, cutting of decimals, and conversion from Unix
 * milliseconds to ticks and dates. Parsing comes in two forms that have to agree: the Try
 * functions return false and set the output to zero, the others throw an exception that names the
 * kind of failure.
 */
#include "foundation/text/parse_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/number_format.h"

namespace riposte {
namespace {

TEST(ParseUtilsTest, ReadsAnyNumberStyle) {
  struct Case {
    const char* text;
    double value;
  };
  // Parentheses and a trailing minus both mean a negative number. Commas before the decimal point
  // are dropped wherever they stand, so "3,5" is 35, not 3.5.
  const Case cases[] = {
      {" -1.5e2 ", -150},   {"(4)", -4},         {"4-", -4},     {"3,5", 35},
      {"1,2,3.25", 123.25}, {"1,000.5", 1000.5}, {"1e39", 1e39},
  };
  for (const Case& c : cases) {
    double d = 0;
    EXPECT_TRUE(ParseUtils::TryParseDouble(c.text, d)) << c.text;
    EXPECT_EQ(d, c.value) << c.text;
    EXPECT_EQ(ParseUtils::ParseDecimal(c.text), c.value) << c.text;
  }
  float f = 0;
  EXPECT_TRUE(ParseUtils::TryParseFloat("3,5", f));
  EXPECT_EQ(f, 35.0f);
  EXPECT_EQ(ParseUtils::ParseFloat(" -1.5e2 "), -150.0f);
}

TEST(ParseUtilsTest, RangeAndSpecialValues) {
  double d = 1;
  float f = 1;
  // 1e39 exceeds the largest float, about 3.4e38, but fits a double; 1e309 below exceeds the
  // double range too.
  EXPECT_FALSE(ParseUtils::TryParseFloat("1e39", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(ParseUtils::TryParseFloat("-1e39", f));
  EXPECT_THROW(ParseUtils::ParseFloat("1e39"), engine::OverflowException);
  EXPECT_THROW(ParseUtils::ParseFloat("-1e39"), engine::OverflowException);
  EXPECT_FALSE(ParseUtils::TryParseDouble("1e309", d));
  EXPECT_EQ(d, 0.0);
  EXPECT_THROW(ParseUtils::ParseDecimal("1e309"), engine::OverflowException);
  // Infinity written as a word is accepted, although a number that overflows is refused.
  for (const char* text : {"Infinity", "-Infinity", "NaN"}) {
    EXPECT_TRUE(ParseUtils::TryParseDouble(text, d)) << text;
    EXPECT_TRUE(ParseUtils::TryParseFloat(text, f)) << text;
    // NaN is unequal even to itself, so the results are compared by kind.
    EXPECT_EQ(std::isnan(d), std::isnan(f));
    EXPECT_EQ(std::isinf(d), std::isinf(f));
  }
  EXPECT_EQ(ParseUtils::ParseFloat("-Infinity"), -INFINITY);
}

TEST(ParseUtilsTest, MissingAndBadTexts) {
  double d = 1;
  float f = 1;
  // The output starts at 1 so that the zero written on failure can be seen.
  EXPECT_FALSE(ParseUtils::TryParseDouble(std::nullopt, d));
  EXPECT_EQ(d, 0.0);
  EXPECT_FALSE(ParseUtils::TryParseFloat(std::optional<std::string>(), f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_THROW(ParseUtils::ParseFloat(std::nullopt), engine::ArgumentNullException);
  EXPECT_THROW(ParseUtils::ParseDecimal(std::nullopt), engine::ArgumentNullException);
  EXPECT_THROW(ParseUtils::ParseFloat(""), engine::FormatException);
  EXPECT_THROW(ParseUtils::ParseDecimal("1.2.3"), engine::FormatException);
}

TEST(ParseUtilsTest, TruncateAndFormat) {
  struct Case {
    const char* text;
    int decimals;
    const char* result;
  };
  // The separator survives even with no decimals kept, so "3.14159" becomes "3.". Either '.' or
  // ',' serves as separator, and the decimals are counted in characters, not bytes.
  const Case cases[] = {
      {"3.14159", 2, "3.14"},
      {"3.14159", 0, "3."},
      {"1,5", 0, "1,"},
      {"3.1", 1, "3.1"},
      {"3.1", 5, "3.1"},
      {"42", 0, "42"},
      {"2.\u00E9\u00E9x", 2, "2.\u00E9\u00E9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseUtils::TruncateDecimals(c.text, c.decimals), c.result) << c.text;
  }
  EXPECT_EQ(ParseUtils::FormatFloat(2.5f, 3), "2.5");
  EXPECT_EQ(ParseUtils::FormatFloat(0.1f, 0), "0.");
  EXPECT_EQ(ParseUtils::FormatDouble(1.0 / 3.0, 4), "0.3333");
  // No rounding: the digits are cut.
  EXPECT_EQ(ParseUtils::FormatDouble(2.0 / 3.0, 2), "0.66");
  // The text form has no separator to cut behind, so it stays whole.
  EXPECT_EQ(ParseUtils::FormatDouble(1e-5, 1), "1E-05");
}

TEST(ValueConvertTest, UnixMillisToTicks) {
  // Tick count of the start of 1970. A millisecond holds 10000 ticks, so 1.5 gives 15000 more.
  constexpr int64_t kEpoch = 621355968000000000;
  EXPECT_EQ(ValueConvert::UnixMillisToTicks(0), kEpoch);
  EXPECT_EQ(ValueConvert::UnixMillisToTicks(1.5), kEpoch + 15000);
  EXPECT_EQ(ValueConvert::UnixMillisToTicks(0.00005), kEpoch);  // half a tick: even 0
  EXPECT_EQ(ValueConvert::UnixMillisToTicks(-1.5), kEpoch - 15000);
  // This is the lowest input, tick 0; one millisecond less is refused. At the upper end the first
  // refused value is the start of the year 10000.
  EXPECT_EQ(ValueConvert::UnixMillisToTicks(-62135596800000.0), 0);
  EXPECT_THROW(ValueConvert::UnixMillisToTicks(-62135596800001.0), std::out_of_range);
  EXPECT_THROW(ValueConvert::UnixMillisToTicks(253402300800000.0), std::out_of_range);
  EXPECT_THROW(ValueConvert::UnixMillisToTicks(1e300), std::out_of_range);
  // NaN fails both < and >, so a plain pair of limit checks would let it through.
  EXPECT_THROW(ValueConvert::UnixMillisToTicks(NAN), std::out_of_range);
}

TEST(ValueConvertTest, FromUnixMillisIsADateTimeWithoutKind) {
  const DateTime t = ValueConvert::FromUnixMillis(1.5);
  EXPECT_EQ(t.Ticks(), 621355968000015000);
  EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(t.Year(), 1970);
  EXPECT_THROW(ValueConvert::FromUnixMillis(1e300), std::out_of_range);
}

}  // namespace
}  // namespace riposte
