#pragma once
// Glyph pictures for the software renderer, from a real font through FreeType. The layout keeps
// the stand-in metrics (fixed advances per character class, which the tree's vertex positions
// and their goldens hold); each glyph is drawn in its font's own shape inside that cell: the em
// spans the quad's height with the baseline a fifth up (where the stand-in layout puts it), and
// the glyph's own advance is centred in the cell's width, never stretched to it. A glyph wider
// than its cell reaches past the cell's sides. A character the font lacks draws the font's
// replacement glyph.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/engine/assets.h"
#include "platform/render/png_codec.h"

struct FT_FaceRec_;

namespace engine::render {

// A glyph's own metrics at a pixel size, in pixels: its advance, and its ink's extent from the
// pen position (left bearing and width).
struct GlyphShape {
  float advance = 0.0f;
  int inkLeft = 0;
  int inkWidth = 0;
};

// A glyph drawn for a cell: `image` is white with the coverage in its alpha; its column 0 lies
// `left` pixels right of the cell's left edge (0 or less), and it is at least the cell's width.
struct GlyphCell {
  RgbaImage image;
  int left = 0;
};

class GlyphCells {
 public:
  // The font files: DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf and
  // DejaVuSans-BoldOblique.ttf in this folder.
  static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
  // What a character the font lacks is drawn as.
  static constexpr char32_t kReplacement = 0xFFFD;

  GlyphCells();
  ~GlyphCells();
  GlyphCells(const GlyphCells&) = delete;
  GlyphCells& operator=(const GlyphCells&) = delete;

  void SetFontFolder(std::string folder);
  const std::string& fontFolder() const { return folder_; }

  // The glyph for a cell of `width` x `height` pixels (each clamped to 1..kMaxCell); null when
  // the font cannot be read (logged once).
  const GlyphCell* Cell(char32_t ch, FontStyle style, int width, int height);
  // The glyph's own metrics at `pixels` per em, the ones Cell draws with; nothing when the font
  // cannot be read.
  std::optional<GlyphShape> Shape(char32_t ch, FontStyle style, int pixels);

  void Clear();

  static constexpr int kMaxCell = 512;

 private:
  struct Faces;
  // The face of the style at `pixels` per em with the glyph loaded; null without the font.
  FT_FaceRec_* Loaded(char32_t ch, FontStyle style, int pixels, bool render);
  std::string folder_ = kDefaultFontFolder;
  std::unique_ptr<Faces> faces_;
  std::map<std::tuple<char32_t, int, int, int>, GlyphCell> cells_;
};

}  // namespace engine::render
