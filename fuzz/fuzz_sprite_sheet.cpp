// The sprite-sheet descriptor reader on any document: a frame list or SpriteSheetError.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "core/util/sprite_sheet_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  try {
    const riposte::SheetDescriptor sheet = riposte::SpriteSheetReader::Read("fuzz", document);
    for (const auto& frame : sheet.frames) {
      if (!frame.rect) __builtin_trap();  // a frame without rectangle must have been refused
    }
  } catch (const riposte::SpriteSheetError&) {
  }
  return 0;
}
