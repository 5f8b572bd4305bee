/*
 * Turns code points into UTF-8 and back, classifies and changes their case, and converts UTF-8,
 * UTF-16 and UTF-32 bytes into UTF-8 text. Two decoding paths exist. DecodeAt walks text one
 * character at a time for Length, ByteOffset and Trim and lets malformed bytes through as
 * characters, while the From functions put U+FFFD in their place. Append is the encoder that both
 * Encode and the byte converters write through. No state is kept between calls.
 */
#include "platform/engine/unicode.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine::unicode {

// Requires i < text.size(). A result of 0x80 or more with length 1 marks a malformed byte, so the
// length, not the value, tells it from a real character such as U+00E9, which has length 2.
char32_t DecodeAt(std::string_view text, size_t i, size_t* length) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  *length = 1;
  if (b0 < 0x80) return b0;
  size_t need;
  char32_t c;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3;
    c = b0 & 0x07;
  } else {
    return b0;
  }
  // i + need is the index of the last byte the sequence wants, so equality with size() already
  // means it is missing.
  if (i + need >= text.size()) return b0;  // truncated sequence
  for (size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return b0;
    // Each continuation byte adds six low bits: E2 82 AC starts as 0x02, becomes 0x82, then
    // 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  *length = need + 1;
  return c;
}

// The ranges give one to four bytes, with the high bits in the lead byte. U+20AC takes the third
// branch and goes out as E2 82 AC. The value isn't checked here, so callers must pass a valid code
// point.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(char32_t c) {
  std::string s;
  Append(s, c);
  return s;
}

size_t Length(std::string_view text) {
  size_t n = 0;
  // DecodeAt sets len to at least 1 before the step i += len uses it, so the walk ends on
  // malformed text too.
  for (size_t i = 0, len; i < text.size(); i += len, ++n) DecodeAt(text, i, &len);
  return n;
}

// Walks from the start, so the cost grows with index. With a one-byte character followed by a
// two-byte one, index 1 gives 1, and index 2 or more gives 3.
size_t ByteOffset(std::string_view text, size_t index) {
  size_t i = 0;
  for (size_t len; index > 0 && i < text.size(); i += len, --index) DecodeAt(text, i, &len);
  return i;
}

