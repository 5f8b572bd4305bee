// The property-list reader on any bytes: it loads or refuses with its own error, and what it
// loads writes as text that loads to the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/xml_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  riposte::XmlStore store;
  try {
    store.ReadText(text);
  } catch (const riposte::XmlStoreError&) {
    return 0;
  }
  const std::string written = store.ToText();
  riposte::XmlStore again;
  again.ReadText(written);
  if (again.ToText() != written) std::abort();
  return 0;
}
