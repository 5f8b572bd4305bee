/*
 * Three separate checks on a typed name; the alphabet check and the digits check share one loop
 * that decodes a character at a time.
 */
#include "ui/windows/nickname_rules.h"

#include <cstddef>

#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// Letters of the scripts the game's texts use: Latin (with its accented blocks), Greek, Cyrillic.
bool IsNameLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  // The range also holds the multiplication sign 0xD7 and the division sign 0xF7, so both are cut
  // out.
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return (c >= 0x386 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF);
}

// An empty text passes whatever the test is, so Characters accepts "" while NotOnlyDigits, which
// negates the answer, refuses it.
template <class Test>
bool AllCharacters(const std::string& text, Test test) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = engine::unicode::DecodeAt(text, i, &length);
    if (!test(c)) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool NicknameRules::Length(const std::string& text) {
  const std::size_t n = engine::unicode::Length(text);
  return n >= 3 && n <= 16;
}

bool NicknameRules::Characters(const std::string& text) {
  return AllCharacters(text, [](char32_t c) { return IsNameLetter(c) || (c >= U'0' && c <= U'9') || c == U'_'; });
}

bool NicknameRules::NotOnlyDigits(const std::string& text) {
  return !AllCharacters(text, [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

}  // namespace riposte
