#include "platform/render/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::render {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 60;

// Opaque texels of varied colours, with `soft_rows` half-transparent rows along its top.
RgbaImage Texture(int w, int h, int soft_rows) {
  RgbaImage t;
  t.width = w;
  t.height = h;
  t.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<std::uint8_t>(x * 5 + y * 53);
      p[2] = static_cast<std::uint8_t>(200 - x - y);
      p[3] = y < soft_rows ? 128 : 255;
    }
  }
  return t;
}

RasterVertex At(float x, float y, float u, float v, const Color& c) {
  RasterVertex out;
  out.x = x, out.y = y, out.u = u, out.v = v, out.color = c;
  return out;
}

// Drawn as the frame drawer draws a sprite's quad: triangles a b c and c d a.
void DrawQuad(Raster& r, const RasterVertex (&q)[4], const RgbaImage& t, const RasterClip& clip) {
  r.DrawTriangle(q[0], q[1], q[2], &t, clip);
  r.DrawTriangle(q[2], q[3], q[0], &t, clip);
}

// Something below to hide: plain and textured triangles, some half transparent.
void DrawBelow(Raster& r, const RasterClip& clip, const RgbaImage& t) {
  const Color red(0.9f, 0.1f, 0.2f, 1.0f), half(0.2f, 0.7f, 0.3f, 0.5f);
  r.DrawTriangle(At(-5, -5, 0, 0, red), At(105, -5, 1, 0, red), At(50, 70, 0.5f, 1, red), nullptr, clip);
  r.DrawTriangle(At(0, 60, 0, 1, half), At(100, 0, 1, 0, half), At(100, 60, 1, 1, half), nullptr, clip);
  r.DrawTriangle(At(10, 5, 0, 0, Color(1, 1, 1, 0.6f)), At(90, 5, 1, 0, Color(1, 1, 1, 0.6f)),
                 At(50, 55, 0.5f, 1, Color(1, 1, 1, 0.6f)), &t, clip);
}

// The rows `marked` leaves, as boxes of the clip.
std::vector<RasterClip> Unmarked(const RasterClip& clip, const std::vector<std::uint8_t>& marked) {
  std::vector<RasterClip> out;
  for (int y = clip.y0; y < clip.y1;) {
    if (marked[static_cast<size_t>(y)]) {
      ++y;
      continue;
    }
    RasterClip box = clip;
    box.y0 = y;
    while (y < clip.y1 && !marked[static_cast<size_t>(y)]) ++y;
    box.y1 = y;
    out.push_back(box);
  }
  return out;
}

