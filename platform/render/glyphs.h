#pragma once
// Glyph pictures for the software renderer, from the font files the layout's metrics come from
// (engine::FontMetrics), through FreeType. The layout gives each glyph its pen position and a box
// of its advance over the font's line box; the picture is the glyph's own ink at that em size,
// placed from the pen by its bearings (it may reach past the box on any side) and rendered at the
// pen's fraction of a pixel, so the spacing the layout chose is the spacing drawn. A character
// the font lacks draws the font's replacement glyph.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/engine/assets.h"
#include "platform/engine/font_metrics.h"
#include "platform/render/png_codec.h"

struct FT_FaceRec_;

namespace engine::render {

// A glyph's own metrics at a pixel size, in pixels: its advance, its picture's extent from the
// pen position (left bearing and width, whole pixels) and its outline's (fractional).
struct GlyphShape {
  float advance = 0.0f;
  int inkLeft = 0;
  int inkWidth = 0;
  float outlineLeft = 0.0f;
  float outlineRight = 0.0f;
};

// A glyph's ink at an em size and a pen phase: `image` is white with the coverage in its alpha;
// its column 0 lies `left` pixels right of the pen's pixel column and its row 0 `top` rows above
// the baseline's row. Empty for a glyph without ink.
struct GlyphPicture {
  RgbaImage image;
  int left = 0;
  int top = 0;
};

class GlyphCells {
 public:
  static constexpr const char* kDefaultFontFolder = FontMetrics::kFontFolder;
  static constexpr char32_t kReplacement = FontMetrics::kReplacement;
  // Pen positions are rendered to a quarter of a pixel.
  static constexpr int kPhases = 4;

  GlyphCells();
  ~GlyphCells();
  GlyphCells(const GlyphCells&) = delete;
  GlyphCells& operator=(const GlyphCells&) = delete;

  void SetFontFolder(std::string folder);
  const std::string& fontFolder() const { return folder_; }

  // The glyph at `em` pixels per em (clamped to 1..kMaxCell) with its pen `phase` (0..1) of a
  // pixel right of a pixel column; null when the font cannot be read (logged once).
  const GlyphPicture* Picture(char32_t ch, FontStyle style, float em, float phase);
  // The glyph's own metrics at `pixels` per em, the ones Picture draws with; nothing when the font
  // cannot be read.
  std::optional<GlyphShape> Shape(char32_t ch, FontStyle style, int pixels);

  void Clear();

  static constexpr int kMaxCell = 512;

 private:
  struct Faces;
  // The face of the style at `em64` 64ths of a pixel per em with the glyph loaded (rendered
  // `phase64` 64ths right of the pen when asked); null without the font.
  FT_FaceRec_* Loaded(char32_t ch, FontStyle style, long em64, bool render, long phase64 = 0);
  std::string folder_ = kDefaultFontFolder;
  std::unique_ptr<Faces> faces_;
  std::map<std::tuple<char32_t, int, long, int>, GlyphPicture> cells_;
};

}  // namespace engine::render
