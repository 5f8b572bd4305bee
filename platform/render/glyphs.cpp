#include "platform/render/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/debug.h"

namespace engine::render {

namespace {

constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSans-Oblique.ttf",
                                               "DejaVuSans-BoldOblique.ttf"};
// The stand-in layout puts a fifth of the size below the baseline.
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

FT_FaceRec_* GlyphCells::Loaded(char32_t ch, FontStyle style, int pixels, bool render) {
  const auto s = static_cast<size_t>(std::clamp(static_cast<int>(style), 0, 3));
  Faces& f = *faces_;
  if (!f.tried[s]) {
    f.tried[s] = true;
    if (!f.library && FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    const std::string path = folder_ + "/" + kFiles[s];
    if (!f.library || FT_New_Face(f.library, path.c_str(), 0, &f.faces[s]) != 0) {
      f.faces[s] = nullptr;
      Debug::LogWarning("Screenshot: cannot read the font " + path + "; text is left out");
    }
  }
  FT_Face face = f.faces[s];
  if (!face) return nullptr;
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
  if (index == 0) index = FT_Get_Char_Index(face, static_cast<FT_ULong>(kReplacement));
  const FT_Int32 flags = FT_LOAD_NO_HINTING | (render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::clamp(pixels, 1, kMaxCell))) != 0 ||
      FT_Load_Glyph(face, index, flags) != 0) {
    return nullptr;
  }
  return face;
}

std::optional<GlyphShape> GlyphCells::Shape(char32_t ch, FontStyle style, int pixels) {
  FT_Face face = Loaded(ch, style, pixels, true);
  if (!face) return std::nullopt;
  GlyphShape shape;
  shape.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  shape.inkLeft = face->glyph->bitmap_left;
  shape.inkWidth = static_cast<int>(face->glyph->bitmap.width);
  return shape;
}

const GlyphCell* GlyphCells::Cell(char32_t ch, FontStyle style, int width, int height) {
  width = std::clamp(width, 1, kMaxCell);
  height = std::clamp(height, 1, kMaxCell);
  const int s = std::clamp(static_cast<int>(style), 0, 3);
  const auto key = std::make_tuple(ch, s, width, height);
  if (auto it = cells_.find(key); it != cells_.end()) return &it->second;

  // Bounded: a frame with many sizes starts the cache over.
  if (cells_.size() >= 4096) cells_.clear();
  FT_Face face = Loaded(ch, static_cast<FontStyle>(s), height, true);
  if (!face) {
    if (!faces_->faces[static_cast<size_t>(s)]) return nullptr;
    GlyphCell blank;
    blank.image.width = width;
    blank.image.height = height;
    blank.image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return &cells_.emplace(key, std::move(blank)).first->second;
  }

  // The pen sits where the glyph's own advance is centred in the cell; the picture widens to
  // hold ink that reaches past the cell's sides.
  const FT_Bitmap& bm = face->glyph->bitmap;
  const float advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  const int pen = static_cast<int>(std::lround((static_cast<float>(width) - advance) * 0.5f));
  const int ink0 = pen + face->glyph->bitmap_left;
  const int ink1 = ink0 + static_cast<int>(bm.width);
  GlyphCell cell;
  cell.left = std::min(0, ink0);
  const int right = std::max(width, ink1);
  RgbaImage& image = cell.image;
  image.width = right - cell.left;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;

  const int baseline_from_top =
      height - static_cast<int>(std::lround(kDescentShare * static_cast<float>(height)));
  const int top = baseline_from_top - face->glyph->bitmap_top;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
    for (unsigned r = 0; r < bm.rows; ++r) {
      const int y = top + static_cast<int>(r);
      if (y < 0 || y >= height) continue;
      const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      for (unsigned c = 0; c < bm.width; ++c) {
        const int x = ink0 + static_cast<int>(c) - cell.left;
        image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                      static_cast<size_t>(x)) *
                         4 +
                     3] = row[c];
      }
    }
  }
  return &cells_.emplace(key, std::move(cell)).first->second;
}

}  // namespace engine::render
