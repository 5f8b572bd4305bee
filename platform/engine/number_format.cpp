/*
 * Converts numbers to and from text through a common decimal digit buffer, which keeps rounding
 * and layout apart from the binary conversion. Formatting fills the buffer from a double or an
 * integer's magnitude, rounds it to the digits asked for and lays it out by format letter. Parsing
 * scans the text into the same buffer, then makes a double or a bounded integer of it, with a
 * status that the Parse functions turn into exceptions and the TryParse functions into false and
 * zero. Quick paths bypass the buffer for plain decimals and whole numbers. The one piece of
 * mutable shared state is the switch for the parsing shortcuts.
 */
#include "platform/engine/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/number_parse_switch.h"
#include "platform/engine/unicode.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digit buffer: value = 0.d1 d2 ... dn * 10^scale. Digits are ASCII; no leading zeros.

constexpr int kMaxDigits = 50;  // the runtime keeps at most 50 digits of a parsed text

// 12.5 is held as the digits 125 with count 3 and scale 2, and zero as count 0. Chars past count
// may be left over from earlier steps, so readers must stop at count. A hex text keeps its letters
// as written.
struct Number {
  char digits[kMaxDigits + 1] = {};
  int count = 0;
  int scale = 0;
  bool negative = false;
};

// Rounds to `pos` digits, halves up, and drops trailing zeros. A result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
  // pos may be zero or negative when the number is smaller than the last kept place. At zero it
  // can still round up: 0.006 to two decimals has scale -2, so pos is 0, and the 6 makes a single
  // digit 1 with scale -1, which is 0.01. With 0.0006 pos is -1, i never equals it and the result
  // is zero.
  int i = 0;
  while (i < pos && i < n.count) ++i;
  if (i == pos && i < n.count && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    // Nines at the end are dropped and the digit before them takes the carry: 1996 to three digits
    // becomes 2 with the same scale. When all kept digits are nines, the value becomes a 1 one
    // place higher, so 9.996 gives 10.
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  n.count = i;
}

// 5^0 to 5^27, the last power of five that fits 64 bits; an index must be checked against 27
// first.
constexpr uint64_t kPow5[] = {1ull,
                              5ull,
                              25ull,
                              125ull,
                              625ull,
                              3125ull,
                              15625ull,
                              78125ull,
                              390625ull,
                              1953125ull,
                              9765625ull,
                              48828125ull,
                              244140625ull,
                              1220703125ull,
                              6103515625ull,
                              30517578125ull,
                              152587890625ull,
                              762939453125ull,
                              3814697265625ull,
                              19073486328125ull,
                              95367431640625ull,
                              476837158203125ull,
                              2384185791015625ull,
                              11920928955078125ull,
                              59604644775390625ull,
                              298023223876953125ull,
                              1490116119384765625ull,
                              7450580596923828125ull};

// True when the positive finite double a equals d * 10^e exactly.
bool IsExactly(double a, uint64_t d, int e) {
  int k;
  const double frac = std::frexp(a, &k);  // a = frac * 2^k, frac in [0.5, 1)
  // Scaling by 2^53 turns the fraction into a whole number without loss. Taking out its factors of
  // two leaves a = m * 2^k with m odd, a unique form that can be compared part by part.
  uint64_t m = static_cast<uint64_t>(std::ldexp(frac, 53));
  k -= 53;
  const int tz = std::countr_zero(m);
  m >>= tz;
  k += tz;
  using u128 = unsigned __int128;
  if (e >= 0) {
    // a = m 2^k must equal (d 5^e) 2^e.
    if (e > 27) return false;
    // Both sides are split into an odd part and a power of two. Powers of five are odd, so the two
    // are equal only if m is dodd * 5^e and k is s + e. d must not be zero.
    const int s = std::countr_zero(d);
    const uint64_t dodd = d >> s;
    return static_cast<u128>(dodd) * kPow5[e] == m && k == s + e;
  }
  // d = m 5^j 2^(k+j)
  const int j = -e;
  // m and 5^j are odd, so with a negative t no whole d can match. Testing the product against d
  // before the shift keeps the shift from overflowing. For a = 2.5, d = 25 and e = -1, m is 5 and
  // k is -1, so t is 0 and 5 * 5 gives 25.
  const int t = k + j;
  if (j > 27 || t < 0 || t > 63) return false;
  const u128 prod = static_cast<u128>(m) * kPow5[j];
  if (prod > d) return false;
  return (prod << t) == d;
}

