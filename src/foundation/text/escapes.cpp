// Special-character escapes of the expression engine: "@(" makes '(' literal.
#include "foundation/text/expression_engine.h"
#include "foundation/text/syntax.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace uc = engine::unicode;

namespace {

// The special characters in a fixed order, with a reverse table from character to position. The
// position is what a protected character encodes, so both directions must use this one list.
struct Specials {
  std::string chars;
  int8_t index[128];
  Specials()
      : chars(std::string(syntax::kOperatorChars) + "?.$," + std::string(syntax::kSpecialTail)) {
    for (auto& i : index) i = -1;
    // Runs backwards so that, for a character listed twice, the lower index is written last and
    // wins.
    for (size_t i = chars.size(); i-- > 0;) {
      index[static_cast<unsigned char>(chars[i])] = static_cast<int8_t>(i);
    }
  }
  // The index of a special character, -1 for any other.
  int Of(char32_t c) const { return c < 128 ? index[c] : -1; }
};

const Specials& S() {
  static const Specials specials;
  return specials;
}

// Compares decoded characters, not bytes, so the set may hold characters longer than one byte.
bool InSet(std::string_view set, char32_t c) {
  for (size_t i = 0, len; i < set.size(); i += len) {
    if (uc::DecodeAt(set, i, &len) == c) return true;
  }
  return false;
}

}  // namespace

std::string_view ExpressionEngine::SpecialChars() {
  return S().chars;
}

char32_t ExpressionEngine::ProtectedChar(int32_t index) {
  return syntax::kProtectedBase + static_cast<char32_t>(index);
}

bool ExpressionEngine::IsProtected(char32_t c) {
  return c >= syntax::kProtectedBase && c < syntax::kProtectedBase + S().chars.size();
}

// Call only when IsProtected(c) holds: any other character would index outside the list.
char32_t ExpressionEngine::RestoreChar(char32_t c) {
  return static_cast<unsigned char>(S().chars[c - syntax::kProtectedBase]);
}

// "a(b" becomes "a@(b" unless '(' is in allowed. A character right after '@' is left alone, so
// text that is already escaped does not get a second escape.
std::string ExpressionEngine::EscapeSpecials(std::string_view text, std::string_view allowed) {
  const Specials& s = S();
  std::string out;
  out.reserve(text.size() * 2);
  bool after_escape = false;
  for (size_t i = 0, len; i < text.size(); i += len) {
    const char32_t c = uc::DecodeAt(text, i, &len);
    if (s.Of(c) >= 0 && c != U'@' && !after_escape && !InSet(allowed, c)) {
      out.push_back(syntax::kEscape);
    }
    out.append(text.substr(i, len));
    after_escape = c == U'@';
  }
  return out;
}

ExpressionEngine::Rewritten ExpressionEngine::RewriteEscapes(std::string_view text) {
  Rewritten r;
  if (text.size() < 2 || text.find(syntax::kEscape) == std::string_view::npos) {
    r.text = std::string(text);
    return r;
  }
  const Specials& s = S();
  r.text.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == syntax::kEscape && i + 1 < text.size()) {
      size_t len;
      const char32_t x = uc::DecodeAt(text, i + 1, &len);
      const int index = s.Of(x);
      if (index >= 0) {
        uc::Append(r.text, ProtectedChar(index));
        ++r.count;
      } else {
        // An escape before an ordinary character means nothing special, so both are copied
        // unchanged.
        r.text.append(text.substr(i, 1 + len));
      }
      // Steps over both characters, so the second one cannot start an escape of its own.
      i += 1 + len;
      continue;
    }
    // Copying single bytes keeps longer characters whole, because no byte of a multi-byte UTF-8
    // character equals the ASCII escape.
    r.text.push_back(text[i++]);
  }
  return r;
}

ExpressionEngine::Rewritten ExpressionEngine::ProtectSpecials(std::string_view text,
                                                              std::string_view allowed) {
  // Escaping first gives bare and already escaped specials the same form, so one rewrite protects
  // both.
  return RewriteEscapes(EscapeSpecials(text, allowed));
}

std::string ExpressionEngine::RestoreSpecials(std::string_view text) {
  // Protected characters are three-byte sequences starting with 0xE2.
  if (text.find('\xE2') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0, len; i < text.size(); i += len) {
    const char32_t c = uc::DecodeAt(text, i, &len);
    if (IsProtected(c)) {
      // Only the character itself comes back, not its escape: "@(" that was protected is restored
      // as "(".
      out.push_back(static_cast<char>(RestoreChar(c)));
    } else {
      out.append(text.substr(i, len));
    }
  }
  return out;
}

}  // namespace riposte
