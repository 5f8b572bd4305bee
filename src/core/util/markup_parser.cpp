/*
 * Finds, rewrites and strips markup on decoded code points, and encodes again where text goes back
 * to the caller. Rich-text tags become vertex ranges, standalone tags are completed or read in
 * place, and content elements lose their tags while their attributes are kept. Both element kinds
 * use ReadAttributes to split a tag into words filed by name. Nothing is kept between calls.
 * ParseContentElements shifts positions by removing tags, so positions taken from the text before
 * it no longer fit afterwards.
 */
#include "core/util/markup_parser.h"

#include <algorithm>

#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

namespace uni = engine::unicode;
using U32 = std::u32string;
using U32View = std::u32string_view;
constexpr size_t npos = U32::npos;

U32 Decode(std::string_view text) {
  U32 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    // n receives the number of bytes read; the loop needs at least 1 to move on.
    out.push_back(uni::DecodeAt(text, i, &n));
    i += n;
  }
  return out;
}

std::string Encode(U32View text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) uni::Append(out, c);
  return out;
}

// Maps one character to one character, so positions in the lowered copy also hold in the original.
U32 Lower(U32View text) {
  U32 out(text);
  for (char32_t& c : out) c = uni::ToLower(c);
  return out;
}

bool IsUpper(char32_t c) { return uni::ToLower(c) != c; }

int Pos(size_t p) { return static_cast<int>(p); }

}  // namespace

MarkupAttribute::MarkupAttribute(std::string word) : source_(std::move(word)) {
  // Counts in source_, since word has been moved from by now.
  const auto count = std::count(source_.begin(), source_.end(), '=');
  if (count == 1) {
    const size_t eq = source_.find('=');
    // Lowered like the key in GetAttribute, which makes that lookup ignore case.
    name_ = engine::ToLowerAscii(Encode(Lower(Decode(std::string_view(source_).substr(0, eq)))));
    value_ = source_.substr(eq + 1);
  } else {
    error_ = "Markup attribute needs one '=', found " + engine::FormatInt(count);
  }
}

// The pointer leads into attributes_, so a later ReadAttributes on the same element may invalidate
// it.
const MarkupAttribute* MarkupElement::GetAttribute(std::string_view name) const {
  const auto it = by_name_.find(Encode(Lower(Decode(name))));
  return it == by_name_.end() ? nullptr : &attributes_[it->second];
}

// Splits at white space only; quotes do not hold a value together. The range is clamped to the
// text, and a '<' or '>' ends the reading early.
void MarkupElement::ReadAttributes(U32View text, int from, int to) {
  U32 word;
  auto finish = [&] {
    if (word.empty()) return;
    MarkupAttribute attribute(Encode(word));
    word.clear();
    // The first word of a name wins and later ones are logged and dropped. Words without exactly
    // one '=' share the empty name, so only the first of them is stored.
    if (by_name_.count(attribute.name()) != 0) {
      markup_detail::ReportError("Markup attribute given twice: " + attribute.source());
      return;
    }
    // An index rather than a pointer, because attributes_ moves its entries when it grows.
    by_name_.emplace(attribute.name(), attributes_.size());
    attributes_.push_back(std::move(attribute));
  };
  const int last = std::min(to, Pos(text.size()) - 1);
  for (int i = std::max(from, 0); i <= last; ++i) {
    const char32_t c = text[static_cast<size_t>(i)];
    if (MarkupNames::kAttributeTerminators.find(c) != U32View::npos) break;
    if (uni::IsWhiteSpace(c)) {
      finish();
    } else {
      word.push_back(c);
    }
  }
  // The last word has no white space after it and would be lost without this call.
  finish();
}

// Skips leading stop characters and returns the run after them. In ">ab>c" with '>' as stop, the
// result is 1 to 2, or 1 to 3 with include_stop.
std::optional<CharRange> MarkupParser::FindToken(U32View text, int from, int to,
                                                 bool stop_at_white_space, U32View stop_chars,
                                                 bool include_stop) {
  const int size = Pos(text.size());
  if (from < 0 || size == 0 || to < from || from >= size) return std::nullopt;
  const int last = std::min(to, size - 1);
  int start = -1;
  for (int i = from; i <= last; ++i) {
    const char32_t c = text[static_cast<size_t>(i)];
    const bool stop = stop_chars.find(c) != U32View::npos ||
                      (stop_at_white_space && uni::IsWhiteSpace(c));
    if (start < 0) {
      if (!stop) start = i;
      continue;
    }
    if (stop) return CharRange(start, include_stop ? i : i - 1, CharRange::kCharacters);
  }
  if (start < 0) return std::nullopt;
  // No stop character followed, so the token ends at the last position searched.
  return CharRange(start, last, CharRange::kCharacters);
}

