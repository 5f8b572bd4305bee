/*
 * Works on UTF-8 texts by character: indexes and lengths count code points, not bytes. Methods
 * that need to reach a character by its index decode the text to UTF-32 first and encode what they
 * return, while the simpler scans walk the bytes once with DecodeAt and copy the original bytes.
 * DelimiterSplit hands out its pieces one at a time and keeps its place between steps. Color tags,
 * expression results, hashing, case mapping and directory listing are built on the same helpers.
 */
#include "foundation/text/string_utils.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "foundation/date_time.h"
#include "foundation/log.h"
#include "foundation/text/expression_engine.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace uc = engine::unicode;

namespace {

constexpr std::string_view kDecorateOpen = "<color=";
constexpr std::string_view kDecorateEndOpen = ">";
constexpr std::string_view kDecorateClose = "</color>";
constexpr std::string_view kStyleA = "yellow";
constexpr std::string_view kStyleB = "cyan";

// One element per code point, so a character index can be used directly on the result. DecodeAt
// sets len before the loop step reads it.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0, len; i < text.size(); i += len) out.push_back(uc::DecodeAt(text, i, &len));
  return out;
}

std::string Encode(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) uc::Append(out, c);
  return out;
}

// The set is itself UTF-8 and is decoded again for each lookup, which suits short sets; a byte
// search could match half of a longer character.
bool SetContains(std::string_view set, char32_t c) {
  for (size_t i = 0, len; i < set.size(); i += len) {
    if (uc::DecodeAt(set, i, &len) == c) return true;
  }
  return false;
}

[[noreturn]] void IndexError() {
  throw std::out_of_range("Index was outside the text.");
}

}  // namespace

// Moves to the next piece, where each delimiter is a piece of its own and no empty pieces arise:
// "a,,b" split at the comma gives "a", ",", ",", "b". The iterator is done only on the step after
// the last piece.
void DelimiterSplit::iterator::Advance() {
  const std::string& text = owner_->text_;
  // The previous step stopped at a delimiter and noted its length in bytes; it is handed out now,
  // before the search goes on.
  if (pending_ > 0) {
    piece_.assign(text, pos_, pending_);
    pos_ += pending_;
    pending_ = 0;
    return;
  }
  if (pos_ >= text.size()) {
    done_ = true;
    return;
  }
  size_t i = pos_, len = 0;
  while (i < text.size() && !owner_->IsDelimiter(uc::DecodeAt(text, i, &len))) i += len;
  if (i == text.size()) {
    piece_.assign(text, pos_);
    pos_ = text.size();
  } else if (i == pos_) {
    // A delimiter right at the current position has no text before it, so it becomes the piece at
    // once.
    piece_.assign(text, i, len);
    pos_ = i + len;
  } else {
    piece_.assign(text, pos_, i - pos_);
    pos_ = i;
    // The text before the delimiter goes out first. pos_ stays on the delimiter, and a nonzero
    // pending_ tells the next call to deliver it.
    pending_ = len;
  }
}

bool DelimiterSplit::IsDelimiter(char32_t c) const {
  return delimiters_.find(c) != std::u32string::npos;
}

bool StringUtils::ContainsChar(std::string_view text, char32_t c) {
  return SetContains(text, c);
}

int32_t StringUtils::CountChar(std::string_view text, char32_t c) {
  int32_t n = 0;
  // The comparison adds 1 or 0.
  for (size_t i = 0, len; i < text.size(); i += len) n += uc::DecodeAt(text, i, &len) == c;
  return n;
}

int32_t StringUtils::CountCharOrZero(NullableText text, char32_t c) {
  return IsNullOrEmpty(text) ? 0 : CountChar(*text, c);
}

bool StringUtils::ContainsAnyChar(std::string_view text, std::string_view set) {
  for (size_t i = 0, len; i < text.size(); i += len) {
    if (SetContains(set, uc::DecodeAt(text, i, &len))) return true;
  }
  return false;
}

char32_t StringUtils::LastChar(std::string_view text) {
  if (text.empty()) IndexError();
  const size_t start = uc::PreviousStart(text, text.size());
  size_t len;
  const char32_t c = uc::DecodeAt(text, start, &len);
  // When the character decoded at start does not end exactly at the end of the text, the tail is
  // malformed and the last byte is returned as the character.
  return start + len == text.size() ? c : static_cast<unsigned char>(text.back());
}

bool StringUtils::HasSlash(std::string_view text) {
  return text.find_first_of("/\\") != std::string_view::npos;
}

