/*
 * Turns colour texts into engine colours whose channels are bytes divided by 255. ParseHex gathers
 * four bytes and passes them to FromBytes, while ParseTriple bounds its numbers itself and builds
 * the colour directly. Neither parser reports bad input; it falls back to black or to zero
 * channels.
 */
#include "data/color_utils.h"

#include <algorithm>
#include <string>

#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

constexpr std::string_view kHashPrefix = "#";
constexpr std::string_view kHexPrefix = "0x";
constexpr char kTripleOpen = '(';

// Removes the marker wherever it stands, not only in front: "12#34" becomes "1234".
void RemoveAll(std::string& text, std::string_view marker) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    text.erase(at, marker.size());
  }
}

// The data holds hex digits only; anything else reads as 0.
int HexDigit(char c) {
  return std::max(0, engine::HexDigitValue(c));
}

}  // namespace

// For example "#ff8000" with alpha 0.5 gives the bytes 255, 128, 0 and 127 (127.5 truncated).
engine::Color ColorUtils::ParseHex(std::string_view text, float alpha) {
  std::string digits(text);
  RemoveAll(digits, kHashPrefix);
  RemoveAll(digits, kHexPrefix);
  if (digits.size() != 6 && digits.size() != 8) return engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  // A float outside the byte range would make the conversion undefined.
  const float scaled = alpha * 255.0f;
  uint8_t bytes[4] = {0, 0, 0, 0};
  // From 256 up only the low byte is kept: alpha 2.0 scales to 510 and gives 254. Negative values
  // and NaN fail both tests and give 0.
  bytes[3] = scaled >= 0.0f && scaled < 256.0f ? static_cast<uint8_t>(scaled)
             : scaled >= 256.0f                ? static_cast<uint8_t>(static_cast<int64_t>(scaled) & 0xff)
                                               : 0;
  // Six digits fill three bytes and leave the alpha from above; eight also overwrite bytes[3].
  for (std::size_t i = 0; i < digits.size() / 2; ++i) {
    bytes[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

engine::Color ColorUtils::ParseTriple(std::string_view text) {
  if (!text.empty() && text.front() == kTripleOpen) {
    // The last character goes with the bracket. A lone "(" becomes empty text, as size() - 2 would
    // wrap around.
    text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  }
  int32_t parts[3] = {0, 0, 0};
  for (int i = 0; i < 3 && !text.empty(); ++i) {
    const std::size_t comma = text.find(',');
    // Without a comma the count is npos, so the part is the whole rest. "(10,20)" thus gives 10,
    // 20 and 0.
    const std::string_view part = text.substr(0, comma);
    int32_t value = 0;
    if (engine::TryParseInt32(part, engine::NumberStyles::Integer, value)) parts[i] = value;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  auto channel = [](int32_t v) { return static_cast<float>(std::min(v, 255)) / 255.0f; };
  return engine::Color(channel(parts[0]), channel(parts[1]), channel(parts[2]), 1.0f);
}

engine::Color ColorUtils::FromBytes(int32_t r, int32_t g, int32_t b, int32_t a) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                       static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

}  // namespace riposte
