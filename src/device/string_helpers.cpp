/*
 * Implements the text helpers over UTF-8 bytes. Those taking arbitrary separator characters decode
 * the text one code point at a time and cut at byte offsets, while line, word and address scanning
 * compares bytes directly. The split, between and join pairs share one worker each, differing by a
 * flag or a skip value. Missing and empty texts are kept apart, and several results depend on that
 * difference.
 */
#include "device/string_helpers.h"

#include <algorithm>
#include <stdexcept>

#include "device/internal/helper_texts.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace uc = engine::unicode;
namespace {

// Byte offsets of every occurrence of the character.
std::vector<std::size_t> StringHelpersFind(std::string_view text, char32_t c) {
  // Stepping by the decoded length means a separator is compared with whole characters, never with
  // a byte in the middle of one.
  std::vector<std::size_t> at;
  std::size_t len = 0;
  for (std::size_t i = 0; i < text.size(); i += len) {
    if (uc::DecodeAt(text, i, &len) == c) at.push_back(i);
  }
  return at;
}

std::optional<std::vector<StringHelpers::Text>> SplitAt(NullableText text, char32_t separator, bool last) {
  if (!text || text->empty()) return std::nullopt;
  const auto at = StringHelpersFind(*text, separator);
  // None as the second part says the separator was not found; a separator at the very end gives an
  // empty string there instead.
  if (at.empty()) return std::vector<StringHelpers::Text>{std::string(*text), std::nullopt};
  const std::size_t i = last ? at.back() : at.front();
  // The separator may take several bytes, so its encoded length is skipped. "a=b=c" has '=' at 1
  // and 3: the first split gives "a" and "b=c", the last "a=b" and "c".
  const std::size_t len = uc::Encode(separator).size();
  return std::vector<StringHelpers::Text>{std::string(text->substr(0, i)), std::string(text->substr(i + len))};
}

// The text strictly between the first (last) opening and the first (last) closing character,
// when the opening one comes first; else empty.
StringHelpers::Text BetweenOf(NullableText text, char32_t open, char32_t close, bool last) {
  if (!text) return std::nullopt;
  const auto opens = StringHelpersFind(*text, open);
  const auto closes = StringHelpersFind(*text, close);
  if (opens.empty() || closes.empty()) return std::string();
  // Brackets are not paired by nesting. For "((a))" the first opening (0) and first closing (3)
  // give "(a", while the last ones (1 and 4) give "a)".
  const std::size_t from = last ? opens.back() : opens.front();
  const std::size_t to = last ? closes.back() : closes.front();
  // Equality occurs when both characters are the same, as in "|a|" with '|' twice: both offsets
  // are 0 and the result is empty.
  if (from >= to) return std::string();
  const std::size_t open_len = uc::Encode(open).size();
  return std::string(text->substr(from + open_len, to - from - open_len));
}

std::string ChangeFirst(std::string_view text, bool upper) {
  if (text.empty()) return {};
  std::size_t len = 0;
  const char32_t c = uc::DecodeAt(text, 0, &len);
  // Digits, symbols and letters already in the wanted case leave the text unchanged.
  if (upper ? !uc::IsLower(c) : !uc::IsUpper(c)) return std::string(text);
  std::string out = uc::Encode(upper ? uc::ToUpper(c) : uc::ToLower(c));
  // The rest is taken from the old character's length, since the converted one may take a
  // different number of bytes.
  out.append(text.substr(len));
  return out;
}

}  // namespace

std::optional<std::vector<StringHelpers::Text>> StringHelpers::SplitAtFirst(NullableText text, char32_t separator) {
  return SplitAt(text, separator, false);
}

std::optional<std::vector<StringHelpers::Text>> StringHelpers::SplitAtLast(NullableText text, char32_t separator) {
  return SplitAt(text, separator, true);
}

