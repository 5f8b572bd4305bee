// The HTML colour parser reads colour texts from the game's data files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/color_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Color c(1, 1, 1, 1);
  bool ok = engine::ColorUtility::TryParseHtmlString(text, c);
  // A failure always leaves clear; a success always gives channels in 0..1.
  if (!ok && !c.Equals(engine::Color::clear())) __builtin_trap();
  if (ok &&
      (c.r < 0 || c.r > 1 || c.g < 0 || c.g > 1 || c.b < 0 || c.b > 1 || c.a < 0 || c.a > 1)) {
    __builtin_trap();
  }
  if (ok) {
    engine::Color back;
    std::string hex = "#" + engine::ColorUtility::ToHtmlStringRGBA(c);
    if (!engine::ColorUtility::TryParseHtmlString(hex, back) ||
        !(engine::Color32(back) == engine::Color32(c))) {
      __builtin_trap();
    }
  }
  return 0;
}
