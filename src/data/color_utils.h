#pragma once
// Colour texts of the content tables: hexadecimal "rrggbb" / "rrggbbaa" (with or without a
// '#' or "0x" prefix) and bracketed decimal triples "(r,g,b)".
#include <cstdint>
#include <string_view>

#include "platform/engine/color.h"

namespace riposte {

class ColorUtils {
 public:
  // Any length other than 6 or 8 digits (after the prefixes go) gives opaque black. With 6
  // digits the alpha is alpha * 255 truncated to a byte; with 8 the last pair is the alpha.
  static engine::Color ParseHex(std::string_view text, float alpha);
  static engine::Color ParseHexOpaque(std::string_view text) { return ParseHex(text, 1.0f); }
  // Components above 255 are clamped; missing or unreadable ones read as 0.
  static engine::Color ParseTriple(std::string_view text);
  // Each component divided by 255, not clamped.
  static engine::Color FromBytes(int32_t r, int32_t g, int32_t b, int32_t a);
};
using ColorParser = ColorUtils;

}  // namespace riposte
