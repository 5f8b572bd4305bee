// StringUtils' cutting, searching, encoding and hashing helpers and the clan-text checks.
#include <algorithm>
#include <exception>

#include "foundation/crypto/base64.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/debug.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

namespace uc = engine::unicode;

// Looks into, cuts, encodes and hashes UTF-8 text for StringUtils. Functions that count or test
// characters first decode the text into code points here, so their indexes count characters.
// Searches for whole substrings or ASCII separators stay on the bytes. The trims write the kept
// code points back through FromCharList, and the Base64 functions turn standard exceptions into a
// log entry and an empty result.
std::u32string StringUtilsCodesDecode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    out.push_back(uc::DecodeAt(text, i, &length));
    // A step of at least one byte keeps the loop moving even if the decoder reports a length of 0.
    i += std::max<std::size_t>(length, 1);
  }
  return out;
}

// Upper case of the Latin, Greek and Cyrillic letters, without a locale.
char32_t ToUpperInvariant(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // U+00F7 is the division sign, not a letter, so it is left out of the shift.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // Final sigma, U+03C2, is left out because 32 below it lies no assigned letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // This Cyrillic block sits 80 above its capitals: U+0451 becomes U+0401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

bool StringUtilsCodesIsSpace(char32_t c) {
  return uc::IsWhiteSpace(c);
}

constexpr std::string_view kMarkers[3] = {"<icon", "<line", "<quad"};
constexpr std::string_view kPair = "  ";
constexpr std::string_view kSingle = " ";

}  // namespace

int32_t StringUtils::IndexOfAny(std::string_view text, std::string_view set) {
  const std::u32string chars = StringUtilsCodesDecode(set);
  int32_t index = 0;
  for (char32_t c : StringUtilsCodesDecode(text)) {
    if (chars.find(c) != std::u32string::npos) return index;
    ++index;
  }
  return -1;
}

// "12.5" gives "12" and ".5" gives "0", while the empty text has no separator and stays "".
std::string StringUtils::CutAtSeparator(std::string_view text) {
  const std::size_t at = text.find_first_of(kSeparators);
  if (at == std::string_view::npos) return std::string(text);
  if (at == 0) return "0";
  return std::string(text.substr(0, at));
}

bool StringUtils::Contains(NullableText text, NullableText part, bool ignoreCase) {
  // The part is tested before the text, so a null part is found even in a null text.
  if (!part || part->empty()) return true;
  if (!text || text->empty()) return false;
  if (!ignoreCase) return text->find(*part) != std::string_view::npos;
  const std::string lowText = ToLowerText(*text);
  const std::string lowPart = ToLowerText(*part);
  return lowText.find(lowPart) != std::string::npos;
}

// The markers have no closing bracket, so a tag with attributes counts too; the match is
// case-sensitive.
bool StringUtils::ContainsAnyMarker(std::string_view text) {
  for (std::string_view m : kMarkers) {
    if (text.find(m) != std::string_view::npos) return true;
  }
  return false;
}

std::string StringUtils::Join2(std::string_view a, std::string_view b) {
  std::string out(a);
  out += b;
  return out;
}

std::vector<int32_t> StringUtils::IndexesOf(std::string_view text, char32_t c) {
  std::vector<int32_t> out;
  out.reserve(4);
  int32_t index = 0;
  for (char32_t x : StringUtilsCodesDecode(text)) {
    if (x == c) out.push_back(index);
    ++index;
  }
  return out;
}

std::vector<uint8_t> StringUtils::HexToBytes(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 2);
  // An odd last digit or a non-hex pair is dropped: nothing is made up.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = engine::HexDigitValue(text[i]), lo = engine::HexDigitValue(text[i + 1]);
    // Reading stops at the first bad pair and keeps the bytes before it: "12G034" gives only 0x12.
    if (hi < 0 || lo < 0) break;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::array<uint8_t, 2> StringUtils::UInt16ToBytes(uint16_t value) {
  // High byte first: 0x1234 gives 0x12, 0x34.
  return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)};
}

std::string StringUtils::ToBase64(std::string_view text) {
  try {
    return Base64::Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return {};
  }
}

std::string StringUtils::FromBase64(std::string_view text) {
  try {
    const std::vector<uint8_t> bytes = Base64::Decode(text);
    // The bytes are copied unchecked, so the result may hold zero bytes or not be valid UTF-8.
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return {};
  }
}

// Fills the length up to a multiple of four, so "QQ" is decoded as "QQ==". Unlike FromBase64, a
// failure (nullopt) can be told from an empty result.
std::optional<std::vector<uint8_t>> StringUtils::FromBase64Padded(std::string_view text) {
  std::string padded(text);
  while (padded.size() % 4 != 0) padded.push_back('=');
  try {
    return Base64::Decode(padded);
  } catch (const std::exception&) {
    Log::Error("Not Base64: " + padded);
    return std::nullopt;
  }
}

uint32_t StringUtils::Fnv1aHash(std::string_view text) {
  uint32_t hash = kFnvOffsetBasis;
  auto mix = [&hash](uint32_t unit) {
    hash ^= unit;
    hash *= kFnvPrime;
  };
  for (char32_t c : StringUtilsCodesDecode(text)) {
    // Characters above U+FFFF are mixed as their two surrogates: U+1F600 leaves v = 0xF600, hence
    // 0xD83D, then 0xDE00. Each unit is one step, not two bytes, and the product wraps modulo
    // 2^32.
    if (c >= 0x10000) {
      const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
      mix(0xD800 + (v >> 10));
      mix(0xDC00 + (v & 0x3FF));
    } else {
      mix(static_cast<uint32_t>(c));
    }
  }
  return hash;
}

bool StringUtils::ContainsOnly(std::string_view text) {
  const std::u32string allowed = StringUtilsCodesDecode(kClanCharacters);
  for (char32_t c : StringUtilsCodesDecode(text)) {
    // Lower case passes because it is raised first; "é" becomes "É", which is not in the set, and
    // fails.
    if (allowed.find(ToUpperInvariant(c)) == std::u32string::npos) return false;
  }
  return true;
}

// One pass only shortens a run, so passes repeat until no pair is left: five spaces become 3, 2,
// then 1. The replacement must stay shorter than the pair, or the loop would not end.
bool StringUtils::CollapseRepeats(std::string& text) {
  while (text.find(kPair) != std::string::npos) text = ReplaceAll(text, kPair, kSingle);
  return false;
}

std::string& StringUtils::TrimStartInPlace(std::string& text) {
  const std::u32string cps = StringUtilsCodesDecode(text);
  std::size_t i = 0;
  while (i < cps.size() && StringUtilsCodesIsSpace(cps[i])) ++i;
  // For a text of white space only, i equals the size and the span is empty, which gives "".
  text = FromCharList(std::span<const char32_t>(cps.data() + i, cps.size() - i));
  return text;
}

std::string& StringUtils::TrimEndInPlace(std::string& text) {
  const std::u32string cps = StringUtilsCodesDecode(text);
  std::size_t n = cps.size();
  while (n > 0 && StringUtilsCodesIsSpace(cps[n - 1])) --n;
  text = FromCharList(std::span<const char32_t>(cps.data(), n));
  return text;
}

// Both trims return the string they were given, so the chain changes the caller's text in place.
std::string& StringUtils::TrimInPlace(std::string& text) { return TrimEndInPlace(TrimStartInPlace(text)); }

}  // namespace riposte
