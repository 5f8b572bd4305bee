#pragma once
// Small text helpers for split, join, trim and case: stateless, UTF-8 throughout, lengths and
// positions in characters (code points). A missing text (none) is an empty optional; the
// separators and bracket characters are single characters. Kept apart from StringUtils, whose
// members are others.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

class StringHelpers {
 public:
  using Text = std::optional<std::string>;
  using Texts = std::vector<Text>;

  // None for an empty or missing text; else {before, after} of the first (last) separator,
  // or {text, none} when it does not occur.
  static std::optional<std::vector<Text>> SplitAtFirst(NullableText text, char32_t separator);
  static std::optional<std::vector<Text>> SplitAtLast(NullableText text, char32_t separator);
  // Carriage returns dropped; each line feed ends a line (empty lines kept); a non-empty rest
  // after the last line feed is the last line.
  static std::vector<std::string> SplitLines(std::string_view text);
  // Words between line feeds, carriage returns and spaces (a tab is part of a word).
  static std::vector<std::string> SplitWords(std::string_view text);
  // Each word (cut at any character of `delimiters`, empty pieces dropped) with its count, in
  // order of first appearance. A missing text or delimiter text throws std::invalid_argument.
  static std::vector<std::pair<std::string, int>> CountWords(NullableText text, NullableText delimiters);
  // Every absolute web address in the text, in order.
  static std::vector<std::string> Matches(std::string_view text);

  static std::string JoinOptional(NullableText first, std::string_view separator, std::string_view second);
  static std::string JoinNonEmpty(NullableText first, std::string_view separator, NullableText second);
  // The texts with the separator between the kept ones; a text equal to `skip` is left out
  // (a missing skip leaves out the missing texts).
  static std::string Join(const Texts& texts, std::string_view separator, NullableText skip);
  static std::string JoinSkippingEmpty(const Texts& texts, std::string_view separator);
  static std::string JoinSkippingMissing(const Texts& texts, std::string_view separator);
  // prefix, every text (a missing one as empty) with the separator between, suffix.
  static std::string JoinWrapped(const Texts& texts, std::string_view separator,
                                 NullableText prefix = std::nullopt, NullableText suffix = std::nullopt);

  // The first `length` characters.
  static std::string Truncate(std::string_view text, std::size_t length);
  // Strictly between the first opening and the first closing character when the opening one
  // comes first (the closing one is looked for from the start); else empty; none for none.
  static Text Between(NullableText text, char32_t open, char32_t close);
  // The same with the last occurrences.
  static Text BetweenLast(NullableText text, char32_t open, char32_t close);

  static bool StartsWithUpper(std::string_view text);
  // The first character in upper (lower) case when it is a lower (upper) case letter.
  static std::string Capitalize(std::string_view text);
  static std::string Uncapitalize(std::string_view text);
};

}  // namespace riposte