// Reads "d.ddde+xx" as written by to_chars into digits and a decimal exponent.
int ReadScientific(const char* first, const char* last, char* digits, int* exponent) {
  int count = 0;
  const char* p = first;
  for (; p < last && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int e = 0;
  // from_chars takes a minus but refuses a plus, so the plus that to_chars writes is stepped over.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, e);
  *exponent = e;
  return count;
}

// The runtime's conversion of a double to `precision` significant digits: rounded from the exact
// binary value, halves away from zero. to_chars rounds exact halves to even, so those are
// detected and rounded up here.
void DoubleToNumber(double value, int precision, Number& n) {
  n.negative = std::signbit(value);
  const double a = std::fabs(value);
  n.count = 0;
  n.scale = 0;
  if (a == 0) return;
  char buf[64];
  // The precision of to_chars counts the digits after the point, hence one less.
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision - 1);
  int e;
  n.count = ReadScientific(buf, r.ptr, n.digits, &e);
  n.scale = e + 1;

  // One more digit is asked for to find a half. A last digit of 5 may itself come from rounding,
  // so the number made of all these digits is compared with the binary value exactly; it has at
  // most 18 digits and fits 64 bits.
  char more[64];
  r = std::to_chars(more, more + sizeof more, a, std::chars_format::scientific, precision);
  char md[32];
  int me;
  const int mc = ReadScientific(more, r.ptr, md, &me);
  if (md[mc - 1] != '5') return;
  uint64_t d = 0;
  for (int i = 0; i < mc; ++i) d = d * 10 + static_cast<uint64_t>(md[i] - '0');
  // Without their point the digits count in units of 10^(me - precision). 1234566.5 at seven
  // digits gives 12345665 with me = 6, so d * 10^-1 is compared. It is exact, and the result is
  // 1234567 where half to even gave 1234566.
  if (!IsExactly(a, d, me - precision)) return;
  // An exact half: the first `precision` digits rounded up.
  int i = precision;
  while (i > 0 && md[i - 1] == '9') --i;
  // All kept digits are nines: 99.5 at two digits has me = 1 and becomes 1 with scale 3, which is
  // 100.
  if (i == 0) {
    n.digits[0] = '1';
    n.count = 1;
    n.scale = me + 2;
    return;
  }
  // Starts again from the longer text's digits, because the first conversion may already have
  // rounded this half up and the digit would be raised twice.
  std::memcpy(n.digits, md, static_cast<size_t>(i));
  ++n.digits[i - 1];
  n.count = i;
  n.scale = me + 1;
}

void MagnitudeToNumber(uint64_t magnitude, bool negative, Number& n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  const int len = static_cast<int>(r.ptr - buf);
  n.negative = negative;
  if (magnitude == 0) {
    n.count = 0;
    n.scale = 0;
    return;
  }
  std::memcpy(n.digits, buf, static_cast<size_t>(len));
  n.count = len;
  // A whole number has all its digits before the point, so 1200 has scale 4; its trailing zeros
  // stay until RoundNumber drops them.
  n.scale = len;
}

// ---------------------------------------------------------------------------------------------
// Formatting of a digit buffer.

struct FormatSpec {
  char letter = 'G';  // 0 for a custom pattern
  int digits = -1;    // -1 when no precision was given
};

// An empty format means G. A letter may be followed by a number or by nothing; any other text
// gives letter 0, which NumberToString refuses as a custom pattern.
FormatSpec ParseFormatSpec(std::string_view format) {
  if (format.empty()) return {};
  const char ch = format[0];
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    size_t i = 1;
    int n = -1;
    if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      n = format[i++] - '0';
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = n * 10 + format[i++] - '0';
        // A second significant digit ends the number, so F12 is a precision of 12, while F123
        // leaves a digit over and counts as custom.
        if (n >= 10) break;
      }
    }
    if (i == format.size()) return {ch, n};
  }
  return {0, -1};
}

char DigitAt(const Number& n, int i) {
  return i < n.count ? n.digits[i] : '0';
}

