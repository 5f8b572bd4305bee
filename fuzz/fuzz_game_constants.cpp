// The constants document (its templates resolved first) and the AI constants document, data
// files a download may replace: the first byte picks the reader; any document is read or refused
// with a configuration error.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "data/config_error.h"
#include "data/game_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data + 1, size - 1)) return 0;
  try {
    if (data[0] & 1) {
      riposte::GameConstants::ApplyAiConstantsDocument(document);
    } else {
      riposte::GameConstants::ApplyConstantsDocument(document);
    }
  } catch (const riposte::ConfigError&) {
  }
  riposte::GameConstants::ResetForTests();
  return 0;
}
