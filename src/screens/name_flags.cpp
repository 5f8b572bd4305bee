#include "screens/name_flags.h"

#include "platform/engine/unicode.h"

namespace riposte {

int NameFlags::Parse(std::string_view text) {
  std::string lower;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    engine::unicode::Append(lower, engine::unicode::ToLower(engine::unicode::DecodeAt(text, i, &length)));
    i += length;
  }
  if (lower.empty()) return 0;
  for (int i = 0; i < 4; ++i) {
    if (lower == kNames[i]) return 1 << i;
  }
  return 0;
}

}  // namespace riposte
