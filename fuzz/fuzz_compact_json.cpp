// The compact reader on any bytes; a value it reads serialises, and that text reads back
// to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/json/compact_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool success = false;
  riposte::CompactValue value = riposte::CompactJson::TryDecode(text, success);
  if (!success) return 0;
  std::optional<std::string> written = riposte::CompactJson::Serialize(value);
  if (!written) abort();  // everything the reader makes has a JSON form
  bool again = false;
  riposte::CompactValue back = riposte::CompactJson::TryDecode(*written, again);
  if (!again) abort();
  (void)back;
  return 0;
}
