/*
 * Turns HTML colour text into colours and colours into hex text. Names and hex digits both become
 * one packed 32-bit value, red in the top byte and alpha in the lowest, which is then unpacked
 * through Color32. Text that starts with # is tried only as hex, and other text only against the
 * name table.
 */
#include "platform/engine/color_utility.h"

#include <array>
#include <cstdint>

#include "platform/engine/ascii.h"

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00ffffffu},      {"black", 0x000000ffu},  {"blue", 0x0000ffffu},
    {"brown", 0xa52a2affu},     {"cyan", 0x00ffffffu},   {"darkblue", 0x0000a0ffu},
    {"fuchsia", 0xff00ffffu},   {"green", 0x008000ffu},  {"grey", 0x808080ffu},
    {"lightblue", 0xadd8e6ffu}, {"lime", 0x00ff00ffu},   {"magenta", 0xff00ffffu},
    {"maroon", 0x800000ffu},    {"navy", 0x000080ffu},   {"olive", 0x808000ffu},
    {"orange", 0xffa500ffu},    {"purple", 0x800080ffu}, {"red", 0xff0000ffu},
    {"silver", 0xc0c0c0ffu},    {"teal", 0x008080ffu},   {"white", 0xffffffffu},
    {"yellow", 0xffff00ffu},
}};

Color FromRgba(std::uint32_t v) {
  // Each narrowing cast keeps the low eight bits of the shifted value, so no masks are needed.
  return Color32(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                 static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

bool ParseHex(std::string_view digits, std::uint32_t& rgba) {
  size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  std::array<int, 8> d{};
  for (size_t i = 0; i < n; ++i) {
    d[i] = HexDigitValue(digits[i]);
    if (d[i] < 0) return false;
  }
  // Alpha starts at 255 because the three and six digit forms fill only the first three channels.
  std::array<std::uint32_t, 4> ch{0, 0, 0, 255};
  bool short_form = n <= 4;
  size_t channels = (n == 3 || n == 6) ? 3 : 4;
  for (size_t c = 0; c < channels; ++c) {
    // Multiplying by 17 repeats a hex digit: 8 gives 136, which is 0x88. In the long form a pair
    // such as a5 gives 10 * 16 + 5 = 165.
    ch[c] = short_form ? static_cast<std::uint32_t>(d[c] * 17)
                       : static_cast<std::uint32_t>(d[2 * c] * 16 + d[2 * c + 1]);
  }
  rgba = ch[0] << 24 | ch[1] << 16 | ch[2] << 8 | ch[3];
  return true;
}

std::string Hex(const Color& color, bool alpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Color32 c(color);
  std::string out;
  for (int i = 0; i < (alpha ? 4 : 3); ++i) {
    // High nibble first: byte 165 is written as A, then 5.
    out += kDigits[c[i] >> 4];
    out += kDigits[c[i] & 15];
  }
  return out;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  // Cleared before parsing, so both failing returns leave no earlier value behind.
  color = Color::clear();
  std::uint32_t rgba = 0;
  if (!text.empty() && text[0] == '#') {
    if (!ParseHex(text.substr(1), rgba)) return false;
    color = FromRgba(rgba);
    return true;
  }
  for (const NamedColor& named : kNames) {
    if (EqualsIgnoreCaseAscii(named.name, text)) {
      color = FromRgba(named.rgba);
      return true;
    }
  }
  return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
  return Hex(color, false);
}
std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
  return Hex(color, true);
}

}  // namespace engine
