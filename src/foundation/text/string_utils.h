#pragma once
// Small text operations used everywhere. Indexes and lengths count characters (code points),
// never bytes, so no result splits a UTF-8 sequence; for ASCII text they are plain offsets.
// Indexes outside the text that a function does not guard itself throw std::out_of_range.
#include <cstdint>
#include <array>
#include <optional>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

// Pieces of a text between delimiter characters, the delimiters handed out as pieces of their
// own; empty pieces are never produced. Lazy: nothing is read before the first element is
// asked for. Holds its own copy of the text.
class DelimiterSplit {
 public:
  DelimiterSplit(std::string text, std::u32string delimiters)
      : text_(std::move(text)), delimiters_(std::move(delimiters)) {}

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    iterator() = default;
    reference operator*() const { return piece_; }
    pointer operator->() const { return &piece_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    friend bool operator==(const iterator& a, const iterator& b) { return a.done_ == b.done_; }

   private:
    friend class DelimiterSplit;
    explicit iterator(const DelimiterSplit* owner) : owner_(owner), done_(false) { Advance(); }
    void Advance();

    const DelimiterSplit* owner_ = nullptr;
    size_t pos_ = 0;      // byte offset of the next unread character
    size_t pending_ = 0;  // byte length of a delimiter to hand out next, 0 for none
    std::string piece_;
    bool done_ = true;
  };

  iterator begin() const { return iterator(this); }
  iterator end() const { return iterator(); }

 private:
  bool IsDelimiter(char32_t c) const;
  std::string text_;
  std::u32string delimiters_;
};

class StringUtils {
 public:
  // The pieces between the separators, empty ones included ("a||b" gives three, "" one).
  static std::vector<std::string> SplitAt(std::string_view text, char separator);
  // The same pieces handed to f in order, as views into the text (no list is made).
  template <class F>
  static void ForEachPart(std::string_view text, char separator, F&& f) {
    for (size_t start = 0;;) {
      const size_t at = text.find(separator, start);
      f(text.substr(start, at == std::string_view::npos ? at : at - start));
      if (at == std::string_view::npos) return;
      start = at + 1;
    }
  }
  // Every occurrence of `from` replaced, left to right; an empty `from` changes nothing.
  static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
  // Lower case by the invariant Unicode mapping; a malformed byte is kept as it is.
  static std::string ToLowerText(std::string_view text);
  // The same to upper case (invariant).
  static std::string ToUpperText(std::string_view text);
  static bool Contains(const std::vector<std::string>& list, std::string_view item);
  // 32-bit FNV-1a over the text's UTF-16 code units (each unit one step, as the content build
  // hashes its characters); a malformed byte counts as one unit of its own value.
  static std::uint32_t Fnv1a32(std::string_view text);

  // A null text or one of length 0; a text of spaces is not empty.
  static bool IsNullOrEmpty(NullableText text) { return !text || text->empty(); }

  static bool ContainsChar(std::string_view text, char32_t c);
  static int32_t CountChar(std::string_view text, char32_t c);
  static int32_t CountCharOrZero(NullableText text, char32_t c);
  static bool ContainsAnyChar(std::string_view text, std::string_view set);
  // Throws std::out_of_range for the empty text.
  static char32_t LastChar(std::string_view text);
  static bool HasSlash(std::string_view text);
  static int32_t LongestDigitRun(std::string_view text);
  static bool MatchesAt(std::string_view text, int32_t index, std::string_view part,
                        bool ignore_case);
  // First index at or after start where part occurs, when below limit; else -1.
  static int32_t IndexOfBefore(std::string_view text, std::string_view part, int32_t start,
                               int32_t limit);
  static std::vector<int32_t> IndexesOfAny(std::string_view text, std::u32string_view chars);
  static int32_t SkipWhiteSpace(std::string_view text, int32_t start);
  static int32_t FindWhiteSpace(std::string_view text, int32_t start);
  static int32_t FindFirst(std::string_view text, int32_t start,
                           const std::function<bool(char32_t)>& predicate);
  static int32_t SkipWhiteSpaceBack(std::string_view text, int32_t start);
  // Characters first..last inclusive; "" when last == first - 1.
  static std::string SubstringBetween(std::string_view text, int32_t first, int32_t last);
  // Removes characters from..to inclusive, with the guards that keep the text unchanged.
  static std::string RemoveRange(std::string_view text, int32_t from, int32_t to);
  static std::string PadRight(std::string_view text, int32_t total, char32_t pad);
  static std::string KeepChars(std::string_view text, std::string_view allowed);
  static std::string RemoveChars(std::string_view text, std::string_view removed);
  static std::vector<char32_t> ToCharList(NullableText text);
  static std::string FromCharList(std::span<const char32_t> chars);
  static std::string ToForwardSlashes(std::string_view text);
  static DelimiterSplit SplitKeepDelimiters(std::string_view text, std::string_view delimiters);
  static DelimiterSplit Tokenize(std::string_view text, std::string_view delimiters) {
    return SplitKeepDelimiters(text, delimiters);
  }
  // The local date and time of a Unix time in milliseconds, "MM/dd/yyyy HH:mm:ss".
  static std::string UnixMillisToLocalText(int64_t ms);