int32_t StringUtils::LongestDigitRun(std::string_view text) {
  int32_t run = 0, best = 0;
  for (size_t i = 0, len; i < text.size(); i += len) {
    if (uc::IsDigit(uc::DecodeAt(text, i, &len))) {
      ++run;
    } else {
      best = std::max(best, run);
      run = 0;
    }
  }
  // A run that reaches the end of the text was not closed by another character, so it is compared
  // here: "a12b345" gives 3.
  return std::max(best, run);
}

// Tells whether part stands in text at a character index. A part that would run past the end gives
// false, not an error. The order of the checks matters: an empty part matches before a negative
// index is rejected.
bool StringUtils::MatchesAt(std::string_view text, int32_t index, std::string_view part,
                            bool ignore_case) {
  const std::u32string t = Decode(text), p = Decode(part);
  // The sum is made in 64 bits so that a large index cannot overflow.
  if (static_cast<int64_t>(t.size()) < int64_t{index} + static_cast<int64_t>(p.size())) {
    return false;
  }
  if (p.empty()) return true;
  if (index < 0) IndexError();
  for (size_t k = 0; k < p.size(); ++k) {
    char32_t a = t[index + k], b = p[k];
    if (ignore_case) {
      a = uc::ToLower(a);
      b = uc::ToLower(b);
    }
    if (a != b) return false;
  }
  return true;
}

// The limit bounds where the match starts, not where it ends: "bc" in "abcabc" from 2 is found at
// 4, so limit 5 gives 4 and limit 4 gives -1. A start equal to the length is allowed; beyond it
// the call throws.
int32_t StringUtils::IndexOfBefore(std::string_view text, std::string_view part, int32_t start,
                                   int32_t limit) {
  const std::u32string t = Decode(text), p = Decode(part);
  if (start < 0 || static_cast<size_t>(start) > t.size()) IndexError();
  const size_t found = t.find(p, static_cast<size_t>(start));
  if (found == std::u32string::npos) return -1;
  return static_cast<int64_t>(found) < limit ? static_cast<int32_t>(found) : -1;
}

std::vector<int32_t> StringUtils::IndexesOfAny(std::string_view text, std::u32string_view chars) {
  std::vector<int32_t> out;
  int32_t index = 0;
  for (size_t i = 0, len; i < text.size(); i += len, ++index) {
    if (chars.find(uc::DecodeAt(text, i, &len)) != std::u32string_view::npos) {
      out.push_back(index);
    }
  }
  return out;
}

int32_t StringUtils::SkipWhiteSpace(std::string_view text, int32_t start) {
  return FindFirst(text, start, [](char32_t c) { return !uc::IsWhiteSpace(c); });
}

int32_t StringUtils::FindWhiteSpace(std::string_view text, int32_t start) {
  return FindFirst(text, start, [](char32_t c) { return uc::IsWhiteSpace(c); });
}

// Returns the first index at or after start whose character satisfies the predicate, or -1.
// Characters before start are still decoded, because their byte lengths are needed to count. A
// start past the end gives -1, a negative one throws.
int32_t StringUtils::FindFirst(std::string_view text, int32_t start,
                               const std::function<bool(char32_t)>& predicate) {
  if (start < 0) IndexError();
  int32_t index = 0;
  for (size_t i = 0, len; i < text.size(); i += len, ++index) {
    const char32_t c = uc::DecodeAt(text, i, &len);
    if (index >= start && predicate(c)) return index;
  }
  return -1;
}

int32_t StringUtils::SkipWhiteSpaceBack(std::string_view text, int32_t start) {
  const std::u32string t = Decode(text);
  // A start past the end is pulled back to the last character. The index is signed, so an empty
  // text or a negative start skips the loop and gives -1.
  for (int64_t i = std::min<int64_t>(start, static_cast<int64_t>(t.size()) - 1); i >= 0; --i) {
    if (!uc::IsWhiteSpace(t[i])) return static_cast<int32_t>(i);
  }
  return -1;
}

// Both ends are included: "hello" with 1 and 3 gives "ell". A last index one below the first means
// an empty range and returns before the bounds are checked; anything lower throws.
std::string StringUtils::SubstringBetween(std::string_view text, int32_t first, int32_t last) {
  if (int64_t{last} < int64_t{first} - 1) {
    throw std::out_of_range("The last index lies before the first.");
  }
  if (last == first - 1) return {};
  const std::u32string t = Decode(text);
  if (first < 0 || static_cast<size_t>(last) >= t.size()) IndexError();
  return Encode(std::u32string_view(t).substr(first, last - first + 1));
}

