/*
 * Rasterises characters with FreeType and caches the results as RGBA pictures. Shape and Picture
 * both go through Loaded, which opens a style's font on first use and leaves the glyph in the
 * face's single slot, so its values must be copied out before the next load. Picture results are
 * cached, Shape results are not.
 */
#include "platform/render/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/debug.h"

namespace engine::render {

struct GlyphCells::Faces {
  FT_Library library = nullptr;
  std::array<FT_Face, 4> faces{};
  std::array<bool, 4> tried{};

  // Faces go first: FT_Done_FreeType also destroys the faces of its library, and closing one
  // afterwards would touch freed memory.
  ~Faces() {
    for (FT_Face f : faces) {
      if (f) FT_Done_Face(f);
    }
    if (library) FT_Done_FreeType(library);
  }
};

GlyphCells::GlyphCells() : faces_(std::make_unique<Faces>()) {}
GlyphCells::~GlyphCells() = default;

void GlyphCells::SetFontFolder(std::string folder) {
  if (folder == folder_) return;
  folder_ = std::move(folder);
  Clear();
}

// Ends every pointer Picture has returned, and resets the tried flags so that fonts are opened
// anew.
void GlyphCells::Clear() {
  cells_.clear();
  faces_ = std::make_unique<Faces>();
}

FT_FaceRec_* GlyphCells::Loaded(char32_t ch, FontStyle style, long em64, bool render, long phase64) {
  const auto s = static_cast<size_t>(std::clamp(static_cast<int>(style), 0, 3));
  Faces& f = *faces_;
  if (!f.tried[s]) {
    // Set before the attempt, so a missing font is logged once and not for each glyph.
    f.tried[s] = true;
    if (!f.library && FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    const std::string path = folder_ + "/" + FontMetrics::kFiles[s];
    if (!f.library || FT_New_Face(f.library, path.c_str(), 0, &f.faces[s]) != 0) {
      f.faces[s] = nullptr;
      Debug::LogWarning("Screenshot: cannot read the font " + path + "; text is left out");
    }
  }
  FT_Face face = f.faces[s];
  if (!face) return nullptr;
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
  // Index 0 means the font lacks the character. If it lacks the replacement too, index 0 stays and
  // the font's own missing-glyph shape is loaded.
  if (index == 0) index = FT_Get_Char_Index(face, static_cast<FT_ULong>(kReplacement));
  em64 = std::clamp(em64, 64L, static_cast<long>(kMaxCell) * 64L);
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 12.5 pixels is 800.
  if (FT_Set_Char_Size(face, 0, em64, 72, 72) != 0 ||
      FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) {
    return nullptr;
  }
  if (render) {
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && phase64 != 0)
      FT_Outline_Translate(&face->glyph->outline, phase64, 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  }
  return face;
}

std::optional<GlyphShape> GlyphCells::Shape(char32_t ch, FontStyle style, int pixels) {
  FT_Face face = Loaded(ch, style, static_cast<long>(pixels) * 64L, true);
  if (!face) return std::nullopt;
  GlyphShape shape;
  shape.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  shape.inkLeft = face->glyph->bitmap_left;
  shape.inkWidth = static_cast<int>(face->glyph->bitmap.width);
  // Fractional extent from the metrics, unlike the whole-pixel ink box above: a bearing of 96
  // gives 1.5.
  shape.outlineLeft = static_cast<float>(face->glyph->metrics.horiBearingX) / 64.0f;
  shape.outlineRight = shape.outlineLeft + static_cast<float>(face->glyph->metrics.width) / 64.0f;
  return shape;
}

const GlyphPicture* GlyphCells::Picture(char32_t ch, FontStyle style, float em, float phase) {
  const int s = std::clamp(static_cast<int>(style), 0, 3);
  const long em64 = std::clamp(std::lround(em * 64.0f), 64L, static_cast<long>(kMaxCell) * 64L);
  const int quarter = std::clamp(static_cast<int>(std::floor(phase * kPhases)), 0, kPhases - 1);
  // Built from the rounded and clamped values, so sizes 12.5 and 12.501 both become 800 and share
  // one entry.
  const auto key = std::make_tuple(ch, s, em64, quarter);
  if (auto it = cells_.find(key); it != cells_.end()) return &it->second;

  // Bounded: a frame with many sizes starts the cache over.
  if (cells_.size() >= 4096) cells_.clear();
  FT_Face face = Loaded(ch, static_cast<FontStyle>(s), em64, true, quarter * (64 / kPhases));
  if (!face) {
    // An unopened font gives null; a glyph that fails in an open font is cached as an empty
    // picture, so it is not tried again.
    if (!faces_->faces[static_cast<size_t>(s)]) return nullptr;
    return &cells_.emplace(key, GlyphPicture{}).first->second;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  GlyphPicture picture;
  picture.left = face->glyph->bitmap_left;
  picture.top = face->glyph->bitmap_top;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer && bm.width > 0 && bm.rows > 0) {
    RgbaImage& image = picture.image;
    image.width = static_cast<int>(bm.width);
    image.height = static_cast<int>(bm.rows);
    // All white and opaque at first; the loop then replaces only alpha with the glyph's coverage.
    // A glyph without ink, such as a space, skips this and keeps an empty image.
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
    for (unsigned r = 0; r < bm.rows; ++r) {
      // Rows are pitch bytes apart, which may differ from the width.
      const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      for (unsigned c = 0; c < bm.width; ++c)
        image.pixels[(static_cast<size_t>(r) * bm.width + c) * 4 + 3] = row[c];
    }
  }
  return &cells_.emplace(key, std::move(picture)).first->second;
}

}  // namespace engine::render
