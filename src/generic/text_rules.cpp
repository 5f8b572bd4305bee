/*
 * Checks texts by length and by two replaceable character sets. The set checks decode the text and
 * the set one character at a time, so a multi-byte character is compared whole.
 */
#include "generic/internal/text_rules.h"

#include "generic/internal/generic_names.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace uc = engine::unicode;
namespace {

struct Charsets {
  std::string a{names::generic::kCharsetA};
  std::string b{names::generic::kCharsetB};
};

Charsets& Sets() {
  static Charsets sets;
  return sets;
}

bool Holds(std::string_view charset, char32_t c) {
  size_t len = 0;
  // DecodeAt writes the character's byte length to len, and the loop then advances by it.
  for (size_t i = 0; i < charset.size(); i += len) {
    if (uc::DecodeAt(charset, i, &len) == c) return true;
  }
  return false;
}

// Stops at the first character outside the set; an empty text passes.
bool OnlyFrom(std::string_view text, std::string_view charset) {
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    if (!Holds(charset, uc::DecodeAt(text, i, &len))) return false;
  }
  return true;
}

}  // namespace

// Only the space character counts as blank: a lone tab gives true.
bool TextRules::HasNonSpace(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

bool TextRules::LongerThan2(std::string_view text) { return uc::Length(text) > 2; }

bool TextRules::AtMost10(std::string_view text) { return uc::Length(text) <= 10; }

bool TextRules::OnlyCharsetA(std::string_view text) { return OnlyFrom(text, Sets().a); }

bool TextRules::OnlyCharsetB(std::string_view text) { return OnlyFrom(text, Sets().b); }

// Rules run in table order up to the first failure. The messages are not used, and an empty table
// passes.
bool TextRules::CheckAll(std::string_view text, const RuleTable& rules) {
  for (const auto& [rule, message] : rules) {
    if (!rule(text)) return false;
  }
  return true;
}

const std::string& TextRules::CharsetA() { return Sets().a; }
const std::string& TextRules::CharsetB() { return Sets().b; }

void TextRules::SetCharsets(std::string a, std::string b) {
  Sets().a = std::move(a);
  Sets().b = std::move(b);
}

void TextRules::ResetForTests() { Sets() = Charsets(); }

}  // namespace riposte
