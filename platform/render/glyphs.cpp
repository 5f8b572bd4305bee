#include "platform/render/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/debug.h"

namespace engine::render {

namespace {

constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSans-Oblique.ttf",
                                               "DejaVuSans-BoldOblique.ttf"};
// The stand-in font puts a fifth of the size below the baseline.
constexpr float kDescentShare = 0.2f;

}  // namespace

struct GlyphCells::Faces {
  FT_Library library = nullptr;
  std::array<FT_Face, 4> faces{};
  std::array<bool, 4> tried{};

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

void GlyphCells::Clear() {
  cells_.clear();
  faces_ = std::make_unique<Faces>();
}

const RgbaImage* GlyphCells::Cell(char32_t ch, FontStyle style, int width, int height) {
  width = std::clamp(width, 1, kMaxCell);
  height = std::clamp(height, 1, kMaxCell);
  const int s = std::clamp(static_cast<int>(style), 0, 3);
  const auto key = std::make_tuple(ch, s, width, height);
  if (auto it = cells_.find(key); it != cells_.end()) return &it->second;

  // Bounded: a frame with many sizes starts the cache over.
  if (cells_.size() >= 4096) cells_.clear();
  Faces& f = *faces_;
  if (!f.tried[s]) {
    f.tried[s] = true;
    if (!f.library && FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    const std::string path = folder_ + "/" + kFiles[static_cast<size_t>(s)];
    if (!f.library ||
        FT_New_Face(f.library, path.c_str(), 0, &f.faces[static_cast<size_t>(s)]) != 0) {
      f.faces[static_cast<size_t>(s)] = nullptr;
      Debug::LogWarning("Screenshot: cannot read the font " + path + "; text is left out");
    }
  }
  FT_Face face = f.faces[static_cast<size_t>(s)];
  if (!face) return nullptr;

  RgbaImage cell;
  cell.width = width;
  cell.height = height;
  cell.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 3; i < cell.pixels.size(); i += 4) cell.pixels[i] = 0;

  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
  const double em = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double x_ppem = advance > 0 ? width * em / static_cast<double>(advance) : height;
  x_ppem = std::clamp(x_ppem, 1.0, 4.0 * height + 4.0);
  const auto to_26_6 = [](double v) { return static_cast<FT_F26Dot6>(std::lround(v * 64.0)); };
  if (FT_Set_Char_Size(face, to_26_6(x_ppem), to_26_6(height), 72, 72) == 0 &&
      FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int baseline_from_top =
        height - static_cast<int>(std::lround(kDescentShare * static_cast<float>(height)));
    const int left = face->glyph->bitmap_left;
    const int top = baseline_from_top - face->glyph->bitmap_top;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
      for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = top + static_cast<int>(r);
        if (y < 0 || y >= height) continue;
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
          const int x = left + static_cast<int>(c);
          if (x < 0 || x >= width) continue;
          cell.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                       static_cast<size_t>(x)) *
                          4 +
                      3] = row[c];
        }
      }
    }
  }
  return &cells_.emplace(key, std::move(cell)).first->second;
}

}  // namespace engine::render
