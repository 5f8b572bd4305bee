#pragma once
// The triangle rasteriser of the software renderer: an RGB frame (16-bit channels) with bottom-left
// origin, triangles filled at pixel centres with a top-left rule (two triangles that share
// an edge never both cover a pixel of it), colours and texture coordinates interpolated
// perspective-correctly, bilinear sampling with clamped edges, straight-alpha blending.
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/png_codec.h"

namespace engine::render {

// A vertex on screen: pixels from the bottom-left corner, and 1/w of its clip position
// (1 for flat geometry).
struct RasterVertex {
  float x = 0.0f;
  float y = 0.0f;
  float inv_w = 1.0f;
  Color color = Color::white();
  float u = 0.0f;
  float v = 0.0f;
};

// A colour channel of the frame (see raster.cpp: 8.8 fixed point from 0 to 1).
using Channel = std::uint16_t;

// A mask: one byte per pixel of the frame, non-zero where drawing is allowed.
using Coverage = std::vector<std::uint8_t>;

// Where a triangle may draw: an integer pixel box and any masks (all must allow the pixel).
struct RasterClip {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;  // exclusive
  int y1 = 0;
  std::vector<const Coverage*> masks;
};

class Raster {
 public:
  Raster(int width, int height, const Color& fill);
  Raster() : Raster(0, 0, Color::black()) {}

  // Another frame in the same storage (kept between frames, so a frame allocates nothing once
  // the size settled); the pixels are left as they were until filled.
  void Resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels as they stand, to be put back by Restore (a layer drawn once and kept).
  void Save(std::vector<Channel>& out);
  // False, nothing changed, for pixels saved at another size. Put back into the raster they
  // were last saved from or restored into, only the rows drawn since are copied.
  bool Restore(const std::vector<Channel>& saved);
  RasterClip FullClip() const { return {0, 0, width_, height_, {}}; }

  // Triangles and fills write only inside the box (pixels from the bottom left, end exclusive),
  // each pixel there as without it: a frame redrawn only where it changed comes out as drawn
  // whole. Everything until set, and again after ClearScissor.
  struct Scissor {
    int x0 = INT_MIN, y0 = INT_MIN, x1 = INT_MAX, y1 = INT_MAX;
  };
  void SetScissor(const Scissor& box) { scissor_ = box; }
  void ClearScissor() { scissor_ = Scissor{}; }
  // Copies the saved pixels (Save) back inside the box only; false, nothing changed, for pixels
  // saved at another size.
  bool RestoreBox(const std::vector<Channel>& saved, const Scissor& box);

  // Overwrites a box with a colour (the camera's clear).
  void Fill(const RasterClip& box, const Color& color);
  // Blends the triangle; `texture` may be null (white).
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                    const RgbaImage* texture, const RasterClip& clip);
  // A row's run of pixels [x0, x1) as a triangle draws it; opaque where every pixel of it comes
  // out as the triangle's own colour whatever lay below.
  struct Run {
    int y = 0, x0 = 0, x1 = 0;
    bool opaque = false;
  };
  // Marks in `rows` (one flag per row of the frame) the rows of `clip` that drawing the quad
  // a b c d (as DrawTriangle(a, b, c) and DrawTriangle(c, d, a) with this texture and clip) would
  // cover from clip.x0 to clip.x1 with opaque texels, without drawing: what is drawn there
  // before the quad cannot show. Only textured quads of one colour laid straight are found.
  void MarkOpaqueRows(const RasterVertex (&quad)[4], const RgbaImage* texture, const RasterClip& clip,
                      std::vector<std::uint8_t>& rows);
  // Marks in `out` (sized width*height) the pixels the triangle covers with alpha above zero.
  void MarkTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                    const RgbaImage* texture, const RasterClip& clip, Coverage& out) const;

  // The frame as 8-bit RGBA, rows from the top, alpha 255.
  RgbaImage ToImage() const;
  void ToImage(RgbaImage& out) const;
  // The same into width() x height() pixels of the caller's memory, rows `pitch` bytes apart;
  // blue first with `bgra` (the byte order of a display's 32-bit pixels).
  void ToRows(std::uint8_t* rows, size_t pitch, bool bgra) const;
  // Into `out`, which holds what the last call gave: only the rows changed since are converted
  // (all of them for an `out` of another size).
  void ToImageChanged(RgbaImage& out);
  Color PixelAt(int x, int y) const;  // bottom-left origin

  // Bilinear sample with clamped edges; white without a texture.
  static Color Sample(const RgbaImage* texture, float u, float v);

 private:
  // Without `kAttributes` the plot gets the pixel only (colour and texture coordinates left
  // uninterpolated), for a triangle of one colour and no texture.
  template <bool kAttributes = true, class Plot>
  void Scan(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
            const RasterClip& clip, Plot&& plot) const;

  struct ColumnTap {
    int i0 = 0, i1 = 0;  // the two texels' columns, then their offsets in a row
    float t = 0.0f;      // weight of the second
  };

  int width_ = 0;
  int height_ = 0;
  Scissor scissor_;
  std::vector<Channel> rgb_;  // RGB, rows from the bottom
  std::vector<float> texels_;       // a texture row blended for the row being drawn
  std::vector<ColumnTap> columns_;  // where each column of a straight texture samples, kept to allocate once
  // The rows drawn since the last Save or Restore, and the pixels that was of (the raster is
  // those pixels but for the marked rows).
  void MarkRows(int y0, int y1);
  std::vector<std::uint8_t> drawn_rows_;
  const std::vector<Channel>* kept_ = nullptr;
  std::vector<std::uint8_t> unconverted_rows_;  // changed since ToImageChanged
  void RowsToRgba(int y, std::uint8_t* q, bool bgra) const;
};

}  // namespace engine::render
