/*
 * Copies text into malloc'ed C strings and turns such strings back into std::string, freeing them
 * on the way.
 */
#include "platform/native/native_string.h"

#include <cstdlib>
#include <cstring>

namespace native {

char* CopyString(std::string_view text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

void FreeString(char* text) {
  std::free(text);
}

std::optional<std::string> TakeString(char* text) {
  if (!text) return std::nullopt;
  // Reads up to the first null byte, so text after an embedded one is dropped.
  std::string out(text);
  FreeString(text);
  return out;
}

}  // namespace native
