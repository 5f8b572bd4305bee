// Record inheritance on any document: deep, cyclic and diamond-shaped base lists end in bounded
// time and memory, never in a crash or a stack overflow.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "content/config/record_inheritance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  riposte::RecordInheritance::Expand(document);
  return 0;
}
