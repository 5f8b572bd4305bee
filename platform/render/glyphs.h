#pragma once
// Glyph pictures for the software renderer, from a real font through FreeType. A glyph is
// drawn into a cell of the character quad's size: the font's em spans the quad's height with
// the baseline a fifth up (as the stand-in metrics place it) and its advance spans the
// quad's width, so the shape is stretched into whatever box the layout gave it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/assets.h"
#include "platform/render/png_codec.h"

namespace engine::render {

class GlyphCells {
 public:
  // The font files: DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf and
  // DejaVuSans-BoldOblique.ttf in this folder.
  static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

  GlyphCells();
  ~GlyphCells();
  GlyphCells(const GlyphCells&) = delete;
  GlyphCells& operator=(const GlyphCells&) = delete;

  void SetFontFolder(std::string folder);
  const std::string& fontFolder() const { return folder_; }

  // A white picture whose alpha is the glyph's coverage, `width` x `height` pixels (each
  // clamped to 1..kMaxCell); null when the font cannot be read (logged once).
  const RgbaImage* Cell(char32_t ch, FontStyle style, int width, int height);

  void Clear();

  static constexpr int kMaxCell = 512;

 private:
  struct Faces;
  std::string folder_ = kDefaultFontFolder;
  std::unique_ptr<Faces> faces_;
  std::map<std::tuple<char32_t, int, int, int>, RgbaImage> cells_;
};

}  // namespace engine::render
