/*
 * Holds the text being parsed and turns byte positions into the line and column of error messages.
 * The constructor converts the text and records where each line starts; LineAndColumn searches
 * that table, and FormatError builds on its result. Positions count bytes of the converted text,
 * not of the argument.
 */
#include "foundation/yaml/yaml_text_input.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "foundation/yaml/yaml_names.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

YamlTextInput::YamlTextInput(std::string_view text)
    : text_(engine::unicode::FromUtf8(std::span<const uint8_t>(
          reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
  line_starts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') line_starts_.push_back(static_cast<int>(i + 1));
  }
  line_starts_.push_back(Length());
}

char YamlTextInput::CharAt(int pos) const {
  if (!HasInput(pos)) throw std::out_of_range("position outside the text");
  return text_[static_cast<size_t>(pos)];
}

std::string YamlTextInput::Substring(int pos, int count) const {
  // Subtracting count avoids the integer overflow that pos + count could cause.
  if (pos < 0 || count < 0 || pos > Length() - count) {
    throw std::out_of_range("range outside the text");
  }
  return text_.substr(static_cast<size_t>(pos), static_cast<size_t>(count));
}

std::pair<int, int> YamlTextInput::LineAndColumn(int pos) const {
  // The first line start (after the leading 0) greater than pos ends pos's line.
  const auto after = std::upper_bound(line_starts_.begin() + 1, line_starts_.end(), pos);
  const int line = static_cast<int>(after - line_starts_.begin());
  if (after == line_starts_.end()) return {line, 1};
  int column = 1;
  const int end = std::min(pos, Length());
  for (int k = line_starts_[static_cast<size_t>(line - 1)]; k < end; ++k) {
    const auto c = static_cast<unsigned char>(text_[static_cast<size_t>(k)]);
    if (c == '\t') {
      // A tab counts as four columns wherever it stands.
      column += 4;
    } else if ((c & 0xC0) != 0x80) {
      column += 1;  // continuation bytes belong to the character before
    }
  }
  return {line, column};
}

std::string YamlTextInput::FormatError(int pos, std::string_view message) const {
  const auto [line, column] = LineAndColumn(pos);
  std::string at;
  if (HasInput(pos)) {
    size_t length = 1;
    // Decodes to learn the character's byte length, so the quoted text is not cut inside a
    // multi-byte character.
    engine::unicode::DecodeAt(text_, static_cast<size_t>(pos), &length);
    at = engine::Format(yaml_names::ErrorCharFormat, text_.substr(static_cast<size_t>(pos), length));
  }
  return engine::Format(yaml_names::ErrorFormat, line, column, at, message);
}

}  // namespace riposte