// Removes the characters from..to, both included: "abcdef" with 1 and 3 gives "aef". Where from >=
// to, or the range starts at or ends beyond the length, the text comes back as it was. A from
// below 1 removes from the beginning.
std::string StringUtils::RemoveRange(std::string_view text, int32_t from, int32_t to) {
  if (from >= to) return std::string(text);
  const std::u32string t = Decode(text);
  const auto length = static_cast<int64_t>(t.size());
  if (length <= from || length < to) return std::string(text);
  std::u32string out;
  if (from >= 1) out.append(t, 0, from);
  if (int64_t{to} + 1 < length) out.append(t, to + 1);
  return Encode(out);
}

std::string StringUtils::PadRight(std::string_view text, int32_t total, char32_t pad) {
  // Measured in characters, so accented or wide letters pad to the same count as ASCII. A text
  // already long enough is not cut.
  const auto length = static_cast<int64_t>(uc::Length(text));
  std::string out(text);
  for (int64_t n = length; n < total; ++n) uc::Append(out, pad);
  return out;
}

std::string StringUtils::KeepChars(std::string_view text, std::string_view allowed) {
  std::string out;
  for (size_t i = 0, len; i < text.size(); i += len) {
    // The source bytes are copied rather than encoded again, so what is kept stays byte for byte
    // the same.
    if (SetContains(allowed, uc::DecodeAt(text, i, &len))) out.append(text.substr(i, len));
  }
  return out;
}

std::string StringUtils::RemoveChars(std::string_view text, std::string_view removed) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0, len; i < text.size(); i += len) {
    if (!SetContains(removed, uc::DecodeAt(text, i, &len))) out.append(text.substr(i, len));
  }
  return out;
}

std::vector<char32_t> StringUtils::ToCharList(NullableText text) {
  if (IsNullOrEmpty(text)) return {};
  const std::u32string t = Decode(*text);
  return std::vector<char32_t>(t.begin(), t.end());
}

std::string StringUtils::FromCharList(std::span<const char32_t> chars) {
  return Encode(std::u32string_view(chars.data(), chars.size()));
}

std::string StringUtils::ToForwardSlashes(std::string_view text) {
  std::string out(text);
  // Both slashes are ASCII and cannot occur inside a longer UTF-8 character, so replacing bytes is
  // enough.
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

DelimiterSplit StringUtils::SplitKeepDelimiters(std::string_view text,
                                                std::string_view delimiters) {
  return DelimiterSplit(std::string(text), Decode(delimiters));
}

// Converting to ticks and taking the epoch off again applies the range check for years 1 to 9999.
// The result is in the device's local time zone, month first.
std::string StringUtils::UnixMillisToLocalText(int64_t ms) {
  const int64_t ticks =
      ValueConvert::UnixMillisToTicks(static_cast<double>(ms)) - DateTime::kUnixEpochTicks;
  // Whole seconds toward the past; the pattern shows no fraction.
  int64_t seconds = ticks / 10000000;
  // Division truncates toward zero, so times before 1970 need one more step down: -1500 ms is
  // -15000000 ticks, which divides to -1 and becomes -2.
  if (ticks % 10000000 < 0) --seconds;
  const auto t = static_cast<time_t>(seconds);
  struct tm local {};
  if (!localtime_r(&t, &local)) throw std::out_of_range("The time cannot be shown.");
  // tm_mon counts from 0 and tm_year from 1900, hence the additions.
  return engine::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}", local.tm_mon + 1,
                        local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

// A missing content or style counts as empty, so the opening and closing tags are written in any
// case.
std::string StringUtils::Decorate(NullableText content, NullableText style) {
  std::string out(kDecorateOpen);
  out.append(style.value_or(""));
  out.append(kDecorateEndOpen);
  out.append(content.value_or(""));
  out.append(kDecorateClose);
  return out;
}

std::string StringUtils::DecorateInt(int32_t value, NullableText style) {
  return Decorate(engine::FormatInt(value), style);
}

std::string StringUtils::DecorateFloat(float value, NullableText style) {
  return Decorate(engine::FormatFloat(value), style);
}

void StringUtils::LogStyled(NullableText message, NullableText style) {
  Log::Info(Decorate(message, style));
}

void StringUtils::LogStyleA(NullableText message) {
  LogStyled(message, kStyleA);
}
void StringUtils::LogStyleB(NullableText message) {
  LogStyled(message, kStyleB);
}

// The result is a text even for a number: "2+3*4" gives "14". Errors from compiling and evaluating
// pass through to the caller, and an expression without a value throws the same error type.
std::string StringUtils::EvaluateExpression(std::string_view expression) {
  const CompiledExpression compiled(expression);
  const ExprValue value = compiled.Evaluate();
  if (std::holds_alternative<std::monostate>(value)) {
    throw ExpressionError("The expression gave no value.");
  }
  return ExpressionEngine::TextForm(value);
}

namespace {

// Matches the whole name, with ? for one character and * for any run, the empty one included. Only
// the latest star is remembered: on a mismatch it takes one more character and matching resumes
// behind it. For "a.b.txt" and "*.txt" the first dot fails at b, and the star grows until it
// covers "a.b".
bool WildcardMatch(std::u32string_view name, std::u32string_view pattern) {
  size_t n = 0, p = 0, star = std::u32string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      // The star first stands for nothing; mark is the place in the name where the text after it
      // is being tried.
      star = p++;
      mark = n;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  // The name is used up here, so the match holds only if nothing but stars was left in the
  // pattern.
  return p == pattern.size();
}

}  // namespace

// Lists regular files whose name, without the folder, matches the pattern; the comparison is
// case-sensitive. The paths keep the given directory as their beginning and use forward slashes.
// Their order is whatever the file system yields, so a caller that needs a fixed order must sort.
// A directory that cannot be opened throws.
std::vector<std::string> PathUtils::GetFiles(std::string_view directory, std::string_view pattern,
                                             bool recursive) {
  namespace fs = std::filesystem;
  const fs::path root(StringUtils::ToForwardSlashes(directory));
  const std::u32string wanted = Decode(pattern);
  std::vector<std::string> out;
  auto consider = [&](const fs::directory_entry& entry) {
    if (!entry.is_regular_file()) return;
    if (!WildcardMatch(Decode(entry.path().filename().string()), wanted)) return;
    out.push_back(StringUtils::ToForwardSlashes(entry.path().string()));
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) consider(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(root)) consider(entry);
  }
  return out;
}