void AppendExponent(std::string& out, int value, char exp_char, int min_digits) {
  out.push_back(exp_char);
  if (value < 0) {
    out.push_back('-');
    value = -value;
  } else {
    out.push_back('+');
  }
  char buf[12];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  // Pads but does not cut: an exponent of 5 becomes 05 for G and 005 for E, and 123 stays whole in
  // both.
  for (int pad = min_digits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out.push_back('0');
  out.append(buf, r.ptr);
}

void AppendGeneral(std::string& out, const Number& n, int max_digits, char exp_char) {
  // The point is written in place for scales from -3 to max_digits: 0.0001 has scale -3 and stays
  // so, 0.00001 has scale -4 and becomes 1E-05. Trailing zeros must already be gone, since all
  // digits left in the buffer are written.
  int pos = n.scale;
  bool scientific = false;
  if (pos > max_digits || pos < -3) {
    pos = 1;
    scientific = true;
  }
  int d = 0;
  if (pos > 0) {
    do {
      out.push_back(d < n.count ? n.digits[d++] : '0');
    } while (--pos > 0);
  } else {
    out.push_back('0');
  }
  if (d < n.count || pos < 0) {
    out.push_back('.');
    for (; pos < 0; ++pos) out.push_back('0');
    while (d < n.count) out.push_back(n.digits[d++]);
  }
  if (scientific) AppendExponent(out, n.scale - 1, exp_char, 2);
}

void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  int pos = n.scale;
  int d = 0;
  if (pos > 0) {
    for (int i = 0; i < pos; ++i) {
      // A comma goes before a digit when the number of digits still to write is a multiple of
      // three: 1234567 gets one at i = 1, with six left, and one at i = 4.
      if (grouped && i > 0 && (pos - i) % 3 == 0) out.push_back(',');
      out.push_back(DigitAt(n, d++));
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    if (pos < 0) {
      // Zeros before the first digit use up decimals: 0.001 has scale -2, so with three decimals
      // two zeros are written and one place is left for the 1.
      const int zeros = std::min(-pos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push_back(DigitAt(n, d++));
  }
}

void AppendScientific(std::string& out, const Number& n, int digits, char exp_char) {
  out.push_back(DigitAt(n, 0));
  if (digits != 1) out.push_back('.');
  for (int i = 1; i < digits; ++i) out.push_back(DigitAt(n, i));
  // Zero has scale 0, which would give an exponent of -1, so its exponent is set to 0.
  AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, exp_char, 3);
}

// Formats a digit buffer for the letters every numeric type shares. `precision` is the
// number of digits the buffer was made with (the default of G).
std::string NumberToString(Number& n, FormatSpec format_spec, int precision) {
  std::string out;
  // The cases that print round before they look at the sign, because rounding clears the sign of a
  // zero result: -0.001 as F2 is 0.00, not -0.00. The buffer is changed in place, so a caller must
  // refill it before formatting again.
  int digits = format_spec.digits;
  switch (format_spec.letter) {
    case 'G':
    case 'g': {
      if (digits < 1) digits = precision;
      RoundNumber(n, digits);
      if (n.negative) out.push_back('-');
      AppendGeneral(out, n, digits, format_spec.letter == 'G' ? 'E' : 'e');
      return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (digits < 0) digits = 2;
      // The digits to keep are those before the point plus the decimals: 1234.567 as F1 has scale
      // 4, keeps five digits and gives 1234.6.
      RoundNumber(n, n.scale + digits);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, digits, format_spec.letter == 'N' || format_spec.letter == 'n');
      return out;
    }
    case 'E':
    case 'e': {
      if (digits < 0) digits = 6;
      ++digits;
      RoundNumber(n, digits);
      if (n.negative) out.push_back('-');
      AppendScientific(out, n, digits, format_spec.letter);
      return out;
    }
    case 'P':
    case 'p': {
      if (digits < 0) digits = 2;
      // Moving the point by two multiplies by 100. This comes before rounding, so the decimals are
      // those of the percentage: 0.12345 as P2 is 12.35 %.
      if (n.count > 0) n.scale += 2;
      RoundNumber(n, n.scale + digits);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, digits, true);
      out.append(" %");
      return out;
    }
    case 'C':
    case 'c': {
      if (digits < 0) digits = 2;
      RoundNumber(n, n.scale + digits);
      // A negative amount is put in parentheses instead of getting a minus.
      if (n.negative) out.push_back('(');
      out.append(kCurrencySymbol);
      AppendFixed(out, n, digits, true);
      if (n.negative) out.push_back(')');
      return out;
    }
    case 0:
      throw FormatException("Custom numeric format texts are not supported.");
    default:
      throw FormatException("Format specifier was invalid.");
  }
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return std::string(kNaNSymbol);
  return std::string(value > 0 ? kPositiveInfinitySymbol : kNegativeInfinitySymbol);
}

std::string FormatBinary(double value, std::string_view format, bool is_float) {
  // The format is not looked at here, so even one that a finite value would be refused for gives
  // the symbol.
  if (!std::isfinite(value)) return NonFinite(value);
  const FormatSpec format_spec = ParseFormatSpec(format);
  const int base_precision = is_float ? 7 : 15;
  // Nine significant digits tell any two floats apart and seventeen any two doubles; the base
  // precisions are shorter and may not read back.
  const int wide_precision = is_float ? 9 : 17;
  Number n;
  if (format_spec.letter == 'R' || format_spec.letter == 'r') {
    // Shortest of the two: the default digits when they read back, else the wide digits.
    DoubleToNumber(value, base_precision, n);
    Number probe = n;
    const std::string text = NumberToString(probe, {'G', -1}, base_precision);
    // The text is read as a double and, for a float, narrowed before the comparison. One third as
    // a double gives 0.333333333333333, which reads back as another value, so R prints
    // 0.33333333333333331.
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    const bool same =
        is_float ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    if (same) return text;
    DoubleToNumber(value, wide_precision, n);
    return NumberToString(n, {'G', -1}, wide_precision);
  }
  int precision = base_precision;
  // E prints one digit more than its precision, so for a float E6 still fits the seven base digits
  // and E7 needs the wide ones.
  if ((format_spec.letter == 'E' || format_spec.letter == 'e') &&
      format_spec.digits > base_precision - 1) {
    precision = wide_precision;
  }
  if ((format_spec.letter == 'G' || format_spec.letter == 'g') &&
      format_spec.digits > base_precision) {
    precision = wide_precision;
  }
  if (format_spec.letter == 'D' || format_spec.letter == 'd' || format_spec.letter == 'X' ||
      format_spec.letter == 'x') {
    throw FormatException("Format specifier was invalid.");
  }
  // F, N, P and C stay at the base digits, and decimals beyond them are zeros: one third as F20
  // has fifteen threes and five zeros.
  DoubleToNumber(value, precision, n);
  return NumberToString(n, format_spec, precision);
}

