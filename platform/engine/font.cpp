/*
 * Answers which characters a font has, how many whole pixels they advance, and which have been
 * requested. Requests fill ready_, a sorted list of packed keys that GetCharacterInfo searches, so
 * insertions must keep its order. Missing ranges are kept sorted and apart for the same kind of
 * search.
 */
#include <algorithm>
#include <cmath>
#include <string_view>
#include <iterator>

#include "platform/engine/assets.h"
#include "platform/engine/font_metrics.h"
#include "platform/engine/unicode.h"

namespace engine {

namespace {
// Packs the character into the top 32 bits, the size into the next 24 and the style into the low
// 8. 'A' at size 16 with style value 1 gives 0x4100001001. SetMissingRanges relies on this layout
// to recover the character.
std::uint64_t Key(char32_t c, int size, FontStyle style) {
  return (static_cast<std::uint64_t>(c) << 32) |
         (static_cast<std::uint64_t>(size & 0xFFFFFF) << 8) | static_cast<std::uint64_t>(style);
}
}  // namespace

bool Font::HasGlyph(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  if (c >= 0xE000 && c <= 0xF8FF) return false;
  return c <= 0x10FFFF;
}

bool Font::IsBlank(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == U'\t';
}

// The layout itself takes the fractional advances and the line box from FontMetrics; these are
// the whole pixels a glyph's information reports.
int Font::Advance(char32_t c, int size, FontStyle style) {
  // The space is rounded before multiplying: a space of 4.4 pixels gives a tab of 16, not 18.
  if (c == U'\t') return Advance(U' ', size, style) * 4;
  if (!HasGlyph(c) || size <= 0) return 0;
  return static_cast<int>(std::lround(FontMetrics::Shared().Advance(c, style) * static_cast<float>(size)));
}

void Font::SetMissingRanges(std::vector<CharRange> ranges) {
  std::sort(ranges.begin(), ranges.end());
  missing_.clear();
  for (const CharRange& r : ranges) {
    if (r.first > r.second) continue;
    // The + 1 also joins ranges that merely touch: 65-70 and 71-75 become 65-75. Taking the larger
    // end keeps a range that contains the next one whole.
    if (!missing_.empty() && r.first <= missing_.back().second + 1) {
      missing_.back().second = std::max(missing_.back().second, r.second);
    } else {
      missing_.push_back(r);
    }
  }
  // Characters that were ready may have left the font.
  std::erase_if(ready_, [this](std::uint64_t key) { return IsMissing(static_cast<char32_t>(key >> 32)); });
}

bool Font::IsMissing(char32_t c) const {
  // Finds the first range starting after the character; since ranges never overlap, only the one
  // before it can hold the character.
  auto it = std::upper_bound(missing_.begin(), missing_.end(), c,
                             [](char32_t v, const CharRange& r) { return v < r.first; });
  return it != missing_.begin() && c <= std::prev(it)->second;
}

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
  // GetCharacterInfo applies the same default, so both build the same key.
  if (size <= 0) size = size_;
  for (size_t i = 0; i < characters.size();) {
    size_t len = 1;
    const char32_t c = unicode::DecodeAt(characters, i, &len);
    i += len;
    if (!HasCharacter(c)) continue;
    const std::uint64_t key = Key(c, size, style);
    auto it = std::lower_bound(ready_.begin(), ready_.end(), key);
    if (it == ready_.end() || *it != key) ready_.insert(it, key);
  }
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
  if (size <= 0) size = size_;
  info = CharacterInfo();
  // On failure the caller's info has already been reset to its defaults.
  if (!std::binary_search(ready_.begin(), ready_.end(), Key(ch, size, style))) return false;
  info.index = ch;
  info.size = size;
  info.style = style;
  info.advance = CharacterAdvance(ch, size, style);
  if (!IsBlank(ch)) {
    info.minX = 0;
    info.maxX = info.advance;
    const FontMetrics& metrics = FontMetrics::Shared();
    info.minY = -static_cast<int>(std::lround(metrics.descender() * static_cast<float>(size)));
    info.maxY = static_cast<int>(std::lround(metrics.ascender() * static_cast<float>(size)));
  }
  return true;
}

}  // namespace engine