// What a later sprite covers with opaque pixels across the view may be left undrawn below it: the
// frame comes out byte for byte as when everything is drawn. Only rows the quad stores as its own
// colour count: not its soft top rows nor the rows that blend into them, not a quad drawn smaller
// than its texels, turned, tinted with alpha or short of the view's width.
TEST(RasterCover, RowsMarkedOpaqueComeOutTheSameWhateverWasDrawnThere) {
  struct Case {
    std::string name;
    float x0, y0, x1, y1;  // the quad on screen
    int tw, th;            // its texture
    float degrees;         // turned about its centre
    float alpha;           // of its tint
    bool covers;           // some rows are marked
  };
  const Case cases[] = {
      {"drawn larger", -10.0f, 5.0f, 110.0f, 41.0f, 30, 12, 0.0f, 1.0f, true},
      {"at its size", -1.0f, 0.0f, 101.0f, 20.0f, 102, 20, 0.0f, 1.0f, true},
      {"over the whole frame", -3.0f, -2.0f, 103.0f, 62.0f, 53, 32, 0.0f, 1.0f, true},
      {"drawn smaller", -1.0f, 10.0f, 101.0f, 30.0f, 400, 80, 0.0f, 1.0f, false},
      {"short of the view's left", 10.0f, 5.0f, 110.0f, 41.0f, 30, 12, 0.0f, 1.0f, false},
      {"short of the view's right", -10.0f, 5.0f, 90.0f, 41.0f, 30, 12, 0.0f, 1.0f, false},
      {"tinted with alpha", -10.0f, 5.0f, 110.0f, 41.0f, 30, 12, 0.0f, 0.9f, false},
      {"turned", -20.0f, 5.0f, 120.0f, 41.0f, 30, 12, 3.0f, 1.0f, false},
  };
  const RgbaImage below_texture = Texture(8, 8, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RgbaImage texture = Texture(c.tw, c.th, 2);
    const float cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
    const float turn = c.degrees * 3.14159265f / 180.0f;
    const auto corner = [&](float x, float y, float u, float v) {
      const float dx = x - cx, dy = y - cy;
      return At(cx + dx * std::cos(turn) - dy * std::sin(turn), cy + dx * std::sin(turn) + dy * std::cos(turn), u, v,
                Color(1.0f, 1.0f, 1.0f, c.alpha));
    };
    const RasterVertex quad[4] = {corner(c.x0, c.y0, 0, 0), corner(c.x0, c.y1, 0, 1), corner(c.x1, c.y1, 1, 1),
                                  corner(c.x1, c.y0, 1, 0)};
    Raster all(kWidth, kHeight, Color::black());
    const RasterClip full = all.FullClip();
    DrawBelow(all, full, below_texture);
    DrawQuad(all, quad, texture, full);

    Raster spared(kWidth, kHeight, Color(0.0f, 0.0f, 1.0f, 1.0f));  // what shows where nothing was drawn
    std::vector<std::uint8_t> marked(kHeight, 0);
    spared.MarkOpaqueRows(quad, &texture, full, marked);
    int rows = 0;
    for (std::uint8_t m : marked) rows += m;
    EXPECT_EQ(rows > 0, c.covers) << rows << " rows marked";
    for (const RasterClip& box : Unmarked(full, marked)) {
      spared.Fill(box, Color::black());
      DrawBelow(spared, box, below_texture);
    }
    DrawQuad(spared, quad, texture, full);
    EXPECT_TRUE(spared.ToImage().pixels == all.ToImage().pixels);
  }
}

// Pixels kept and put back, and the 8-bit picture converted only where rows changed, give the same
// bytes as drawing everything and converting it whole: whatever was drawn over them since, in a
// raster restored before or not, and for triangles reaching past the frame or clipped.
TEST(RasterKept, RestoredPixelsAndChangedRowsGiveTheWholeFrame) {
  const RgbaImage t = Texture(16, 8, 2);
  const RasterClip full{0, 0, kWidth, kHeight, {}};
  const Color blue(0.1f, 0.2f, 0.9f, 1.0f), soft(0.9f, 0.8f, 0.1f, 0.5f);
  // What is drawn after the kept pixels, frame by frame.
  const std::vector<std::function<void(Raster&)>> fronts = {
      [&](Raster& r) { r.DrawTriangle(At(10, 10, 0, 0, blue), At(30, 10, 1, 0, blue), At(20, 25, 0.5f, 1, blue), &t, full); },
      [&](Raster& r) { r.DrawTriangle(At(-20, 40, 0, 0, soft), At(130, 45, 1, 0, soft), At(60, 90, 0.5f, 1, soft), nullptr, full); },
      [&](Raster& r) { r.DrawTriangle(At(50, 0, 0, 0, blue), At(70, 0, 1, 0, blue), At(60, 5, 0.5f, 1, blue), nullptr, {0, 2, 100, 4, {}}); },
      [&](Raster&) {},
  };
  Raster kept(kWidth, kHeight, Color::white());
  std::vector<Channel> saved;
  RgbaImage picture;
  bool first = true;
  for (size_t frame = 0; frame < 2 * fronts.size(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (first) {
      DrawBelow(kept, full, t);
      kept.Save(saved);
      first = false;
    } else {
      ASSERT_TRUE(kept.Restore(saved));
    }
    fronts[frame % fronts.size()](kept);
    kept.ToImageChanged(picture);
    Raster whole(kWidth, kHeight, Color::white());
    DrawBelow(whole, full, t);
    fronts[frame % fronts.size()](whole);
    EXPECT_TRUE(picture.pixels == whole.ToImage().pixels);
  }
  // Pixels of another size are refused and change nothing.
  Raster other(10, 10, Color::black());
  EXPECT_FALSE(other.Restore(saved));
  EXPECT_EQ(other.PixelAt(5, 5).r, 0.0f);
}

}  // namespace
}  // namespace engine::render