// The decimal letters work from magnitude and negative, X from bits, which holds the value in
// two's complement.
std::string FormatIntegral(uint64_t magnitude, bool negative, uint64_t bits, int width_bits,
                           int precision, std::string_view format) {
  const FormatSpec format_spec = ParseFormatSpec(format);
  const char letter = format_spec.letter;
  // G without a precision, or G0, prints all digits and no exponent; G2 of 1234 goes through the
  // buffer and gives 1.2E+03.
  if ((letter == 'G' || letter == 'g') && format_spec.digits < 1) {
    return negative ? "-" + std::to_string(magnitude) : std::to_string(magnitude);
  }
  if (letter == 'D' || letter == 'd') {
    std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    // The padding counts digits without the sign: -42 as D5 is -00042.
    for (int pad = format_spec.digits - static_cast<int>(digits.size()); pad > 0; --pad) {
      out.push_back('0');
    }
    return out + digits;
  }
  if (letter == 'X' || letter == 'x') {
    // A negative 32-bit value arrives sign-extended to 64 bits; the mask cuts it back, so -1
    // prints as FFFFFFFF. A shift by 64 would be undefined, hence the test.
    if (width_bits < 64) bits &= (uint64_t{1} << width_bits) - 1;
    char buf[20];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string out;
    for (int pad = format_spec.digits - static_cast<int>(r.ptr - buf); pad > 0; --pad) {
      out.push_back('0');
    }
    for (char* p = buf; p < r.ptr; ++p) {
      // to_chars writes lower-case letters; 32 is the distance to upper case in ASCII, and digits
      // lie below 'a' and pass unchanged.
      out.push_back(letter == 'X' && *p >= 'a' ? static_cast<char>(*p - 32) : *p);
    }
    return out;
  }
  if (letter == 'R' || letter == 'r') throw FormatException("Format specifier was invalid.");
  Number n;
  MagnitudeToNumber(magnitude, negative, n);
  return NumberToString(n, format_spec, precision);
}

// Negating the smallest int64_t would overflow, so the subtraction is done unsigned, where it
// gives 2^63.
uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// ---------------------------------------------------------------------------------------------
// Parsing.

constexpr int kStateSign = 0x0001;
// Set while an opening parenthesis waits for its closing one.
constexpr int kStateParens = 0x0002;
constexpr int kStateDigits = 0x0004;
// Set by the first non-zero digit: zeros before it are not stored, zeros after it are.
constexpr int kStateNonZero = 0x0008;
constexpr int kStateDecimal = 0x0010;
constexpr int kStateCurrency = 0x0020;

