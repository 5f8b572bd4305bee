#pragma once
// The runtime's invariant-culture number formatting and parsing.
//
// Every number the game writes to or reads from text goes through here (or through the
// game's ParseUtils on top of it), never through the C library's locale-dependent printf or
// strtod. The rules are those of the runtime the game was written for:
// - ToString() of a double is the general format with 15 significant digits, of a float with
//   7; scientific from exponent 15 (7 for a float) or below -4: 1E+15, 1E-05.
// - Digits are rounded from the exact binary value, halves away from zero; the standard
//   formats then round those digits again, halves away from zero.
// - Parsing accepts what the NumberStyles flags allow: white space around, a leading or trailing
//   sign, parentheses, a decimal point, ',' group separators in the integer digits, an exponent,
//   the generic currency sign, and the texts "NaN", "Infinity", "-Infinity".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A text that is not a number, or a malformed format text.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number outside the range of the requested type.
class OverflowException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A missing (null) argument where the runtime refuses one.
class ArgumentNullException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

enum class NumberStyles : uint32_t {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowParentheses = 16,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  AllowCurrencySymbol = 256,
  AllowHexSpecifier = 512,
  Integer = 7,
  HexNumber = 515,
  Number = 111,
  Float = 167,
  Currency = 383,
  Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

// The invariant culture's symbols.
inline constexpr std::string_view kNaNSymbol = "NaN";
inline constexpr std::string_view kPositiveInfinitySymbol = "Infinity";
inline constexpr std::string_view kNegativeInfinitySymbol = "-Infinity";
inline constexpr std::string_view kCurrencySymbol = "\u00A4";

// value.ToString(): general format, 15 significant digits ("0" for negative zero).
std::string FormatDouble(double value);
// The same text appended to out.
void AppendDouble(std::string& out, double value);
// value.ToString() of a float: general format, 7 significant digits.
std::string FormatFloat(float value);

// Standard format strings: a letter and up to two digits of precision. G/g, F/f, N/n, E/e,
// P/p, C/c, R/r for every type; D/d and X/x only for integers. An empty format is "G".
// Custom patterns such as "0.00" are not supported and throw FormatException.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(int32_t value, std::string_view format);
std::string FormatNumber(uint32_t value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(uint64_t value, std::string_view format);
// Plain decimal digits with a leading '-' when negative.
std::string FormatInt(int64_t value);

// Parsing. The Try forms never throw (except for an invalid combination of styles) and give 0
// on failure; the others throw FormatException (not a number) or OverflowException (out of the
// type's range). NUL characters after the number are ignored, as the runtime does.
bool TryParseDouble(std::string_view text, NumberStyles styles, double& value);
// The runtime's float parse: read as a double and rounded to float; a finite value that
// rounds to infinity is refused (overflow), anything just above the largest float gives it.
bool TryParseFloat(std::string_view text, NumberStyles styles, float& value);
bool TryParseInt32(std::string_view text, NumberStyles styles, int32_t& value);
bool TryParseInt64(std::string_view text, NumberStyles styles, int64_t& value);
bool TryParseUInt32(std::string_view text, NumberStyles styles, uint32_t& value);
bool TryParseUInt64(std::string_view text, NumberStyles styles, uint64_t& value);

double ParseDouble(std::string_view text,
                   NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
float ParseFloat(std::string_view text,
                 NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
int32_t ParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer);
int64_t ParseInt64(std::string_view text, NumberStyles styles = NumberStyles::Integer);

}  // namespace engine