// For "<size=20>" at the start, the prefix covers 0 to 5 and the token 6 to 8, which gives the
// range 0 to 8. The comparison is exact, so CollectTagRanges passes lowered text.
std::optional<CharRange> MarkupParser::FindValueTag(U32View text, int from, U32View prefix) {
  if (from < 0) return std::nullopt;
  const size_t at = text.find(prefix, static_cast<size_t>(from));
  if (at == npos) return std::nullopt;
  const U32 close(1, MarkupNames::kClose);
  const auto token = FindToken(text, Pos(at + prefix.size()), Pos(text.size()) - 1, false, close,
                               true);
  if (!token) return std::nullopt;
  return CharRange(Pos(at), token->end, CharRange::kCharacters);
}

// Appends to ranges without clearing it. A tag "<size=20>" at the start has 9 characters and
// becomes vertices 0 to 35.
void MarkupParser::CollectTagRanges(std::string_view text, std::vector<CharRange>& ranges) {
  if (text.find('<') == std::string_view::npos) return;
  const U32 lower = Lower(Decode(text));
  for (std::string_view prefix : MarkupNames::kValueTagPrefixes) {
    const U32 p = Decode(prefix);
    int from = 0;
    while (auto tag = FindValueTag(lower, from, p)) {
      ranges.push_back(CharRange::Vertices(tag->start, tag->length));
      from = tag->end + 1;
    }
  }
  for (std::string_view fixed : MarkupNames::kFixedTags) {
    const U32 t = Decode(fixed);
    for (size_t at = lower.find(t); at != npos; at = lower.find(t, at + t.size())) {
      ranges.push_back(CharRange::Vertices(Pos(at), Pos(t.size())));
    }
  }
}

bool MarkupParser::HasContentElements(std::string_view text) {
  return text.find(MarkupNames::kContentOpen) != std::string_view::npos;
}

namespace {

// One standalone tag [open, close] with (wanted, key); returns the new closing position.
size_t RewriteTag(U32& text, size_t open, size_t close, const U32& wanted, const U32& key) {
  // The search runs on past this tag, so a hit at or behind close belongs to later text and does
  // not count.
  const size_t w = text.find(wanted, open);
  if (w != npos && w < close) return close;
  const size_t k = text.find(key, open);
  if (k == npos || k >= close) {
    // "<icon id=a>" becomes "<icon id=a scale=1>", and the closing position moves from 10 to 18.
    text.insert(close, wanted);
    return close + wanted.size();
  }
  // The key's value runs to the next white space; it never eats the tag's closing marker.
  size_t value_end = k;
  while (value_end < close && !uni::IsWhiteSpace(text[value_end])) ++value_end;
  // The wanted text brings its own leading space, so the character before the key is replaced too.
  // In "<icon scale=2>", positions 5 to 12 are replaced and close stays at 13.
  const size_t from = k > 0 ? k - 1 : k;
  text.replace(from, value_end - from, wanted);
  return close - (value_end - from) + wanted.size();
}

void RewriteAll(U32& text, const U32& wanted, const U32& key) {
  const U32 open_marker = Decode(MarkupNames::kStandaloneOpen);
  size_t from = 0;
  while (true) {
    const size_t open = text.find(open_marker, from);
    if (open == npos) return;
    const size_t close = text.find(MarkupNames::kClose, open);
    if (close == npos) return;
    // Continues behind the closing marker, so each tag is handled once even though its length may
    // have changed.
    from = RewriteTag(text, open, close, wanted, key) + 1;
  }
}

}  // namespace

std::string MarkupParser::NormalizeStandaloneTags(std::string_view text) {
  if (text.find(MarkupNames::kStandaloneOpen) == std::string_view::npos) return std::string(text);
  U32 t = Decode(text);
  const U32 self_close = Decode(MarkupNames::kSelfClose);
  // Has to come before the rewriting, which inserts directly before '>': otherwise the slash would
  // end up in the middle of the tag. The replacement covers the whole text, not just standalone
  // tags.
  for (size_t at = t.find(self_close); at != npos; at = t.find(self_close, at + 1)) {
    t.replace(at, self_close.size(), 1, MarkupNames::kClose);
  }
  RewriteAll(t, Decode(MarkupNames::kWanted1), Decode(MarkupNames::kKey1));
  RewriteAll(t, Decode(MarkupNames::kWanted2), Decode(MarkupNames::kKey2));
  return Encode(t);
}

