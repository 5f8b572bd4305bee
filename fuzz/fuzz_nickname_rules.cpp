// The nickname window's text rules over whatever the player types (any bytes, invalid UTF-8
// too): each answers without reading past the text, and the rules agree with each other.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/windows/nickname_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::NicknameRules;
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool length = NicknameRules::Length(text);
  const bool characters = NicknameRules::Characters(text);
  const bool notOnlyDigits = NicknameRules::NotOnlyDigits(text);
  // Sixteen characters are at most 64 bytes; three are at least three.
  if (length && (size < 3 || size > 64)) __builtin_trap();
  // The empty text holds only digits; a text of digits alone passes the character rule.
  if (text.empty() && notOnlyDigits) __builtin_trap();
  if (!notOnlyDigits && !characters) __builtin_trap();
  // Accepted names are plain text: no control character, no separator of the server's lists.
  if (characters) {
    for (unsigned char c : text) {
      if (c < 0x20 || c == ';' || c == ',' || c == ' ') __builtin_trap();
    }
  }
  return 0;
}
