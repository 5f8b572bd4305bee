#pragma once
// The engine's ScreenCapture: a picture of the frame, drawn in software from the state the
// layer keeps (docs/engine.md, "Screenshots").
//
// CaptureScreenshot asks for a PNG of the screen's size at the end of the current frame (the
// engine's end-of-frame point); the file is written atomically. What is drawn, in order: the
// main camera's background, the scene renderers it sees (sprites, meshes, lines) through its
// matrices, then every canvas by sorting order with the meshes its graphics generated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/png_codec.h"

namespace engine {

class ScreenCapture {
 public:
  // Written at the end of this frame (every name asked for gets the same picture); an empty
  // name is refused with an error log.
  static void CaptureScreenshot(const std::string& filename);
  static std::vector<std::string> pendingScreenshots();

  // The frame as it stands now, Screen::width() x Screen::height() (empty for a screen
  // without pixels).
  static render::RgbaImage RenderFrame();
  // The same into `out`, whose storage a frame of the same size reuses (a window's every frame).
  static void RenderFrame(render::RgbaImage& out);
  // The same into the caller's memory (a window's texture, so the frame is not copied again):
  // Screen::width() x Screen::height() pixels, rows from the top `pitch` bytes apart, alpha 255,
  // red first or blue first (a display's 32-bit pixels). False, nothing written, for a screen
  // without pixels.
  enum class PixelOrder { kRgba, kBgra };
  static bool RenderFrame(std::uint8_t* rows, std::size_t pitch, PixelOrder order);
  // RenderFrame as PNG bytes (RGB); empty with a reason on failure.
  static std::string EncodeFrame(std::string* error = nullptr);
  // Renders now and writes the PNG atomically.
  static bool WriteScreenshot(const std::string& filename, std::string* error = nullptr);

  // Every text the last drawn frame showed, in drawing order, for legibility checks: its object
  // path ("Root/Panel/Label"), its text, the pixel box its quads cover (bottom-left origin,
  // clipped to the screen), how many pixels the glyphs changed (by at least half the largest
  // change in the box), their mean colour after and before the text was drawn, and the contrast
  // ratio of the two (1 when no pixel changed).
  struct TextReport {
    std::string path;
    std::string text;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int pixels = 0;
    Color textColor;
    Color backgroundColor;
    double contrast = 1.0;
    // The glyphs' pixels as drawn: (x, y) packed as y * 65536 + x, and their colour (8-bit RGBA).
    // Ink may lie outside the box above (bearings, accents, tails), never outside the clip.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ink;
    // On screen (bottom-left origin, pixels): the glyph boxes before any clip, the text's own rect,
    // and the clip of the masks over it.
    float glyphX0 = 0, glyphY0 = 0, glyphX1 = 0, glyphY1 = 0;
    float rectX0 = 0, rectY0 = 0, rectX1 = 0, rectY1 = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    // The text as laid out (markup read, a label's cut text), and its end that the layout left
    // without glyphs: the lines its box had no room for. Dropped words leave no ink to find.
    std::string laidOut;
    std::string dropped;
  };
  static const std::vector<TextReport>& lastTexts();
  // Texts of the last frame drawn over each other: pairs whose glyphs still show inside the
  // other's box in the finished frame (by at least `minPixels` pixels), a text and one of its own
  // children excepted (a label meant to sit on another). Earlier text first, in drawing order.
  struct TextOverlap {
    std::string lower, upper;
    std::string lowerText, upperText;
    int pixels = 0;
  };
  static std::vector<TextOverlap> TextsOverTexts(int minPixels = 8);
  // Every other interface graphic (images and the like) the last drawn frame showed, in drawing
  // order, for layout checks: its object path and the pixel box its quads span (bottom-left
  // origin, not clipped, so a graphic reaching past the screen's edge shows it).
  struct GraphicReport {
    std::string path;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static const std::vector<GraphicReport>& lastGraphics();
  // The legibility ratio of two colours: (lighter luminance + 0.05) / (darker + 0.05), 1 to 21.
  static double ContrastRatio(const Color& a, const Color& b);

  // The world's leading sprites that stay the same from frame to frame (an arena's layers while
  // the camera holds) are drawn once and kept: how many the last frame took from what was kept,
  // and a way to draw the next frame whole (a test compares the two).
  static std::size_t keptWorldItems();
  static void ForgetKeptLayers();
  // Where nothing that draws there changed since the last frame, its pixels stand: how many
  // pixels the last frame drew again (all of them for a frame drawn whole, 0 for one the same
  // as the last). ForgetKeptLayers has the next frame drawn whole.
  static std::size_t redrawnPixels();

  // Where the DejaVu fonts are read from (GlyphCells::kDefaultFontFolder until set).
  static void SetFontFolder(std::string folder);
  static std::string fontFolder();
};

}  // namespace engine