bool IsWhite(char c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

// ch gives NUL at the end of the text, which the scanning loops do not accept, so they stop there
// without a bounds test. Match leaves pos alone; the caller moves it once the match is wanted.
struct Cursor {
  std::string_view text;
  size_t pos = 0;
  char ch() const { return pos < text.size() ? text[pos] : '\0'; }
  bool Match(std::string_view s, size_t* end) const {
    if (text.substr(pos, s.size()) != s) return false;
    *end = pos + s.size();
    return true;
  }
};

void CheckStyles(NumberStyles styles) {
  const auto bits = static_cast<uint32_t>(styles);
  if (bits & ~0x3FFu) throw std::invalid_argument("An undefined NumberStyles value was used.");
  // 512 is the hex flag and 515 adds the two white-space flags; any other flag beside hex is
  // refused.
  if ((bits & 512u) && (bits & ~515u)) {
    throw std::invalid_argument("With the hex specifier only white space may be allowed.");
  }
}

// The runtime's number grammar. Fills n with up to 50 significant digits; digits that are zero
// after the last non-zero digit are not kept. Succeeds only when the whole text was read.
bool ParseNumber(std::string_view text, NumberStyles styles, Number& n) {
  const bool hex = HasStyle(styles, NumberStyles::AllowHexSpecifier);
  const bool currency_allowed = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
  bool currency_pending = currency_allowed;
  Cursor c{text};
  int state = 0;
  n = Number{};
  size_t next;

  while (true) {
    const char ch = c.ch();
    // White space is skipped until a sign is read; after a sign it is skipped again only once the
    // currency symbol has been seen. So " -5" can be read and "- 5" cannot. What is not skipped is
    // tried as a sign, a parenthesis or the symbol.
    if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowLeadingWhite) ||
        ((state & kStateSign) != 0 && (state & kStateCurrency) == 0)) {
      // The assignment inside the condition runs only when a minus has matched.
      if (HasStyle(styles, NumberStyles::AllowLeadingSign) && (state & kStateSign) == 0 &&
          (c.Match("+", &next) || (c.Match("-", &next) && (n.negative = true)))) {
        state |= kStateSign;
        c.pos = next;
        continue;
      }
      if (ch == '(' && HasStyle(styles, NumberStyles::AllowParentheses) &&
          (state & kStateSign) == 0) {
        // A parenthesis counts as the sign, so (5) is -5 and (-5) is refused.
        state |= kStateSign | kStateParens;
        n.negative = true;
        ++c.pos;
        continue;
      }
      if (currency_pending && c.Match(kCurrencySymbol, &next)) {
        state |= kStateCurrency;
        currency_pending = false;
        c.pos = next;
        continue;
      }
      break;
    }
    ++c.pos;
  }

  int count = 0;
  int last_nonzero = 0;
  // Zeros before the first other digit are not stored; after the point they lower the scale, so
  // 0.0025 gives 25 with scale -2. Digits past the fiftieth are dropped but still raise the scale
  // when they precede the point. Where commas are allowed, they are passed over anywhere between
  // the first digit and the point; group sizes are not checked, so 1,2,3 reads as 123.
  while (true) {
    const char ch = c.ch();
    const bool digit =
        (ch >= '0' && ch <= '9') || (hex && ((ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')));
    if (digit) {
      state |= kStateDigits;
      if (ch != '0' || (state & kStateNonZero) != 0) {
        if (count < kMaxDigits) {
          n.digits[count++] = ch;
          if (ch != '0') last_nonzero = count;
        }
        if ((state & kStateDecimal) == 0) ++n.scale;
        state |= kStateNonZero;
      } else if ((state & kStateDecimal) != 0) {
        --n.scale;
      }
    } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && (state & kStateDecimal) == 0 &&
               ch == '.') {
      state |= kStateDecimal;
    } else if (HasStyle(styles, NumberStyles::AllowThousands) && (state & kStateDigits) != 0 &&
               (state & kStateDecimal) == 0 && ch == ',') {
    } else {
      break;
    }
    ++c.pos;
  }
  // Ends the buffer at the last non-zero digit: 1200 keeps 12 with scale 4. NumberToMagnitude
  // relies on this to recognise a fraction.
  n.count = last_nonzero;

  if ((state & kStateDigits) == 0) return false;
  if ((c.ch() == 'E' || c.ch() == 'e') && HasStyle(styles, NumberStyles::AllowExponent)) {
    // An E without digits after it is no exponent: the cursor goes back and the E is left to the
    // rules for the tail, so 12E is refused there.
    const size_t mark = c.pos;
    ++c.pos;
    bool negative_exp = false;
    if (c.Match("+", &next)) {
      c.pos = next;
    } else if (c.Match("-", &next)) {
      c.pos = next;
      negative_exp = true;
    }
    if (c.ch() >= '0' && c.ch() <= '9') {
      int exp = 0;
      do {
        exp = exp * 10 + (c.ch() - '0');
        ++c.pos;
        // Past 1000 the exponent is set to 9999 and its remaining digits are skipped, so a long
        // run of digits cannot overflow exp.
        if (exp > 1000) {
          exp = 9999;
          while (c.ch() >= '0' && c.ch() <= '9') ++c.pos;
        }
      } while (c.ch() >= '0' && c.ch() <= '9');
      n.scale += negative_exp ? -exp : exp;
    } else {
      c.pos = mark;
    }
  }
  // If the styles allow them, the tail takes white space, a sign when none was read before, the
  // closing parenthesis, and the currency symbol when it did not stand in front, in any order.
  while (true) {
    const char ch = c.ch();
    if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
      if (HasStyle(styles, NumberStyles::AllowTrailingSign) && (state & kStateSign) == 0 &&
          (c.Match("+", &next) || (c.Match("-", &next) && (n.negative = true)))) {
        state |= kStateSign;
        c.pos = next;
        continue;
      }
      if (ch == ')' && (state & kStateParens) != 0) {
        state &= ~kStateParens;
        ++c.pos;
        continue;
      }
      if (currency_pending && c.Match(kCurrencySymbol, &next)) {
        currency_pending = false;
        c.pos = next;
        continue;
      }
      break;
    }
    ++c.pos;
  }
  if ((state & kStateParens) != 0) return false;
  // A text of zeros has no meaningful scale. Its sign is kept only with a point: -0.0 is negative
  // zero and -0 is plain zero.
  if ((state & kStateNonZero) == 0) {
    n.scale = 0;
    if ((state & kStateDecimal) == 0) n.negative = false;
  }
  // Only NUL characters may follow.
  for (size_t i = c.pos; i < text.size(); ++i) {
    if (text[i] != '\0') return false;
  }
  return true;
}

enum class Status { kOk, kFormat, kOverflow };

// Whether the exact shortcut below is taken (tests turn it off to compare with the long way).
bool g_exact_shortcut = true;

// The exact shortcut: at most 15 significant digits are an integer below 2^53, and 10^k for
// k <= 22 is a double without rounding, so one multiplication or division rounds once, to
// nearest even, which is the correctly rounded value the long way below also gives. A power
// above 22 moves into the integer while it stays below 10^15.
bool ExactDouble(const Number& n, double& value) {
  constexpr int kMaxExactDigits = 15;
  constexpr int kMaxExactPower = 22;
  static constexpr double kPowers[kMaxExactPower + 1] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n.count > kMaxExactDigits) return false;
  // value = digits * 10^(scale - count)
  int power = n.scale - n.count;
  // Unused digits make room for a larger power: 5e30 has one digit and power 30, so the loop below
  // turns 5 into 500000000 and leaves 10^22.
  if (power < -kMaxExactPower || power > kMaxExactPower + (kMaxExactDigits - n.count)) {
    return false;
  }
  uint64_t mantissa = 0;
  for (int i = 0; i < n.count; ++i) {
    mantissa = mantissa * 10 + static_cast<unsigned>(n.digits[i] - '0');
  }
  for (; power > kMaxExactPower; --power) mantissa *= 10;  // stays below 10^15
  double d = static_cast<double>(mantissa);
  d = power < 0 ? d / kPowers[-power] : d * kPowers[power];
  value = n.negative ? -d : d;
  return true;
}