bool IsWhiteSpace(char32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
  // Nothing between U+00A1 and U+167F counts as white space, so most letters leave here.
  if (c < 0x1680) return false;
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool IsDigit(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  // First code point of each run of ten decimal digits below U+10000.
  static constexpr char32_t kZeros[] = {
      0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
      0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
      0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40,
      0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};
  // Relies on kZeros being in ascending order: the first run that starts above c ends the search.
  // U+0665 lies within ten of 0x0660 and is a digit; U+0700 is past the run at 0x06F0 and below
  // 0x07C0, so it is not.
  for (char32_t z : kZeros) {
    if (c < z) return false;
    if (c < z + 10) return true;
  }
  return false;
}

char32_t ToLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // U+00D7, the multiplication sign, sits among the capitals and has no lower case.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x137) return c | 1;  // pairs: even upper, odd lower
  // The parity is reversed in this block: odd is upper, so 0x139 becomes 0x13A. The ranges skip
  // 0x138 and 0x149, which belong to no pair.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  // U+03A2 is an unassigned gap among the Greek capitals.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

char32_t ToUpper(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Must precede the parity rule below, which would turn 0x131 into 0x130.
  if (c == 0x131) return 'I';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Must precede the Greek range below, where subtracting 32 would give the unassigned 0x3A2. Both
  // small sigmas share one capital, so lowering the result gives 0x3C3, not the final form.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// Case is defined by the mappings above, so a character they leave alone in both directions, such
// as a digit or U+00DF, is neither upper nor lower.
bool IsUpper(char32_t c) { return ToLower(c) != c; }
bool IsLower(char32_t c) { return ToUpper(c) != c; }

std::string_view Trim(std::string_view text) {
  size_t begin = 0, len;
  while (begin < text.size() && IsWhiteSpace(DecodeAt(text, begin, &len))) begin += len;
  size_t end = text.size();
  while (end > begin) {
    const size_t start = PreviousStart(text, end, begin);
    // The length test guards against stray continuation bytes. For a space followed by a lone
    // 0x80, PreviousStart steps back to the space, but its length 1 doesn't reach end, so trimming
    // stops and the stray byte stays.
    if (!IsWhiteSpace(DecodeAt(text, start, &len)) || start + len != end) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 bytes to text; each maximal invalid subsequence becomes one U+FFFD, as the runtime's
// decoder does.
std::string FromUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    uint8_t b = bytes[i];
    if (b < 0x80) {
      // A run of ASCII goes over in one append.
      size_t j = i + 1;
      while (j < bytes.size() && bytes[j] < 0x80) ++j;
      out.append(reinterpret_cast<const char*>(bytes.data() + i), j - i);
      i = j;
      continue;
    }
    size_t need;
    // Allowed range of the next continuation byte. Some lead bytes narrow it for the first one
    // only: E0 and F0 to refuse overlong forms, ED to refuse surrogates, F4 to stay at or below
    // U+10FFFF.
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2, c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3, c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      // Stray continuation bytes, C0, C1 and F5 to FF can't start a sequence, so each is replaced
      // alone.
      Append(out, kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t got = 0;
    while (got < need && j < bytes.size()) {
      uint8_t t = bytes[j];
      if (t < lo || t > hi) break;
      c = (c << 6) | (t & 0x3F);
      // Back to the full range once the first continuation byte has passed.
      lo = 0x80, hi = 0xBF;
      ++j, ++got;
    }
    if (got == need) {
      Append(out, c);
    } else {
      Append(out, kReplacement);
    }
    // j stops on the byte that broke the sequence, which is then read afresh: E2 82 41 gives one
    // U+FFFD and then "A".
    i = j;
  }
  return out;
}

std::string FromUtf16(std::span<const uint8_t> bytes, bool big_endian) {
  std::string out;
  size_t n = bytes.size() / 2;
  auto unit = [&](size_t k) -> char16_t {
    uint8_t a = bytes[2 * k], b = bytes[2 * k + 1];
    return big_endian ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
  };
  for (size_t k = 0; k < n; ++k) {
    char16_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
      char16_t v = unit(k + 1);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra ++k skips the low half.
        Append(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        ++k;
        continue;
      }
    }
    // A surrogate that gets here has no partner. Only this unit is replaced; the one after it is
    // decoded on its own.
    Append(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
  if (bytes.size() % 2) Append(out, kReplacement);
  return out;
}

std::string FromUtf32(std::span<const uint8_t> bytes, bool big_endian) {
  std::string out;
  for (size_t k = 0; k + 4 <= bytes.size(); k += 4) {
    // The top byte is widened to unsigned before the shift, because 0x80 << 24 doesn't fit a
    // signed int.
    uint32_t c = big_endian ? (uint32_t{bytes[k]} << 24) | (bytes[k + 1] << 16) |
                                  (bytes[k + 2] << 8) | bytes[k + 3]
                            : (uint32_t{bytes[k + 3]} << 24) | (bytes[k + 2] << 16) |
                                  (bytes[k + 1] << 8) | bytes[k];
    bool valid = c < 0x110000 && !(c >= 0xD800 && c <= 0xDFFF);
    Append(out, valid ? c : kReplacement);
  }
  if (bytes.size() % 4) Append(out, kReplacement);
  return out;
}

// A text reader that defaults to UTF-8 and lets a byte-order mark choose the encoding.
std::string DecodeWithByteOrderMark(std::span<const uint8_t> b) {
  auto starts = [&](std::initializer_list<uint8_t> mark) {
    return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
  };
  // Must be tested before the UTF-16 mark FF FE, which is a prefix of this one.
  if (starts({0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(b.subspan(4), false);
  if (starts({0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(b.subspan(4), true);
  if (starts({0xEF, 0xBB, 0xBF})) return FromUtf8(b.subspan(3));
  if (starts({0xFF, 0xFE})) return FromUtf16(b.subspan(2), false);
  if (starts({0xFE, 0xFF})) return FromUtf16(b.subspan(2), true);
  return FromUtf8(b);
}

}  // namespace engine::unicode
