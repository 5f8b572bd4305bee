#pragma once
// The engine's ColorUtility: HTML colour texts to colours and back.
#include <string>
#include <string_view>

#include "platform/engine/color.h"

namespace engine {

class ColorUtility {
 public:
  // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; a missing
  // alpha is opaque, a short form doubles each digit) and the engine's colour names
  // (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
  // magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow; in any
  // case). Anything else, surrounding spaces included, fails and gives (0, 0, 0, 0).
  // Channels are the bytes divided by 255.
  static bool TryParseHtmlString(std::string_view htmlString, Color& color);

  // "RRGGBB" / "RRGGBBAA": upper-case hex of the colour's bytes (Color32 truncation).
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