Status NumberToDouble(const Number& n, double& value) {
  if (n.count == 0) {
    value = n.negative ? -0.0 : 0.0;
    return Status::kOk;
  }
  if (g_exact_shortcut && ExactDouble(n, value)) return Status::kOk;
  // The number is written as "0.", its digits and the scale as exponent, for from_chars, which
  // rounds correctly and does not depend on the locale.
  char buf[kMaxDigits + 24] = "0.";
  std::memcpy(buf + 2, n.digits, static_cast<size_t>(n.count));
  char* p = buf + 2 + n.count;
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, n.scale).ptr;
  double d = 0;
  const auto r = std::from_chars(buf, p, d);
  // from_chars reports too large and too small alike; the sign of the scale tells them apart.
  if (r.ec == std::errc::result_out_of_range) {
    if (n.scale > 0) return Status::kOverflow;
    d = 0;  // below the smallest double: zero, as the runtime reads it
  }
  if (std::isinf(d)) return Status::kOverflow;
  value = n.negative ? -d : d;
  return Status::kOk;
}

// Most number texts of the data are plain decimals ("-0.25", "12"): a sign, at most 15 digits
// and a point between digits. Their digits are an integer below 2^53 and the point a power of
// ten within 10^15, so one division rounds once, as the exact shortcut does for the same value.
// Anything else (white space, separators, exponents, more digits) goes the whole way.
[[gnu::always_inline]] inline bool PlainDecimal(std::string_view text, NumberStyles styles,
                                                double& value) {
  constexpr size_t kMaxPlainDigits = 15;
  static constexpr double kPowers[kMaxPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,
                                                          1e6, 1e7, 1e8,  1e9,  1e10, 1e11,
                                                          1e12, 1e13, 1e14, 1e15};
  // "-0.25" runs through as mantissa 25 with two fraction digits, so 25 / 100, and then takes its
  // sign. A false return leaves value alone and means undecided, not malformed.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (!HasStyle(styles, NumberStyles::AllowLeadingSign)) return false;
    negative = text[i] == '-';
    ++i;
  }
  uint64_t mantissa = 0;
  size_t digits = 0;
  const size_t whole_from = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Leading zeros count too, so a long text goes the whole way even if its value is small.
    if (digits == kMaxPlainDigits) return false;
    mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
  }
  // Texts such as ".5", and further down "5.", are left to the full grammar.
  if (i == whole_from) return false;
  size_t fraction = 0;
  const bool point = i < text.size() && text[i] == '.';
  if (point) {
    if (!HasStyle(styles, NumberStyles::AllowDecimalPoint)) return false;
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction, ++digits) {
      if (digits == kMaxPlainDigits) return false;
      mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (fraction == 0) return false;
  }
  if (i != text.size()) return false;
  if (mantissa == 0) {
    // A zero keeps its sign only when written with a point, as the whole way reads it.
    value = negative && point ? -0.0 : 0.0;
    return true;
  }
  // A whole number is exact as it stands: no division to wait for.
  const double whole = static_cast<double>(mantissa);
  const double d = fraction == 0 ? whole : whole / kPowers[fraction];
  value = negative ? -d : d;
  return true;
}

Status ParseDoubleStatus(std::string_view text, NumberStyles styles, double& value) {
  // Comes before the shortcut so that undefined styles throw whatever the text is.
  CheckStyles(styles);
  if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) {
    throw std::invalid_argument("The hex specifier is not supported for floating point.");
  }
  if (g_exact_shortcut && PlainDecimal(text, styles, value)) return Status::kOk;
  Number n;
  if (!ParseNumber(text, styles, n)) {
    // The symbols are tried once the grammar has refused the text, and white space around them is
    // ignored whatever the styles say.
    const std::string_view trimmed = unicode::Trim(text);
    if (trimmed == kPositiveInfinitySymbol) {
      value = std::numeric_limits<double>::infinity();
    } else if (trimmed == kNegativeInfinitySymbol) {
      value = -std::numeric_limits<double>::infinity();
    } else if (trimmed == kNaNSymbol) {
      value = std::numeric_limits<double>::quiet_NaN();
    } else {
      return Status::kFormat;
    }
    return Status::kOk;
  }
  return NumberToDouble(n, value);
}

Status ParseFloatStatus(std::string_view text, NumberStyles styles, float& value) {
  double d = 0;
  const Status s = ParseDoubleStatus(text, styles, d);
  if (s != Status::kOk) return s;
  // Half a unit in the last place above the largest float: from here on the value rounds to
  // infinity (the tie goes to the even neighbour, 2^128). Anything below rounds to a float.
  constexpr double kInfinityFrom = 3.4028235677973366e38;  // 2^128 - 2^103
  // The finite test lets an infinity read from its symbol through as a valid result, not an
  // overflow.
  if (std::isfinite(d) && std::fabs(d) >= kInfinityFrom) return Status::kOverflow;
  value = static_cast<float>(d);
  return Status::kOk;
}