std::string PathUtils::CurrentDirectory() {
  return StringUtils::ToForwardSlashes(std::filesystem::current_path().string());
}

std::vector<std::string> StringUtils::SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // Each part is copied into its own string, so the list does not depend on the text staying
  // alive.
  ForEachPart(text, separator, [&](std::string_view part) { parts.emplace_back(part); });
  return parts;
}

std::string StringUtils::ReplaceAll(std::string_view text, std::string_view from,
                                    std::string_view to) {
  // An empty search text would be found at every position without moving start, and the loop would
  // not end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
    out.append(text, start, found - start);
    out.append(to);
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // "aaaa" with "aa" to "a" gives "aa".
    start = found + from.size();
  }
  out.append(text, start);
  return out;
}

// FNV-1a over UTF-16 code units instead of bytes: each unit is mixed in whole with one xor and one
// multiply. For ASCII this equals the byte-wise hash; for other characters it differs, so such
// hashes cannot be compared with those of a byte-wise version.
std::uint32_t StringUtils::Fnv1a32(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  auto step = [&hash](std::uint32_t unit) {
    hash ^= unit;
    hash *= 16777619u;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The sequence length comes from the high bits of the first byte; 0 marks a byte that cannot
    // start a character.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    std::uint32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) whole = false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // A broken or cut-off sequence contributes its first byte as one unit, and reading resumes at
    // the very next byte.
    if (!whole) {
      step(lead);
      ++i;
      continue;
    }
    // Characters above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, which gives the
    // units 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      step(0xD800u + (code >> 10));
      step(0xDC00u + (code & 0x3FFu));
    } else {
      step(code);
    }
    i += static_cast<std::size_t>(length);
  }
  return hash;
}

namespace {

// Case-maps each code point; ASCII and malformed bytes stay one byte, so offsets of ASCII stay.
template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const char32_t c = uc::DecodeAt(text, i, &length);
    if (length == 1) {
      // A single byte of 0x80 or more is malformed UTF-8; the original byte is copied, since
      // encoding the decoded value could change its length.
      out += c < 0x80 ? static_cast<char>(map(c)) : text[i];
    } else {
      uc::Append(out, map(c));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string StringUtils::ToLowerText(std::string_view text) {
  return MapCase(text, [](char32_t c) { return uc::ToLower(c); });
}

std::string StringUtils::ToUpperText(std::string_view text) {
  return MapCase(text, [](char32_t c) { return uc::ToUpper(c); });
}

bool StringUtils::Contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace riposte

namespace riposte {

// Edits the text in place in two passes. The order counts, because the second replacement also
// sees what the first one produced.
void StringUtils::RemoveSeparators(std::string& builder) {
  builder = ReplaceAll(builder, kSeparatorFrom, kSeparatorTo);
  builder = ReplaceAll(builder, kSpacerFrom, kSpacerTo);
}

}  // namespace riposte
