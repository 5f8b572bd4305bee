/*
 * Checks number text in both directions, mostly with tables: a value and the text it must give, or
 * a text, the styles allowed and the value it must read as. Two tests go further and compare two
 * routes to the same answer over tens of thousands of random inputs: default text against the "G"
 * format, and the parser's shortcut against its long way. The generators have fixed seeds, so a
 * run of the same build repeats its inputs. The shortcut test flips a switch that outlives the
 * call, and so has to turn it back on.
 */
#include "platform/engine/number_format.h"
#include "platform/engine/number_parse_switch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Default text keeps at most 15 significant digits, drops trailing zeros and both signs of zero
// give "0". It turns to an exponent from 1E+15 up and below 0.0001. The literal with sixteen nines
// is already 1e16 before formatting, because doubles above 2^53 hold only even whole numbers.
TEST(NumberFormatTest, DoubleDefaultText) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {332.3333333333333, "332.333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E+16"},
      {1e-5, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {0.0001, "0.0001"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e300, "1E+300"},
      {-1.7976931348623157e308, "-1.79769313486232E+308"},
      {4.94065645841247e-324, "4.94065645841247E-324"},
      // An exact half in the 16th digit rounds away from zero, unlike to_chars.
      {1000000000000005.0, "1.00000000000001E+15"},
      {-1000000000000005.0, "-1.00000000000001E+15"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
}

// The default text takes shortcuts for whole numbers and short digit strings; the "G" format
// always rounds from the exact value. Both must agree everywhere.
TEST(NumberFormatTest, DoubleDefaultTextAgreesWithGeneralFormat) {
  // The fixed seed makes a failure repeatable with the same build. Each round of the loop adds
  // four values, each aimed at a different path through the formatter.
  std::mt19937_64 rng(11);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::bit_cast<double>(rng()));                                  // any bits
    // A whole number from -1000000 to 1000000 over a power of ten from 10^0 to 10^11: 1234 over
    // 10^3 gives 1.234. The cast to int64_t comes before the subtraction, which would wrap round
    // in unsigned arithmetic.
    values.push_back(static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) /
                     std::pow(10.0, static_cast<double>(rng() % 12)));               // short decimals
    // The remainder is below 2^53, so the cast and the subtraction are exact. The results run from
    // -1e15 to 1e15 - 1, right up to where the text switches to an exponent.
    values.push_back(static_cast<double>(rng() % 2000000000000000ull) - 1e15);       // whole numbers
    // The shift leaves 53 bits, just what a double holds, and ldexp only moves the binary point.
    // The values therefore have long exact fractions, which no short digit string can stand for.
    values.push_back(std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80)));
  }
  // Edges that random values would hardly hit: both sides of 0.0001 and of 1e15, exact halves in
  // the 16th digit, and the smallest subnormal and normal doubles. 999999999999999.5 is such a
  // half, and its rounding carries through every digit to 1E+15.
  for (double v : {0.5, 0.25, 1e-4, 9.5e-5, 1e14 + 0.5, 999999999999999.5, 1e15 - 1, 1e15 + 1,
                   5e-324, 1e-310, 2.2250738585072014e-308}) {
    values.push_back(v);
    values.push_back(-v);
  }
  for (double v : values) {
    // Random bits also form NaN and infinities; their texts are covered by the table in the test
    // above.
    if (!std::isfinite(v)) continue;
    // The message shows the raw bits, since a printed double could hide the digits that matter.
    ASSERT_EQ(FormatDouble(v), FormatNumber(v, "G")) << std::bit_cast<uint64_t>(v);
  }
  // Starts with text in the string to show that AppendDouble adds to it and doesn't replace it.
  std::string out = "x=";
  AppendDouble(out, -2.5);
  EXPECT_EQ(out, "x=-2.5");
}