// Integer of a digit buffer: no non-zero digit after the decimal point, within the bound.
Status NumberToMagnitude(const Number& n, bool hex, int max_digits, uint64_t limit,
                         uint64_t& magnitude) {
  // count ends at a non-zero digit, so a scale below it means a fraction is left: 1.5 has count 2
  // and scale 1 and is reported as an overflow, while 1.0 has count 1 and passes.
  if (n.scale > max_digits || n.scale < n.count) return Status::kOverflow;
  uint64_t v = 0;
  const unsigned base = hex ? 16 : 10;
  // Runs to the scale, not the count, to put back trailing zeros that were not stored.
  for (int i = 0; i < n.scale; ++i) {
    unsigned digit = 0;
    if (i < n.count) {
      const char ch = n.digits[i];
      digit = ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10;
    }
    // Tests v * base + digit > limit without computing it, as that could wrap. With the int32
    // limit 2147483647 and v = 214748364, a 7 passes, but an 8 gives 214748363 on the right and is
    // refused.
    if (v > (limit - digit) / base) return Status::kOverflow;
    v = v * base + digit;
  }
  magnitude = v;
  return Status::kOk;
}

template <class T>
Status ParseIntegerStatus(std::string_view text, NumberStyles styles, T& value) {
  CheckStyles(styles);
  Number n;
  if (!ParseNumber(text, styles, n)) return Status::kFormat;
  constexpr bool kSigned = std::numeric_limits<T>::is_signed;
  constexpr int kBits = std::numeric_limits<T>::digits + (kSigned ? 1 : 0);
  const bool hex = HasStyle(styles, NumberStyles::AllowHexSpecifier);
  uint64_t magnitude = 0;
  if (hex) {
    // A 64-bit type gets its limit apart, because a shift by 64 would be undefined.
    const uint64_t limit = kBits == 64 ? ~uint64_t{0} : (uint64_t{1} << kBits) - 1;
    if (NumberToMagnitude(n, true, kBits / 4, limit, magnitude) != Status::kOk) {
      return Status::kOverflow;
    }
    value = static_cast<T>(magnitude);  // two's complement of the type's width
    return Status::kOk;
  }
  const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
  // The negative range is one larger, which lets -2147483648 through for 32 bits.
  const uint64_t limit = (kSigned && n.negative) ? max + 1 : max;
  // digits10 is one less than the number of digits in the largest value: 9 for int32, whose
  // maximum has ten.
  const int max_digits = std::numeric_limits<T>::digits10 + 1;
  if (NumberToMagnitude(n, false, max_digits, limit, magnitude) != Status::kOk) {
    return Status::kOverflow;
  }
  if (n.negative && magnitude != 0) {
    // An unsigned type refuses a negative value but takes a negative zero, which goes on to the
    // last lines.
    if constexpr (!kSigned) {
      return Status::kOverflow;
    } else {
      // Negated as unsigned, so the smallest value of the type comes out without signed overflow.
      value = static_cast<T>(uint64_t{0} - magnitude);
      return Status::kOk;
    }
  }
  value = static_cast<T>(magnitude);
  return Status::kOk;
}

template <class T>
T ThrowOnFailure(Status s, T value) {
  if (s == Status::kFormat) throw FormatException("Input string was not in a correct format.");
  if (s == Status::kOverflow) {
    throw OverflowException("Value was either too large or too small for the type.");
  }
  return value;
}

}  // namespace

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += NonFinite(value);
    return;
  }
  const double a = std::fabs(value);
  // Whole numbers of up to 15 digits are their own digits.
  if (a < 1e15 && a == std::floor(a)) {
    char buf[24];
    const auto whole = static_cast<int64_t>(a);
    // Negative zero is printed as 0, without a sign.
    if (whole != 0 && std::signbit(value)) out.push_back('-');
    const auto r = std::to_chars(buf, buf + sizeof buf, whole);
    out.append(buf, r.ptr);
    return;
  }
  // The shortest digits that read back. When there are at most 15 of them they are also the
  // value rounded to 15 digits: 15-digit decimals lie more than an ulp apart (for normal
  // numbers), so no other one is as near, and an exact half at the 16th digit needs 16 digits
  // to read back.
  Number n;
  // Subnormal values leave count at 0 and so fall through to DoubleToNumber at the end.
  if (a >= std::numeric_limits<double>::min()) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    int e = 0;
    n.count = ReadScientific(buf, r.ptr, n.digits, &e);
    n.scale = e + 1;
  }
  if (n.count > 0 && n.count <= 15) {
    // The general format of those digits, built on the stack and appended at once.
    char text[48];
    char* p = text;
    if (std::signbit(value)) *p++ = '-';
    // The same bounds as AppendGeneral with 15 digits. The two must stay in step, since the number
    // of digits a value needs decides which of them prints it.
    if (n.scale > 15 || n.scale < -3) {
      *p++ = n.digits[0];
      if (n.count > 1) {
        *p++ = '.';
        std::memcpy(p, n.digits + 1, static_cast<size_t>(n.count - 1));
        p += n.count - 1;
      }
      const int exponent = n.scale - 1;
      *p++ = 'E';
      *p++ = exponent < 0 ? '-' : '+';
      const int magnitude = exponent < 0 ? -exponent : exponent;
      if (magnitude < 10) *p++ = '0';
      p = std::to_chars(p, text + sizeof text, magnitude).ptr;
    } else if (n.scale > 0) {
      const int whole = n.scale;
      const int from_digits = std::min(whole, n.count);
      std::memcpy(p, n.digits, static_cast<size_t>(from_digits));
      p += from_digits;
      for (int i = from_digits; i < whole; ++i) *p++ = '0';
      if (n.count > whole) {
        *p++ = '.';
        std::memcpy(p, n.digits + whole, static_cast<size_t>(n.count - whole));
        p += n.count - whole;
      }
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int i = n.scale; i < 0; ++i) *p++ = '0';
      std::memcpy(p, n.digits, static_cast<size_t>(n.count));
      p += n.count;
    }
    out.append(text, static_cast<size_t>(p - text));
    return;
  }
  // More than 15 digits, or a subnormal. 0.1 + 0.2 needs 17 digits to read back,
  // 0.30000000000000004, and is printed as 0.3.
  DoubleToNumber(value, 15, n);
  out += NumberToString(n, {'G', -1}, 15);
}