  // Rich-text colour markup around a content text; a null content or style counts as "".
  static std::string Decorate(NullableText content, NullableText style);
  static std::string DecorateInt(int32_t value, NullableText style);
  static std::string DecorateFloat(float value, NullableText style);
  static void LogStyled(NullableText message, NullableText style);
  static void LogStyleA(NullableText message);
  static void LogStyleB(NullableText message);

  // Compiles and evaluates an expression, giving the text form of its value. Passes on the
  // expression engine's errors.
  static std::string EvaluateExpression(std::string_view expression);

  // The 32-bit FNV-1a parameters.
  static constexpr uint32_t kFnvOffsetBasis = 2166136261u;
  static constexpr uint32_t kFnvPrime = 16777619u;
  // Cuts before the first of ".,": the integer part. A leading separator gives "0" (so the
  // value still parses); XmlUtils::CutAtSeparator keeps "" there for its readers.
  static constexpr std::string_view kSeparators = ".,";
  // The allowed characters of clan names and tags (upper case).
  static constexpr std::string_view kClanCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-";

  // Code-point index of the first character of the set, or -1.
  static int32_t IndexOfAny(std::string_view text, std::string_view set);
  static std::string CutAtSeparator(std::string_view text);
  // True for a null or empty part; false when only the text is null or empty; else ordinal,
  // case-insensitive when asked.
  static bool Contains(NullableText text, NullableText part, bool ignoreCase);
  static bool ContainsAnyMarker(std::string_view text);
  static std::string Join2(std::string_view a, std::string_view b);
  static std::vector<int32_t> IndexesOf(std::string_view text, char32_t c);
  static std::vector<uint8_t> HexToBytes(std::string_view text);
  static std::array<uint8_t, 2> UInt16ToBytes(uint16_t value);
  // Never throw: failures are logged and give "" (or nothing for the padded form).
  static std::string ToBase64(std::string_view text);
  static std::string FromBase64(std::string_view text);
  static std::optional<std::vector<uint8_t>> FromBase64Padded(std::string_view text);
  // FNV-1a over the UTF-16 code units of the text (fixed: hashes name cached files).
  static uint32_t Fnv1aHash(std::string_view text);
  // Every character, upper-cased without a locale, is in the allowed set; "" gives true.
  static bool ContainsOnly(std::string_view text);
  // Collapses runs of the double space into one; false when done.
  static bool CollapseRepeats(std::string& text);
  static std::string& TrimStartInPlace(std::string& text);
  static std::string& TrimEndInPlace(std::string& text);
  static std::string& TrimInPlace(std::string& text);

  // Self-test report helper: in the builder, every kSeparatorFrom becomes kSeparatorTo, then
  // every kSpacerFrom becomes kSpacerTo.
  static constexpr std::string_view kSeparatorFrom = "\r\n";
  static constexpr std::string_view kSeparatorTo = "\n";
  static constexpr std::string_view kSpacerFrom = "\t";
  static constexpr std::string_view kSpacerTo = " ";
  static void RemoveSeparators(std::string& builder);
};

class PathUtils {
 public:
  // Files (not directories) whose names match the pattern ('*' and '?'), in the directory or
  // below it, with forward slashes.
  static std::vector<std::string> GetFiles(std::string_view directory, std::string_view pattern,
                                           bool recursive);
  static std::string CurrentDirectory();
};

// The sequence Tokenize hands out, by the name its users know it by.
using TokenSequence = DelimiterSplit;

// Empties a text buffer for reuse and gives its memory back.
inline void ClearBuilder(std::string& text) {
  text.clear();
  text.shrink_to_fit();
}

}  // namespace riposte
