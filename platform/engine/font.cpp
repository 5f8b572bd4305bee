#include <algorithm>
#include <string_view>
#include <iterator>

#include "platform/engine/assets.h"
#include "platform/engine/unicode.h"

namespace engine {

namespace {
// The digits share one width, as in the drawn font (DejaVu's are all 0.64 em): "1" is no narrow
// letter.
constexpr std::string_view kNarrow = ".,:;'!|ilI`";
constexpr std::string_view kWide = "mwMW@%";

int ClassTenths(char32_t c) {
  if (c == U' ' || c == 0x00A0) return 3;
  if (c < 0x80) {
    const char a = static_cast<char>(c);
    if (kNarrow.find(a) != std::string_view::npos) return 3;
    if (kWide.find(a) != std::string_view::npos) return 9;
    if ((a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9')) return 7;
    return 6;
  }
  if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xFF00 && c <= 0xFFEF))
    return 10;
  return 6;
}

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

int Font::Advance(char32_t c, int size, FontStyle style) {
  if (c == U'\t') return Advance(U' ', size, style) * 4;
  if (!HasGlyph(c) || size <= 0) return 0;
  int k = ClassTenths(c);
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ++k;
  return (k * size + 5) / 10;
}

void Font::SetMissingRanges(std::vector<CharRange> ranges) {
  std::sort(ranges.begin(), ranges.end());
  missing_.clear();
  for (const CharRange& r : ranges) {
    if (r.first > r.second) continue;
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
  auto it = std::upper_bound(missing_.begin(), missing_.end(), c,
                             [](char32_t v, const CharRange& r) { return v < r.first; });
  return it != missing_.begin() && c <= std::prev(it)->second;
}

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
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
  if (!std::binary_search(ready_.begin(), ready_.end(), Key(ch, size, style))) return false;
  info.index = ch;
  info.size = size;
  info.style = style;
  info.advance = CharacterAdvance(ch, size, style);
  if (!IsBlank(ch)) {
    info.minX = 0;
    info.maxX = info.advance;
    info.minY = -Descent(size);
    info.maxY = Ascent(size);
  }
  return true;
}

}  // namespace engine
