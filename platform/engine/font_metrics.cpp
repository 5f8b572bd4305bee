/*
 * Loads advances, character maps and kerning pairs for each style's font file through FreeType,
 * and answers in fractions of an em. All reading happens in the constructor; later lookups only
 * search the sorted vectors it leaves behind. A style whose file cannot be read falls back to
 * fixed widths by character class and no kerning, independently of the other styles.
 */
#include "platform/engine/font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/debug.h"

namespace engine {

namespace {

// The widths by character class when the font cannot be read, in tenths of an em (bold adds 1).
constexpr std::string_view kNarrow = ".,:;'!|ilI`";
constexpr std::string_view kWide = "mwMW@%";

// Order matters: 'M' and 'W' are in the wide list and must be caught before the capitals test. So
// 'i' gives 3, 'A' 7, 'M' 9, and a character in the three ranges at the end a full em of 10.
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

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

// Clamping keeps an unexpected style value from indexing past the last face.
size_t StyleIndex(FontStyle style) {
  return static_cast<size_t>(std::clamp(static_cast<int>(style), 0, 3));
}

// Font tables store numbers high byte first. The caller must make sure that at + 1 lies inside the
// table.
std::uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// The pairs of the 'kern' table's horizontal format-0 subtables, each count bounded by the
// table's length.
void ReadKerning(const std::vector<unsigned char>& table,
                 std::vector<std::pair<std::uint32_t, std::int16_t>>& out) {
  if (table.size() < 4 || U16(table, 0) != 0) return;
  const int count = U16(table, 2);
  size_t at = 4;
  // Each subtable opens with a six-byte header, which must fit before its length and coverage are
  // read.
  for (int t = 0; t < count && at + 6 <= table.size(); ++t) {
    const size_t length = U16(table, at + 2);
    const std::uint16_t coverage = U16(table, at + 4);
    const size_t body = at + 6;
    // Horizontal, not minimum values, not cross-stream, format 0.
    if ((coverage & 0x7) == 0x1 && (coverage >> 8) == 0 && body + 8 <= table.size()) {
      const size_t pairs = U16(table, body);
      for (size_t p = 0; p < pairs; ++p) {
        // Eight bytes of search header precede the pairs, and each pair takes six: left glyph,
        // right glyph, value. With body at 10, the third pair starts at 10 + 8 + 12 = 30.
        const size_t e = body + 8 + p * 6;
        if (e + 6 > table.size()) break;
        const std::uint32_t key = static_cast<std::uint32_t>(U16(table, e)) << 16 | U16(table, e + 2);
        out.emplace_back(key, static_cast<std::int16_t>(U16(table, e + 4)));
      }
    }
    // A length shorter than the header itself could leave the loop on the same bytes, so reading
    // stops there.
    if (length < 6) break;
    at += length;
  }
  // Kerning searches by key and needs this order. Values sort within equal keys, so a pair listed
  // twice keeps its smallest value.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(),
                        [](const auto& a, const auto& b) { return a.first == b.first; }),
            out.end());
}

}  // namespace

const FontMetrics& FontMetrics::Shared() {
  // Read-only tables of files every font shares, as the fonts themselves are those files.
  static const FontMetrics metrics(kFontFolder);
  return metrics;
}

FontMetrics::FontMetrics(const std::string& folder) {
  // One warning covers all styles, naming the first file that failed.
  bool warned = false;
  for (size_t s = 0; s < faces_.size(); ++s) {
    float ascender = 0.0f;
    float descender = 0.0f;
    const std::string path = folder + "/" + kFiles[s];
    if (Read(path, faces_[s], ascender, descender)) {
      // The line box comes from the first face alone, so switching style does not change the line
      // height.
      if (s == 0) {
        ascender_ = ascender;
        descender_ = descender;
      }
    } else if (!warned) {
      warned = true;
      Debug::LogWarning("Text: cannot read the font " + path +
                        "; text is laid out with fixed widths");
    }
  }
}