std::vector<std::string> StringHelpers::SplitLines(std::string_view text) {
  // Whole runs between breaks are copied at once: a large text (a packed backup's user file)
  // is one line of many kilobytes.
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no further line feed, find gives npos, and min turns that into the end of the text.
    const std::size_t stop = std::min(text.find('\n', at), text.size());
    // The line's runs between carriage returns.
    for (std::size_t from = at; from < stop;) {
      const std::size_t cr = std::min(text.find('\r', from), stop);
      line.append(text.substr(from, cr - from));
      from = cr + 1;
    }
    // The unfinished last line stays in the buffer and is added after the loop if it is not empty.
    if (stop == text.size()) break;
    lines.push_back(std::move(line));
    // A moved-from string has unspecified contents, so it must be cleared before reuse.
    line.clear();
    at = stop + 1;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> StringHelpers::SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Going byte by byte is enough here: the three separators are ASCII, and no byte of a multi-byte
  // UTF-8 character has an ASCII value.
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::vector<std::pair<std::string, int>> StringHelpers::CountWords(NullableText text, NullableText delimiters) {
  if (!text) throw std::invalid_argument("CountWords: the text is missing");
  if (!delimiters) throw std::invalid_argument("CountWords: the delimiters are missing");
  std::vector<std::pair<std::string, int>> counts;
  // Maps each word to its position in the result, so repeats are found by lookup while the result
  // keeps its order. "b a b" cut at spaces gives b 2, a 1.
  std::map<std::string, std::size_t, std::less<>> index;
  auto add = [&](std::string& word) {
    if (word.empty()) return;
    if (auto it = index.find(word); it != index.end()) {
      ++counts[it->second].second;
    } else {
      // The size before the append is the new entry's position, so this line must come first.
      index.emplace(word, counts.size());
      counts.emplace_back(word, 1);
    }
    word.clear();
  };
  std::string word;
  std::size_t len = 0;
  for (std::size_t i = 0; i < text->size(); i += len) {
    const char32_t c = uc::DecodeAt(*text, i, &len);
    // Delimiters are compared as whole characters. An empty delimiter text never matches, so the
    // entire text counts as one word.
    if (!StringHelpersFind(*delimiters, c).empty()) {
      add(word);
    } else {
      word.append(text->substr(i, len));
    }
  }
  // The last word has no delimiter after it to trigger the add.
  add(word);
  return counts;
}

// Scans by hand for a scheme, at least one host character, an optional port and an optional path.
// Schemes are tried in list order, and the first that yields a host wins.
std::vector<std::string> StringHelpers::Matches(std::string_view text) {
  namespace n = names::helpers;
  const std::string_view host_chars = n::kWebAddressHostChars;
  const std::string_view stops = n::kWebAddressPathStops;
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::string> found;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = std::string_view::npos;
    for (std::string_view scheme : n::kWebAddressSchemes) {
      if (text.substr(i, scheme.size()) != scheme) continue;
      std::size_t j = i + scheme.size();
      const std::size_t host = j;
      while (j < text.size() && host_chars.find(text[j]) != std::string_view::npos) ++j;
      if (j == host) continue;
      // A colon is taken as the start of a port only when a digit follows, so one that merely ends
      // a clause stays outside the address.
      if (j + 1 < text.size() && text[j] == ':' && is_digit(text[j + 1])) {
        ++j;
        while (j < text.size() && is_digit(text[j])) ++j;
      }
      // Only a slash opens the path part. It then runs to a stop character, a space or a control
      // character from tab to carriage return.
      if (j < text.size() && text[j] == '/') {
        while (j < text.size() && stops.find(text[j]) == std::string_view::npos &&
               !(text[j] == ' ' || (text[j] >= '\t' && text[j] <= '\r'))) {
          ++j;
        }
      }
      end = j;
      break;
    }
    if (end == std::string_view::npos) {
      ++i;
      continue;
    }
    found.emplace_back(text.substr(i, end - i));
    // Continuing after the match keeps results from overlapping.
    i = end;
  }
  return found;
}

// The second text is not checked: "a", "-" and an empty second give "a-", where JoinNonEmpty gives
// "a".
std::string StringHelpers::JoinOptional(NullableText first, std::string_view separator, std::string_view second) {
  if (!first || first->empty()) return std::string(second);
  std::string out(*first);
  out.append(separator);
  out.append(second);
  return out;
}

std::string StringHelpers::JoinNonEmpty(NullableText first, std::string_view separator, NullableText second) {
  if (!first || first->empty()) return std::string(second.value_or(std::string_view()));
  if (!second || second->empty()) return std::string(*first);
  std::string out(*first);
  out.append(separator);
  out.append(*second);
  return out;
}

std::string StringHelpers::Join(const Texts& texts, std::string_view separator, NullableText skip) {
  std::string out;
  // Tracks kept texts instead of testing whether the output is empty, because a kept text may
  // itself be empty: "" and "b" joined by "," must give ",b".
  bool any = false;
  for (const Text& text : texts) {
    // A missing text never equals a present skip, so it is then kept as an empty piece.
    const bool skipped = skip ? (text && *text == *skip) : !text;
    if (skipped) continue;
    if (any) out.append(separator);
    if (text) out.append(*text);
    any = true;
  }
  return out;
}

std::string StringHelpers::JoinSkippingEmpty(const Texts& texts, std::string_view separator) {
  // The skip value is present but empty, so only empty texts are left out: "a", none, "b" with ","
  // gives "a,,b".
  return Join(texts, separator, std::string_view());
}

std::string StringHelpers::JoinSkippingMissing(const Texts& texts, std::string_view separator) {
  return Join(texts, separator, std::nullopt);
}

std::string StringHelpers::JoinWrapped(const Texts& texts, std::string_view separator, NullableText prefix,
                                       NullableText suffix) {
  std::string out(prefix.value_or(std::string_view()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.append(separator);
    if (texts[i]) out.append(*texts[i]);
  }
  out.append(suffix.value_or(std::string_view()));
  return out;
}

std::string StringHelpers::Truncate(std::string_view text, std::size_t length) {
  // The length counts characters and is converted to bytes first: 2 characters of "héllo" are the
  // 3 bytes of "hé".
  return std::string(text.substr(0, uc::ByteOffset(text, length)));
}

StringHelpers::Text StringHelpers::Between(NullableText text, char32_t open, char32_t close) {
  return BetweenOf(text, open, close, false);
}

StringHelpers::Text StringHelpers::BetweenLast(NullableText text, char32_t open, char32_t close) {
  return BetweenOf(text, open, close, true);
}

bool StringHelpers::StartsWithUpper(std::string_view text) {
  if (text.empty()) return false;
  std::size_t len = 0;
  return uc::IsUpper(uc::DecodeAt(text, 0, &len));
}

std::string StringHelpers::Capitalize(std::string_view text) { return ChangeFirst(text, true); }

std::string StringHelpers::Uncapitalize(std::string_view text) { return ChangeFirst(text, false); }

}  // namespace riposte