// Floats keep seven significant digits: 1234567 stays plain, while 1e7 has eight digits and gets
// an exponent. 16777217 is 2^24 + 1, which a float can't hold; it becomes 16777216 and then rounds
// to 1.677722E+07.
TEST(NumberFormatTest, FloatDefaultText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {2.5f, "2.5"},
      {1.0f / 3.0f, "0.3333333"},
      {1e7f, "1E+07"},
      {1234567.0f, "1234567"},
      {3.4028235e38f, "3.402823E+38"},
      {0.35f, "0.35"},
      {16777217.0f, "1.677722E+07"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

// The letter picks the layout and the number after it the count of digits: decimals for F, N, E, P
// and C, significant digits for G. With no number, F, N and P show two decimals and E six. P
// multiplies by 100, E pads its exponent to three digits and G to two, and C puts negative amounts
// in parentheses.
TEST(NumberFormatTest, StandardFormats) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {0.125, "G2", "0.13"},  // halves away from zero
      {0.125, "F2", "0.13"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {-0.001, "F2", "0.00"},  // rounds to zero: no sign
      {1234.5678, "F", "1234.57"},
      {1234.5678, "N", "1,234.57"},
      {-1234567.891, "N1", "-1,234,567.9"},
      {0.5, "N0", "1"},
      {1234.5678, "E", "1.234568E+003"},
      {1234.5678, "e2", "1.23e+003"},
      {0.0, "E2", "0.00E+000"},
      {0.5, "P", "50.00 %"},
      {-0.1234, "P1", "-12.3 %"},
      {1.5, "C", "\u00A41.50"},
      {-1.5, "C0", "(\u00A42)"},
      {12345.0, "G2", "1.2E+04"},
      {0.1, "G17", "0.10000000000000001"},
      {0.1, "R", "0.1"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {1e15, "R", "1E+15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format << " " << c.text;
  }
  // Only 15 digits are kept; the rest of the integer part is zeros.
  EXPECT_EQ(FormatNumber(1e300, "F0"), "1" + std::string(300, '0'));
  // The f suffix matters in these lines: a float has to be formatted as a float. Widened to double
  // first, 0.1f would show as 0.10000000149011612 under "R".
  EXPECT_EQ(FormatNumber(2.5f, "F3"), "2.500");
  EXPECT_EQ(FormatNumber(0.1f, "R"), "0.1");
  // The literal is 16777216 once stored as a float. "R" writes all eight digits, where the default
  // text stops at seven.
  EXPECT_EQ(FormatNumber(16777217.0f, "R"), "16777216");
  EXPECT_EQ(FormatNumber(1.1f, "G9"), "1.10000002");
}

// Integers take the whole-number formats D and X as well as the decimal ones. D5 pads the digits
// to five without counting the sign. X writes the two's complement bits at the width of the
// argument's type, so -1 gives eight F as an int and sixteen as an int64_t.
TEST(NumberFormatTest, IntegerFormats) {
  EXPECT_EQ(FormatNumber(42, ""), "42");
  EXPECT_EQ(FormatNumber(-42, "D5"), "-00042");
  EXPECT_EQ(FormatNumber(255, "X"), "FF");
  EXPECT_EQ(FormatNumber(255, "x4"), "00ff");
  EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF");
  EXPECT_EQ(FormatNumber(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatNumber(1234567, "N0"), "1,234,567");
  EXPECT_EQ(FormatNumber(5, "F2"), "5.00");
  EXPECT_EQ(FormatNumber(12345, "G2"), "1.2E+04");
  // The magnitude of this value is one more than int64_t can hold, so its digits can't be had by
  // simply negating it.
  EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), "G"), "-9223372036854775808");
  EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), "D"), "18446744073709551615");
  EXPECT_EQ(FormatInt(-7), "-7");
}