bool FontMetrics::Read(const std::string& path, Face& face, float& ascender, float& descender) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face f = nullptr;
  // The glyph limit lets every glyph index fit in the 16 bits used by the character map and
  // kerning keys.
  bool ok = FT_New_Face(library, path.c_str(), 0, &f) == 0 && f->units_per_EM > 0 &&
            f->num_glyphs > 0 && f->num_glyphs <= 65535;
  if (ok) {
    face.units = static_cast<float>(f->units_per_EM);
    ascender = static_cast<float>(f->ascender) / face.units;
    // FreeType gives the descender as negative below the baseline; here it is stored as a positive
    // depth. For 1000 units per em, -200 becomes 0.2.
    descender = static_cast<float>(-f->descender) / face.units;
    face.advances.assign(static_cast<size_t>(f->num_glyphs), 0);
    for (FT_Long g = 0; g < f->num_glyphs; ++g) {
      FT_Fixed advance = 0;
      // FT_LOAD_NO_SCALE gives font units, which Advance later divides by the em size. A glyph
      // whose advance cannot be read keeps 0.
      if (FT_Get_Advance(f, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE, &advance) == 0)
        face.advances[static_cast<size_t>(g)] = static_cast<std::uint16_t>(std::clamp<FT_Fixed>(advance, 0, 65535));
    }
    FT_UInt index = 0;
    // FreeType reports the end of the map by setting index to 0.
    for (FT_ULong c = FT_Get_First_Char(f, &index); index != 0; c = FT_Get_Next_Char(f, c, &index))
      face.glyphs.emplace_back(static_cast<char32_t>(c), static_cast<std::uint16_t>(index));
    std::sort(face.glyphs.begin(), face.glyphs.end());
    face.replacement = static_cast<std::uint16_t>(FT_Get_Char_Index(f, kReplacement));
    FT_ULong length = 0;
    // With no buffer the call only reports the table's length; the second call fills the buffer. A
    // font without this table still loads, just without kerning.
    if (FT_Load_Sfnt_Table(f, TTAG_kern, 0, nullptr, &length) == 0 && length > 0 &&
        length < (1u << 24)) {
      std::vector<unsigned char> table(length);
      if (FT_Load_Sfnt_Table(f, TTAG_kern, 0, table.data(), &length) == 0)
        ReadKerning(table, face.kerning);
    }
    face.real = true;
  }
  // The face belongs to the library, so it must be released first.
  if (f) FT_Done_Face(f);
  FT_Done_FreeType(library);
  return ok;
}

bool FontMetrics::real(FontStyle style) const { return faces_[StyleIndex(style)].real; }

int FontMetrics::GlyphOf(const Face& face, char32_t c) const {
  // Glyph 0 sorts lowest among entries for the same character, so the search lands on the first of
  // them.
  auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), std::make_pair(c, std::uint16_t{0}));
  if (it != face.glyphs.end() && it->first == c) return it->second;
  return face.replacement;
}

float FontMetrics::Advance(char32_t c, FontStyle style) const {
  const Face& face = faces_[StyleIndex(style)];
  // The class widths are tenths of an em: a bold 'A' gives (7 + 1) / 10 = 0.8.
  if (!face.real) return static_cast<float>(ClassTenths(c) + (IsBold(style) ? 1 : 0)) / 10.0f;
  const auto g = static_cast<size_t>(GlyphOf(face, c));
  return g < face.advances.size() ? static_cast<float>(face.advances[g]) / face.units : 0.0f;
}

float FontMetrics::Kerning(char32_t left, char32_t right, FontStyle style) const {
  const Face& face = faces_[StyleIndex(style)];
  if (!face.real || face.kerning.empty()) return 0.0f;
  // Must match the layout ReadKerning builds: left glyph in the high 16 bits, right glyph in the
  // low 16.
  const std::uint32_t key =
      static_cast<std::uint32_t>(GlyphOf(face, left)) << 16 | static_cast<std::uint32_t>(GlyphOf(face, right));
  // INT16_MIN is the smallest possible value, so the search cannot skip the pair even when its
  // kerning is strongly negative.
  auto it = std::lower_bound(face.kerning.begin(), face.kerning.end(), std::make_pair(key, std::int16_t{INT16_MIN}));
  if (it == face.kerning.end() || it->first != key) return 0.0f;
  return static_cast<float>(it->second) / face.units;
}

}  // namespace engine
