/*
 * Splits a text at '|' into three parts and keeps the rejoined text beside them. Parse and the
 * constructor from parts both end in Join, because equality compares only the joined text while
 * the prefix matches compare the parts.
 */
#include "content/rules/text_key.h"

#include <vector>

namespace riposte {

TextKey::TextKey(std::string first, std::string second, std::string third)
    : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)) {
  Join();
}

void TextKey::Parse(std::string_view text) {
  std::string_view parts[3];
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = text.find('|', start);
    parts[i] = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // "a|b" leaves the loop at i = 1 with "b" taken, so only the third part is blanked here; the
    // joined text becomes "a|b|".
    if (end == std::string_view::npos) {
      for (int rest = i + 1; rest < 3; ++rest) parts[rest] = {};
      break;
    }
    start = end + 1;
  }
  first_ = parts[0];
  second_ = parts[1];
  third_ = parts[2];
  Join();
}

bool TextKey::MatchesParts(std::string_view first, std::string_view second,
                           std::string_view third) const {
  return first_ == first && second_ == second && third_ == third;
}

bool TextKey::MatchesPrefix(std::string_view first, std::string_view second) const {
  return first_ == first && second_ == second;
}

bool TextKey::MatchesPrefixText(std::string_view text) const {
  const TextKey other(text);
  return MatchesPrefix(other.first_, other.second_);
}

}  // namespace riposte