// D and X accept integers only, and R is refused for an integer. An unknown letter and a digit
// pattern such as "0.00" are refused too, with the same exception.
TEST(NumberFormatTest, BadFormatsThrow) {
  EXPECT_THROW(FormatNumber(1.5, "D"), FormatException);
  EXPECT_THROW(FormatNumber(1.5, "X"), FormatException);
  EXPECT_THROW(FormatNumber(1.5, "Q"), FormatException);
  EXPECT_THROW(FormatNumber(1.5, "0.00"), FormatException);
  EXPECT_THROW(FormatNumber(7, "R"), FormatException);
}

// Any allows a sign on either side, parentheses for a negative, a currency sign on either side,
// and white space around the number. Commas between digits are skipped wherever they stand, so
// "3,5" is 35 and not three and a half. A number too small for a double, such as 1e-400, reads as
// zero and is no error.
TEST(NumberFormatTest, ParseDoubleAnyStyle) {
  struct Case {
    const char* text;
    double value;
  };
  const Case ok[] = {
      {" -1.5e2 ", -150.0},
      {"(4)", -4.0},
      {"4-", -4.0},
      {"3,5", 35.0},
      {"1,2,3.25", 123.25},
      {"1,000.5", 1000.5},
      {"+7", 7.0},
      {"\u00A45", 5.0},
      {"5\u00A4", 5.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e+3", 1000.0},
      {"1E-2", 0.01},
      {"1e-400", 0.0},
      {"\t12\r\n", 12.0},
      {"0.1", 0.1},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"Infinity", kInf},
      {" -Infinity ", -kInf},
  };
  for (const Case& c : ok) {
    // No row expects -1, so a parser that returned true without writing its result would be
    // caught.
    double v = -1;
    EXPECT_TRUE(TryParseDouble(c.text, NumberStyles::Any, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  double v = 0;
  // The explicit length makes the two NUL characters part of the text; a plain C string would end
  // before them. NULs after the number are accepted.
  EXPECT_TRUE(TryParseDouble(std::string_view("12\0\0", 4), NumberStyles::Any, v));
  EXPECT_EQ(v, 12.0);
  EXPECT_TRUE(TryParseDouble("NaN", NumberStyles::Any, v));
  EXPECT_TRUE(std::isnan(v));
  // "-0.0" keeps its sign but "-0" reads as positive zero. The two zeros compare equal, so only
  // signbit can tell them apart.
  EXPECT_TRUE(TryParseDouble("-0.0", NumberStyles::Any, v));
  EXPECT_TRUE(std::signbit(v));
  EXPECT_TRUE(TryParseDouble("-0", NumberStyles::Any, v));
  EXPECT_FALSE(std::signbit(v));

  // Among the refused: a comma before the first digit, a space after the sign, two signs, a
  // parenthesis without its partner, an exponent without digits, a doubled currency sign, and the
  // lower-case spelling of Infinity. Unlike underflow, overflow at 1e309 is a failure.
  const char* bad[] = {"",      " ",      "abc", ",5",   "1.2.3",        "- 5",
                       "(4",    "4)",     "--4", "(-4)", "1e",           "infinity",
                       "1e309", "-1e309", "12a", "0x10", "\u00A4\u00A45"};
  for (const char* text : bad) {
    // Starts at 1 because a failed parse must set the output to zero, not leave it as it was.
    double w = 1;
    EXPECT_FALSE(TryParseDouble(text, NumberStyles::Any, w)) << text;
    EXPECT_EQ(w, 0.0) << text;
  }
}

// Each style admits only its own extras: Float takes an exponent but no commas, Number takes no
// exponent, and None takes no white space.
TEST(NumberFormatTest, ParseRespectsStyles) {
  double v = 0;
  EXPECT_FALSE(TryParseDouble("3,5", NumberStyles::Float, v));
  EXPECT_FALSE(TryParseDouble(" 1", NumberStyles::None, v));
  EXPECT_FALSE(TryParseDouble("1e3", NumberStyles::Number, v));
  EXPECT_TRUE(TryParseDouble("1e3", NumberStyles::Float, v));
  // The throwing forms tell malformed text from a number out of range, where the Try forms just
  // return false.
  EXPECT_THROW(ParseDouble("x"), FormatException);
  EXPECT_THROW(ParseDouble("1e309"), OverflowException);
  // A style that can't apply to a double is a mistake of the caller, not of the text, so even the
  // Try form throws.
  EXPECT_THROW(TryParseDouble("1", NumberStyles::HexNumber, v), std::invalid_argument);
}

TEST(NumberFormatTest, ParseFloatRange) {
  float f = 0;
  EXPECT_FALSE(TryParseFloat("1e39", NumberStyles::Any, f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(TryParseFloat("-1e39", NumberStyles::Any, f));
  EXPECT_THROW(ParseFloat("1e39"), OverflowException);
  EXPECT_FALSE(TryParseFloat("3.40282367e38", NumberStyles::Any, f));  // 2^128: too far out
  // Just above the largest float: that float.
  EXPECT_TRUE(TryParseFloat("3.40282347e38", NumberStyles::Any, f));
  EXPECT_EQ(f, std::numeric_limits<float>::max());
  EXPECT_TRUE(TryParseFloat("3.4028234673852886e38", NumberStyles::Any, f));
  EXPECT_EQ(f, std::numeric_limits<float>::max());
  // The largest float as other writers print it, and the last texts that still round to it.
  for (const char* text : {"3.4028235E+38", "-3.4028235E+38", "3.4028235677973e38"}) {
    // The largest float is about 3.40282346639e38, so these texts lie above it but nearer to it
    // than to the halfway point, where overflow begins.
    EXPECT_TRUE(TryParseFloat(text, NumberStyles::Any, f)) << text;
    EXPECT_EQ(std::fabs(f), std::numeric_limits<float>::max()) << text;
  }
  // Half a unit above it rounds to infinity: overflow.
  EXPECT_FALSE(TryParseFloat("3.4028235677973366e38", NumberStyles::Any, f));
  // Read as a double, these digits give 2^128 - 2^103, midway between the largest float and 2^128.
  // The tie goes to the even side, which is infinity, for both signs.
  EXPECT_FALSE(TryParseFloat("-3.4028235677973366e38", NumberStyles::Any, f));
  // An infinity that is spelled out is a value of its own and not an overflow.
  EXPECT_TRUE(TryParseFloat("Infinity", NumberStyles::Any, f));
  EXPECT_TRUE(std::isinf(f));
  EXPECT_TRUE(TryParseFloat("0.1", NumberStyles::Any, f));
  EXPECT_EQ(f, 0.1f);
}

TEST(NumberFormatTest, ParseIntegers) {
  struct Case {
    const char* text;
    NumberStyles styles;
    bool ok;
    int32_t value;
  };
  // Number allows a decimal point, but the fraction must be zero: "1.0" is 1 and "1.5" fails. Hex
  // digits give the bits of the int, so FFFFFFFF is -1 and a ninth significant digit is too many.
  // Leading zeros don't count towards the size.
  const Case cases[] = {
      {" 42 ", NumberStyles::Integer, true, 42},
      {"-2147483648", NumberStyles::Integer, true, std::numeric_limits<int32_t>::min()},
      {"2147483647", NumberStyles::Integer, true, std::numeric_limits<int32_t>::max()},
      {"2147483648", NumberStyles::Integer, false, 0},
      {"-2147483649", NumberStyles::Integer, false, 0},
      {"1,000", NumberStyles::Integer, false, 0},
      {"1,000", NumberStyles::Number, true, 1000},
      {"1.0", NumberStyles::Number, true, 1},
      {"1.5", NumberStyles::Number, false, 0},
      {"4-", NumberStyles::Integer, false, 0},
      {"FF", NumberStyles::HexNumber, true, 255},
      {"FFFFFFFF", NumberStyles::HexNumber, true, -1},
      {"1FFFFFFFF", NumberStyles::HexNumber, false, 0},
      {"0000000000012", NumberStyles::Integer, true, 12},
  };
  for (const Case& c : cases) {
    // Starts at 99 so that the rows that fail prove the output is set to 0.
    int32_t v = 99;
    EXPECT_EQ(TryParseInt32(c.text, c.styles, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  EXPECT_THROW(ParseInt32("x"), FormatException);
  EXPECT_THROW(ParseInt32("2147483648"), OverflowException);
  // "1.5" is a well-formed number under this style but no int, so it counts as overflow and not as
  // bad format.
  EXPECT_THROW(ParseInt32("1.5", NumberStyles::Number), OverflowException);
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  uint32_t u = 1;
  // An unsigned type refuses -1 for its value, not for the sign: "-0" is accepted.
  EXPECT_FALSE(TryParseUInt32("-1", NumberStyles::Integer, u));
  EXPECT_TRUE(TryParseUInt32("-0", NumberStyles::Integer, u));
  EXPECT_EQ(u, 0u);
  uint64_t big = 0;
  EXPECT_TRUE(TryParseUInt64("18446744073709551615", NumberStyles::Integer, big));
  EXPECT_EQ(big, std::numeric_limits<uint64_t>::max());
}

TEST(NumberFormatTest, DefaultTextReadsBack) {
  // The 15-digit text of a double reads back to the same 15-digit text.
  const double values[] = {0.1, 1.0 / 3.0, 123.456, 1e-7, 6.02214076e23, -9.87654321e-12};
  // The default text may lose the last bits: 1.0 / 3.0 is written with fifteen threes and reads
  // back as a slightly different double, which still prints the same. "R" must bring back the
  // value itself.
  for (double d : values) {
    double back = 0;
    ASSERT_TRUE(TryParseDouble(FormatDouble(d), NumberStyles::Any, back));
    EXPECT_EQ(FormatDouble(back), FormatDouble(d));
    ASSERT_TRUE(TryParseDouble(FormatNumber(d, "R"), NumberStyles::Any, back));
    EXPECT_EQ(back, d);
  }
}

// Short texts take an exact shortcut; the long way must give the same bits, double and float.
TEST(NumberFormatTest, ShortcutMatchesLongWay) {
  // Many of these sit at limits of exact arithmetic: 1e22 is the largest power of ten that a
  // double holds exactly, and 2^53 and 2^24 end the unbroken runs of whole numbers in double and
  // float. Malformed texts belong here too, as both ways must refuse the same ones.
  std::vector<std::string> texts = {
      "0", "-0", "+0", "0.0", "-0.0", ".5", "5.", "-.5", "000000000000000000001", "0000.000012500",
      "1", "9", "10", "1e22", "1e23", "-1e22", "1e-22", "1e-23", "9e22", "123456789012345e22",
      "123456789012345e23", "1234567890123456", "999999999999999", "9999999999999999",
      "0.000000000000000000000000000000000000000000001", "1.401298464324817e-45", "1.4e-45",
      "7.006492321624085e-46", "1.1754943508222875e-38", "1.17549435e-38", "4.9e-324", "5e-324",
      "2.2250738585072014e-308", "1.7976931348623157e308", "3.4028234663852886e38",
      "3.4028235e38", "3.4028235E+38", "3.40282357e38", "3.4028235677973366e38",
      "3.4028235677973362e38", "16777216", "16777217", "16777217.0000000001", "16777219",
      "33554433", "9007199254740993", "9007199254740992", "9007199254740991",
      "0.1", "0.2", "0.3", "0.7", "1.5", "2.5", "-2.5", "1e15", "1e16", "1e37", "1e38", "1e39",
      "8388608.5", "8388609.5", "0.000001", "1.00000005960464477539", "1.0000000596046448",
      "1.00000017881393432617", "123456.789", " 12.5 ", "1,234.5", "(3.5)", "1.5-",
      "1e", "1e+", "e5", ".", "-", "", "1e400", "1e-400",
      "12345678901234567890123456789012345678901234567890123",
      "0.12345678901234567890123456789012345678901234567890123e5", "1e1000", "1e-1000",
      // Plain decimals around the edge of fifteen digits, signs and points in odd places.
      "+5", "007.50", "-0.000", "123456789012345", "12345678901234.5", "1234567890123.456",
      "0.000000000000001", "0.0000000000000001", "1.2.3", "+", "-5.", "5.-", "--5", "0.1 "};
  texts.emplace_back("12\0\0", 4);
  std::mt19937_64 random(20261220);
  char buf[96];
  for (int i = 0; i < 20000; ++i) {
    // Random digit strings with a point somewhere and an exponent around the shortcut's edges.
    const int digits = 1 + static_cast<int>(random() % 18);
    std::string text = (random() & 1) ? "-" : "";
    // The point may also equal the digit count; the loop then never reaches it and the text has no
    // point.
    const int point = static_cast<int>(random() % (digits + 1));
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    // Half of the texts get an exponent from -50 to 49.
    if (random() & 1) text += "e" + std::to_string(static_cast<int>(random() % 100) - 50);
    texts.push_back(text);
    // Texts other writers print for random floats and doubles (shortest, 9 and 17 digits).
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(f)) {
      std::snprintf(buf, sizeof buf, "%.9g", f);
      texts.emplace_back(buf);
      std::snprintf(buf, sizeof buf, "%g", f);
      texts.emplace_back(buf);
    }
    const double d = std::bit_cast<double>(static_cast<uint64_t>(random()));
    if (std::isfinite(d)) {
      std::snprintf(buf, sizeof buf, "%.17g", d);
      texts.emplace_back(buf);
      std::snprintf(buf, sizeof buf, "%.15g", d);
      texts.emplace_back(buf);
    }
    // Halfway between two neighbouring floats, exactly, as a double prints it.
    const float g = std::bit_cast<float>(static_cast<uint32_t>(random() % 0x7F000000u));
    // Exact in double: a float has 24 significant bits and a double 53, so the sum and the halving
    // lose nothing. Such midpoints expose a parser that rounds to float in the wrong direction.
    const double mid = (static_cast<double>(g) + static_cast<double>(std::nextafter(g, 1e30f))) / 2;
    std::snprintf(buf, sizeof buf, "%.16g", mid);
    texts.emplace_back(buf);
  }
  // Keeps the bits and not the values, so that 0 and -0 count as different.
  struct Result {
    bool ok_double, ok_float;
    uint64_t double_bits;
    uint32_t float_bits;
  };
  auto parse = [](const std::string& text) {
    Result r{};
    double d = 0;
    float f = 0;
    r.ok_double = TryParseDouble(text, NumberStyles::Any, d);
    r.ok_float = TryParseFloat(text, NumberStyles::Any, f);
    r.double_bits = std::bit_cast<uint64_t>(d);
    r.float_bits = std::bit_cast<uint32_t>(f);
    return r;
  };
  for (const std::string& text : texts) {
    const Result fast = parse(text);
    // Off for the second parse only. It is turned on again before the checks, because a failing
    // ASSERT leaves the test at once and later tests would then run without the shortcut.
    detail::SetExactParseShortcut(false);
    const Result slow = parse(text);
    detail::SetExactParseShortcut(true);
    ASSERT_EQ(fast.ok_double, slow.ok_double) << text;
    ASSERT_EQ(fast.ok_float, slow.ok_float) << text;
    ASSERT_EQ(fast.double_bits, slow.double_bits) << text;
    ASSERT_EQ(fast.float_bits, slow.float_bits) << text;
  }
}

}  // namespace
}  // namespace engine