std::string FormatDouble(double value) {
  std::string out;
  AppendDouble(out, value);
  return out;
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Number n;
  // The float widens to double exactly, so the seven digits are rounded from its own value.
  DoubleToNumber(value, 7, n);
  return NumberToString(n, {'G', -1}, 7);
}

std::string FormatNumber(double value, std::string_view format) {
  return FormatBinary(value, format, false);
}
std::string FormatNumber(float value, std::string_view format) {
  return FormatBinary(value, format, true);
}
std::string FormatNumber(int32_t value, std::string_view format) {
  return FormatIntegral(Magnitude(value), value < 0, static_cast<uint64_t>(value), 32, 10, format);
}
std::string FormatNumber(uint32_t value, std::string_view format) {
  return FormatIntegral(value, false, value, 32, 10, format);
}
std::string FormatNumber(int64_t value, std::string_view format) {
  return FormatIntegral(Magnitude(value), value < 0, static_cast<uint64_t>(value), 64, 19, format);
}
std::string FormatNumber(uint64_t value, std::string_view format) {
  return FormatIntegral(value, false, value, 64, 20, format);
}

std::string FormatInt(int64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

namespace detail {
// Switches both PlainDecimal and ExactDouble for the whole process. The flag is not atomic, so it
// must not change while another thread parses.
void SetExactParseShortcut(bool on) {
  g_exact_shortcut = on;
}
}  // namespace detail

bool TryParseDouble(std::string_view text, NumberStyles styles, double& value) {
  // Plain decimals without the calls of the whole way, as TryParseFloat reads them.
  const auto bits = static_cast<uint32_t>(styles);
  // Bits above 0x1FF are the hex flag or undefined ones; they go the whole way, which throws for
  // them. Unreadable text gives false, a refused style still an exception.
  if (g_exact_shortcut && (bits & ~0x1FFu) == 0 && PlainDecimal(text, styles, value)) return true;
  double v = 0;
  if (ParseDoubleStatus(text, styles, v) != Status::kOk) {
    value = 0;
    return false;
  }
  value = v;
  return true;
}

bool TryParseFloat(std::string_view text, NumberStyles styles, float& value) {
  // The data's numbers are nearly all plain decimals: read here, without the calls of the whole
  // way (styles it would refuse still go there, and throw as before).
  const auto bits = static_cast<uint32_t>(styles);
  if (g_exact_shortcut && (bits & ~0x1FFu) == 0) {
    double d = 0;
    if (PlainDecimal(text, styles, d)) {
      // Fifteen digits lie far inside the range of a float, so no overflow test is needed.
      value = static_cast<float>(d);
      return true;
    }
  }
  float v = 0;
  if (ParseFloatStatus(text, styles, v) != Status::kOk) {
    value = 0;
    return false;
  }
  value = v;
  return true;
}

template <class T>
static bool TryParseInteger(std::string_view text, NumberStyles styles, T& value) {
  T v = 0;
  if (ParseIntegerStatus(text, styles, v) != Status::kOk) {
    // A failure overwrites the caller's value with 0, so an earlier default does not survive it.
    value = 0;
    return false;
  }
  value = v;
  return true;
}

bool TryParseInt32(std::string_view text, NumberStyles styles, int32_t& value) {
  return TryParseInteger(text, styles, value);
}
bool TryParseInt64(std::string_view text, NumberStyles styles, int64_t& value) {
  return TryParseInteger(text, styles, value);
}
bool TryParseUInt32(std::string_view text, NumberStyles styles, uint32_t& value) {
  return TryParseInteger(text, styles, value);
}
bool TryParseUInt64(std::string_view text, NumberStyles styles, uint64_t& value) {
  return TryParseInteger(text, styles, value);
}

double ParseDouble(std::string_view text, NumberStyles styles) {
  double v = 0;
  // The status is taken in a statement of its own: inside the call below, v could be copied as an
  // argument before the parse had filled it.
  const Status s = ParseDoubleStatus(text, styles, v);
  return ThrowOnFailure(s, v);
}
float ParseFloat(std::string_view text, NumberStyles styles) {
  float v = 0;
  const Status s = ParseFloatStatus(text, styles, v);
  return ThrowOnFailure(s, v);
}
int32_t ParseInt32(std::string_view text, NumberStyles styles) {
  int32_t v = 0;
  // Text outside the grammar ends as FormatException; a value out of range, or one with a non-zero
  // fraction, as OverflowException.
  const Status s = ParseIntegerStatus(text, styles, v);
  return ThrowOnFailure(s, v);
}
int64_t ParseInt64(std::string_view text, NumberStyles styles) {
  int64_t v = 0;
  const Status s = ParseIntegerStatus(text, styles, v);
  return ThrowOnFailure(s, v);
}

}  // namespace engine
