#pragma once
// The fixed colours, grade sprites and sizes the windows, panels and screens share, and the key
// of the content-download records. Set once, read only.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/built_in_secrets.h"
#include "platform/engine/color.h"
#include "platform/engine/vector2.h"

namespace riposte {

// The key and vector the content-download records are enciphered with when written and
// deciphered with when read. Built-in secrets: from the secrets file, never logged.
struct UiContentKeys : BuiltInSecrets<UiContentKeys> {
  std::vector<uint8_t> key;  // 32 bytes
  std::vector<uint8_t> iv;   // 16 bytes
  static UiContentKeys Defaults();
};

namespace ui_colour {
// Three 0-255 channels, opaque; four with alpha.
constexpr engine::Color Rgb(int r, int g, int b) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                       static_cast<float>(b) / 255.0f, 1.0f);
}
constexpr engine::Color Rgba(int r, int g, int b, int a) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                       static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}
}  // namespace ui_colour

class UiConstants {
 public:
  static constexpr engine::Color DarkRed = ui_colour::Rgb(155, 28, 7);
  static constexpr engine::Color Green = ui_colour::Rgb(68, 122, 2);
  // The pictures of the five grades, picked by a grade 0 to 4 (lowest first).
  static constexpr std::array<const char*, 5> ImagePaths = {"grade_1", "grade_2", "grade_3", "grade_4",
                                                            "grade_5"};
  // The label text of the windows and panels.
  static constexpr engine::Color TextBrown = ui_colour::Rgb(47, 37, 27);
  static constexpr engine::Color Tan = ui_colour::Rgb(211, 182, 135);
  static constexpr engine::Color Cream = ui_colour::Rgb(254, 251, 200);
  static constexpr engine::Color Brown = ui_colour::Rgb(103, 62, 36);
  static constexpr engine::Color Red = ui_colour::Rgb(220, 3, 13);
  // Its own field, of the same value as DarkRed.
  static constexpr engine::Color DarkRedAlt = ui_colour::Rgb(155, 28, 7);
  static constexpr engine::Color Sand = ui_colour::Rgb(210, 178, 117);
  static constexpr engine::Color Taupe = ui_colour::Rgb(106, 93, 84);
  static constexpr engine::Color Orange = ui_colour::Rgb(255, 183, 57);
  static constexpr engine::Color Peach = ui_colour::Rgb(254, 223, 179);
  static constexpr engine::Color TanShade = ui_colour::Rgba(163, 128, 82, 180);
  static constexpr engine::Color BrownShade = ui_colour::Rgba(141, 104, 57, 180);
  static constexpr engine::Color Grey = ui_colour::Rgb(163, 163, 163);
  static constexpr engine::Color White = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  static constexpr engine::Color Blue = ui_colour::Rgba(35, 150, 227, 255);
  static constexpr engine::Color Coral = ui_colour::Rgba(255, 108, 63, 255);
  static constexpr engine::Vector2 ImageSize = engine::Vector2(660.0f, 660.0f);

  static const std::vector<uint8_t>& ContentKey() { return UiContentKeys::Current().key; }
  static const std::vector<uint8_t>& ContentIv() { return UiContentKeys::Current().iv; }
};

}  // namespace riposte