// Each round takes the first opening tag left in the text and removes it with its end tag. "a<line
// x=1>bc</line>d" becomes "abcd" with content 1 to 2, while the element's own range 0 to 9 counts
// within its opening tag.
std::vector<MarkupContentElement> MarkupParser::ParseContentElements(std::string& text) {
  std::vector<MarkupContentElement> elements;
  if (!HasContentElements(text)) return elements;
  const U32 open_marker = Decode(MarkupNames::kContentOpen);
  const U32 end_marker = Decode(MarkupNames::kContentEnd);
  U32 t = Decode(text);
  while (!t.empty()) {
    const size_t open = t.find(open_marker);
    if (open == npos) break;
    const size_t close = t.find(MarkupNames::kClose, open);
    if (close == npos) {
      markup_detail::ReportError("Markup element without closing '>'");
      break;
    }
    const size_t end = t.find(end_marker, open);
    if (end == npos) {
      markup_detail::ReportError("Markup element without end tag");
      break;
    }
    // Keeps the subtraction for end_now from wrapping around. In "<line </line>" the first '>' is
    // at 12 but the end tag starts at 6.
    if (!(open < close && close < end)) {
      markup_detail::ReportError("Markup element tags out of order: " + Encode(t));
      break;
    }
    // Empty content has no first or last character, so both tags go and no element is recorded.
    if (close + 1 == end) {
      t.erase(open, end + end_marker.size() - open);
      continue;
    }
    const U32 tag = t.substr(open, close - open + 1);
    t.erase(open, tag.size());
    // Removing the opening tag moved the end tag forward by that many characters.
    const size_t end_now = end - tag.size();
    t.erase(end_now, end_marker.size());
    MarkupContentElement element(0, Pos(tag.size()) - 1, Pos(open), Pos(end_now) - 1);
    element.ReadAttributes(tag, Pos(open_marker.size()), Pos(tag.size()) - 1);
    elements.push_back(std::move(element));
  }
  // Also reached after an error: elements handled so far stay stripped, and the rest keeps its
  // tags.
  text = Encode(t);
  return elements;
}

std::vector<MarkupStandaloneTag> MarkupParser::ParseStandaloneTags(const std::string& text) {
  std::vector<MarkupStandaloneTag> tags;
  // A plain ASCII text (a clock, a count) decodes to itself: without the marker it holds no tag
  // and is not decoded at all.
  if (text.find(MarkupNames::kStandaloneOpen) == std::string::npos &&
      std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return tags;
  }
  const U32 open_marker = Decode(MarkupNames::kStandaloneOpen);
  const U32 t = Decode(text);
  size_t from = 0;
  while (true) {
    const size_t open = t.find(open_marker, from);
    if (open == npos) break;
    const size_t close = t.find(MarkupNames::kClose, open);
    if (close == npos) {
      markup_detail::ReportError("Markup tag without closing '>'");
      break;
    }
    // The text is not changed here, so start and end are positions in it as passed.
    MarkupStandaloneTag tag(Pos(open), Pos(close));
    tag.ReadAttributes(t, Pos(open + open_marker.size()), Pos(close) - 1);
    tags.push_back(std::move(tag));
    // The opening marker starts with '<', so searching again from the '>' cannot find the same
    // tag.
    from = close;
  }
  return tags;
}

bool MarkupParser::CapitalsCovered(int from, int to, std::string_view text,
                                   const std::vector<const std::u32string*>& sets) {
  if (text.empty()) return false;
  // Null sets are allowed and skipped, but an empty list or nothing except nulls means false.
  if (std::none_of(sets.begin(), sets.end(), [](const U32* s) { return s != nullptr; })) {
    return false;
  }
  const U32 t = Decode(text);
  const int last = std::min(to, Pos(t.size()) - 1);
  bool seen = false;
  for (int i = std::max(from, 0); i <= last; ++i) {
    const char32_t c = t[static_cast<size_t>(i)];
    // Characters that lowering leaves unchanged, such as digits, need no cover. With sets holding
    // only 'A', "Ab 1" gives true, "Ab C" false, and "ab" false because no capital was seen.
    if (!IsUpper(c)) continue;
    seen = true;
    const bool covered = std::any_of(sets.begin(), sets.end(), [c](const U32* s) {
      return s != nullptr && s->find(c) != U32::npos;
    });
    if (!covered) return false;
  }
  return seen;
}

}  // namespace riposte
