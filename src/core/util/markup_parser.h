#pragma once
// Inline markup of the game's texts: the renderer's rich-text tags (drawn as nothing, yet they
// occupy characters), content elements (<line ...>content</line>) and standalone tags
// (<icon ...>). Pure text functions; every position counts characters (code points), never
// bytes. Malformed markup never throws: it is logged and what was found so far is returned.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

// The marker texts, shared with the localised texts of assets/.
struct MarkupNames {
  static constexpr std::string_view kValueTagPrefixes[2] = {"<color=", "<size="};
  static constexpr std::string_view kFixedTags[8] = {"<b>", "</b>", "<i>", "</i>",
                                                     "</color>", "</size>", "<u>", "</u>"};
  static constexpr char32_t kClose = U'>';
  static constexpr std::string_view kContentOpen = "<line";
  static constexpr std::string_view kContentEnd = "</line>";
  static constexpr std::string_view kStandaloneOpen = "<icon";
  static constexpr std::u32string_view kAttributeTerminators = U"><";
  // Normalisation: N0 becomes the closing marker, then each (wanted, key) pair is applied.
  static constexpr std::string_view kSelfClose = "/>";
  static constexpr std::string_view kWanted1 = " scale=1";
  static constexpr std::string_view kKey1 = "scale=";
  static constexpr std::string_view kWanted2 = " align=middle";
  static constexpr std::string_view kKey2 = "align=";
  static constexpr std::string_view kContentKind = "content";
  static constexpr std::string_view kStandaloneKind = "standalone";
};

struct CharRange {
  static constexpr int kCharacters = 1;
  static constexpr int kVertices = 3;
  int start = 0;
  int end = 0;
  int length = 0;  // end - start + 1
  int kind = kCharacters;

  CharRange() = default;
  CharRange(int start_, int end_, int kind_)
      : start(start_), end(end_), length(end_ - start_ + 1), kind(kind_) {}
  // Four vertices per character: characters [s, s + n) cover vertices 4s .. 4(s + n) - 1.
  static CharRange Vertices(int first_char, int char_count) {
    return {4 * first_char, 4 * (first_char + char_count) - 1, kVertices};
  }
  bool operator==(const CharRange&) const = default;
};

class MarkupAttribute {
 public:
  // name=value with exactly one '='; any other count leaves name and value empty, with an error.
  explicit MarkupAttribute(std::string word);
  const std::string& source() const { return source_; }
  const std::string& name() const { return name_; }  // lower-cased
  const std::string& value() const { return value_; }  // verbatim, quotes kept
  const std::string& error() const { return error_; }

 private:
  std::string source_;
  std::string name_;
  std::string value_;
  std::string error_;
};

class MarkupElement {
 public:
  MarkupElement(std::string_view kind, int start, int end) : kind_(kind), start_(start), end_(end) {}
  virtual ~MarkupElement() = default;

  // The first attribute of that name, any case; nullptr when none.
  const MarkupAttribute* GetAttribute(std::string_view name) const;
  const std::vector<MarkupAttribute>& attributes() const { return attributes_; }
  const std::string& kind() const { return kind_; }
  int start() const { return start_; }
  int end() const { return end_; }
  int Length() const { return end_ - start_ + 1; }

  // Reads the attribute words of characters [from, to] of text.
  void ReadAttributes(std::u32string_view text, int from, int to);

 private:
  std::vector<MarkupAttribute> attributes_;
  std::map<std::string, size_t, std::less<>> by_name_;
  std::string kind_;
  int start_;
  int end_;
};

class MarkupContentElement : public MarkupElement {
 public:
  MarkupContentElement(int start, int end, int content_start, int content_end)
      : MarkupElement(MarkupNames::kContentKind, start, end),
        content_start_(content_start),
        content_end_(content_end) {}
  // The content's first and last character in the text after the tags were removed.
  int content_start() const { return content_start_; }
  int content_end() const { return content_end_; }

 private:
  int content_start_;
  int content_end_;
};

class MarkupStandaloneTag : public MarkupElement {
 public:
  MarkupStandaloneTag(int start, int end) : MarkupElement(MarkupNames::kStandaloneKind, start, end) {}
};

namespace markup_detail {
// The one way out for malformed markup: the game's log (markup_log.cpp).
void ReportError(std::string_view message);
}  // namespace markup_detail

class MarkupParser {
 public:
  // One vertex range (kind 3) per rich-text tag, grouped by marker; nothing without '<'.
  static void CollectTagRanges(std::string_view text, std::vector<CharRange>& ranges);
  static std::optional<CharRange> FindValueTag(std::u32string_view text, int from,
                                               std::u32string_view prefix);
  static std::optional<CharRange> FindToken(std::u32string_view text, int from, int to,
                                            bool stop_at_white_space,
                                            std::u32string_view stop_chars, bool include_stop);
  static bool HasContentElements(std::string_view text);
  static std::string NormalizeStandaloneTags(std::string_view text);
  // Removes the content elements' tags from text; empty elements vanish entirely.
  static std::vector<MarkupContentElement> ParseContentElements(std::string& text);
  static std::vector<MarkupStandaloneTag> ParseStandaloneTags(const std::string& text);
  // Every capital of characters [from, to] is in one of the sets, and there is at least one.
  static bool CapitalsCovered(int from, int to, std::string_view text,
                              const std::vector<const std::u32string*>& sets);
};

}  // namespace riposte
