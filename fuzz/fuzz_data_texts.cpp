// Small readers of data texts that downloads may replace. The first byte picks the reader:
// the template entries of the constants document (resolved in place before it is read), dates
// of data texts under a few cultures, and colour texts of the content tables.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "data/color_utils.h"
#include "data/config_error.h"
#include "data/date_text.h"
#include "data/xml_templates.h"

using namespace riposte;

namespace {

void FuzzTemplates(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return;
  try {
    XmlTemplates::Resolve(document);
  } catch (const ConfigError&) {
  }
}

void FuzzDate(std::string_view text) {
  for (std::string_view culture : {"", "en-US", "de-DE", "fr-FR", "ja-JP"}) DateText::Parse(text, culture);
}

// Hexadecimal colours are bytes; a triple clamps only above 255 (a negative number stays).
void FuzzColour(std::string_view text) {
  for (const engine::Color& c : {ColorUtils::ParseHex(text, 0.5f), ColorUtils::ParseHexOpaque(text)}) {
    for (float v : {c.r, c.g, c.b, c.a}) {
      if (!(v >= 0.0f && v <= 1.0f)) __builtin_trap();
    }
  }
  const engine::Color c = ColorUtils::ParseTriple(text);
  for (float v : {c.r, c.g, c.b}) {
    if (!std::isfinite(v) || v > 1.0f) __builtin_trap();
  }
  if (c.a != 1.0f) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      FuzzTemplates(text);
      break;
    case 1:
      FuzzDate(text);
      break;
    default:
      FuzzColour(text);
  }
  return 0;
}
