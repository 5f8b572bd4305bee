#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Edge value of p against a->b; the sign says the side.
double Edge(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// For a counter-clockwise triangle (y up): a left edge goes down, a top edge is horizontal
// and goes left. Pixels exactly on such an edge belong to this triangle.
bool OwnsEdge(double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  return dy < 0.0 || (dy == 0.0 && dx < 0.0);
}

// byte / 255 for every byte: the same floats as the division, without dividing per texel.
struct UnitTable {
  float v[256];
  UnitTable() {
    for (int i = 0; i < 256; ++i) v[i] = static_cast<float>(i) / 255.0f;
  }
};
const UnitTable kUnit;

// The texel at (x, y) clamped to the texture; v runs up from the bottom row, image rows down
// from the top.
const std::uint8_t* Texel(const RgbaImage& t, int x, int y) {
  x = std::clamp(x, 0, t.width - 1);
  y = std::clamp(y, 0, t.height - 1);
  return t.at(x, t.height - 1 - y);
}

bool SameColor(const Color& x, const Color& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// lround of a value in 0..255 (not negative): the whole part, up when the fraction is a half or
// more; exact, since both parts of such a float are.
std::uint8_t RoundByte(float v) {
  const int whole = static_cast<int>(v);
  return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

Raster::Raster(int width, int height, const Color& fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  rgb_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  Fill(FullClip(), fill);
}

void Raster::Fill(const RasterClip& box, const Color& color) {
  const int x0 = std::max(0, box.x0), x1 = std::min(width_, box.x1);
  const int y0 = std::max(0, box.y0), y1 = std::min(height_, box.y1);
  const float r = Clamp01(color.r), g = Clamp01(color.g), b = Clamp01(color.b);
  for (int y = y0; y < y1; ++y) {
    float* p = &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 3];
    for (int x = x0; x < x1; ++x, p += 3) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
}

Color Raster::Sample(const RgbaImage* texture, float u, float v) {
  if (!texture || texture->empty()) return Color::white();
  const float fx = u * static_cast<float>(texture->width) - 0.5f;
  const float fy = v * static_cast<float>(texture->height) - 0.5f;
  const float flx = std::floor(fx);
  const float fly = std::floor(fy);
  const float tx = fx - flx;
  const float ty = fy - fly;
  // Far outside the texture the clamp decides; keep the index in int range first.
  const int x = static_cast<int>(std::clamp(flx, -2.0f, static_cast<float>(texture->width) + 1.0f));
  const int y =
      static_cast<int>(std::clamp(fly, -2.0f, static_cast<float>(texture->height) + 1.0f));
  const std::uint8_t* tl = Texel(*texture, x, y + 1);
  const std::uint8_t* tr = Texel(*texture, x + 1, y + 1);
  const std::uint8_t* bl = Texel(*texture, x, y);
  const std::uint8_t* br = Texel(*texture, x + 1, y);
  float out[4];
  for (int ch = 0; ch < 4; ++ch) {
    const float top = kUnit.v[tl[ch]] * (1.0f - tx) + kUnit.v[tr[ch]] * tx;
    const float bottom = kUnit.v[bl[ch]] * (1.0f - tx) + kUnit.v[br[ch]] * tx;
    out[ch] = bottom * (1.0f - ty) + top * ty;
  }
  return {out[0], out[1], out[2], out[3]};
}

template <bool kAttributes, class Plot>
void Raster::Scan(const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0,
                  const RasterClip& clip, Plot&& plot) const {
  const RasterVertex* v[3] = {&a0, &b0, &c0};
  for (const RasterVertex* p : v) {
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->inv_w)) return;
  }
  double area = Edge(v[0]->x, v[0]->y, v[1]->x, v[1]->y, v[2]->x, v[2]->y);
  if (!(std::fabs(area) > 1e-12) || !std::isfinite(area)) return;
  if (area < 0.0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  const double min_x = std::min({v[0]->x, v[1]->x, v[2]->x});
  const double max_x = std::max({v[0]->x, v[1]->x, v[2]->x});
  const double min_y = std::min({v[0]->y, v[1]->y, v[2]->y});
  const double max_y = std::max({v[0]->y, v[1]->y, v[2]->y});
  const auto low = [](double d) { return static_cast<int>(std::floor(std::clamp(d, -1.0, 1e9))); };
  const auto high = [](double d) {
    return static_cast<int>(std::ceil(std::clamp(d, -1.0, 1e9))) + 1;
  };
  const int x0 = std::max({0, clip.x0, low(min_x)});
  const int x1 = std::min({width_, clip.x1, high(max_x)});
  const int y0 = std::max({0, clip.y0, low(min_y)});
  const int y1 = std::min({height_, clip.y1, high(max_y)});
  const bool flat = v[0]->inv_w == v[1]->inv_w && v[1]->inv_w == v[2]->inv_w && v[0]->inv_w > 0.0f;
  const double inv_area = 1.0 / area;
  bool owns[3];
  for (int e = 0; e < 3; ++e) {
    const RasterVertex* p = v[(e + 1) % 3];
    const RasterVertex* q = v[(e + 2) % 3];
    owns[e] = OwnsEdge(p->x, p->y, q->x, q->y);
  }
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    // The row's span: each edge value is linear in x, so the pixels inside lie between where
    // the edges cross the row. Found in doubles and widened by two pixels a side; the exact
    // test below still decides every pixel, so the span only skips pixels surely outside.
    double span_lo = x0, span_hi = x1;
    for (int e = 0; e < 3; ++e) {
      const RasterVertex* p = v[(e + 1) % 3];
      const RasterVertex* q = v[(e + 2) % 3];
      // Edge(px) = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x) = c - slope * px.
      const double slope = static_cast<double>(q->y) - p->y;
      const double c = (static_cast<double>(q->x) - p->x) * (py - p->y) + slope * p->x;
      if (slope > 0.0) {
        span_hi = std::min(span_hi, c / slope + 2.0);   // inside where px <= c / slope
      } else if (slope < 0.0) {
        span_lo = std::max(span_lo, c / slope - 2.0);   // inside where px >= c / slope
      } else if (c < 0.0) {
        span_hi = span_lo;  // a level edge with the row outside it
      }
    }
    if (!(span_lo < span_hi)) continue;
    int sx0 = std::max(x0, static_cast<int>(std::floor(span_lo)));
    int sx1 = std::min(x1, static_cast<int>(std::ceil(span_hi)) + 1);
    double w[3];
    const auto inside = [&](int x) {
      const double px = x + 0.5;
      for (int e = 0; e < 3; ++e) {
        const RasterVertex* p = v[(e + 1) % 3];
        const RasterVertex* q = v[(e + 2) % 3];
        w[e] = Edge(p->x, p->y, q->x, q->y, px, py);
        if (!(w[e] > 0.0 || (w[e] == 0.0 && owns[e]))) return false;
      }
      return true;
    };
    // Each edge value is monotone in x even as rounded, so the pixels inside are one run: find
    // its ends with the exact test, and everything between is inside.
    while (sx0 < sx1 && !inside(sx0)) ++sx0;
    while (sx1 > sx0 && !inside(sx1 - 1)) --sx1;
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    const size_t masks = clip.masks.size();
    for (int x = sx0; x < sx1; ++x) {
      const size_t index = row + static_cast<size_t>(x);
      bool allowed = true;
      for (size_t m = 0; m < masks; ++m) {
        if (!(*clip.masks[m])[index]) {
          allowed = false;
          break;
        }
      }
      if (!allowed) continue;
      if constexpr (kAttributes) {
        const double px = x + 0.5;
        for (int e = 0; e < 3; ++e) {
          const RasterVertex* p = v[(e + 1) % 3];
          const RasterVertex* q = v[(e + 2) % 3];
          w[e] = Edge(p->x, p->y, q->x, q->y, px, py);
        }
      }
      if constexpr (!kAttributes) {
        plot(index, Color::white(), 0.0f, 0.0f);
        continue;
      }
      // Perspective-correct weights; flat geometry (one 1/w for all corners) is affine, and
      // the edge values over the area are the weights at once.
      double pw[3];
      if (flat) {
        for (int k = 0; k < 3; ++k) pw[k] = w[k] * inv_area;
      } else {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
          pw[k] = w[k] / area * static_cast<double>(v[k]->inv_w);
          sum += pw[k];
        }
        if (!(sum > 0.0)) continue;
        for (double& k : pw) k /= sum;
      }
      const auto lerp = [&](auto get) {
        return static_cast<float>(pw[0] * get(*v[0]) + pw[1] * get(*v[1]) + pw[2] * get(*v[2]));
      };
      const Color color(lerp([](const RasterVertex& r) { return static_cast<double>(r.color.r); }),
                        lerp([](const RasterVertex& r) { return static_cast<double>(r.color.g); }),
                        lerp([](const RasterVertex& r) { return static_cast<double>(r.color.b); }),
                        lerp([](const RasterVertex& r) { return static_cast<double>(r.color.a); }));
      const float u = lerp([](const RasterVertex& r) { return static_cast<double>(r.u); });
      const float tv = lerp([](const RasterVertex& r) { return static_cast<double>(r.v); });
      plot(index, color, u, tv);
    }
  }
}

void Raster::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                          const RgbaImage* texture, const RasterClip& clip) {
  // No corner with alpha: every pixel's alpha comes out at most 0 and nothing would be drawn
  // (graphics kept only to catch the pointer are such).
  if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
  // One colour and no texture (the plain panels and images of an interface): the same blend at
  // every pixel, nothing to interpolate.
  if ((!texture || texture->empty()) && SameColor(a.color, b.color) && SameColor(b.color, c.color)) {
    const float alpha = Clamp01(a.color.a);
    if (alpha <= 0.0f) return;
    const float r = Clamp01(a.color.r) * alpha, g = Clamp01(a.color.g) * alpha, bl = Clamp01(a.color.b) * alpha;
    const float keep = 1.0f - alpha;
    Scan<false>(a, b, c, clip, [&](size_t index, const Color&, float, float) {
      float* p = &rgb_[index * 3];
      p[0] = r + p[0] * keep;
      p[1] = g + p[1] * keep;
      p[2] = bl + p[2] * keep;
    });
    return;
  }
  Scan(a, b, c, clip, [&](size_t index, const Color& color, float u, float v) {
    const Color s = Sample(texture, u, v) * color;
    const float alpha = Clamp01(s.a);
    if (alpha <= 0.0f) return;
    float* p = &rgb_[index * 3];
    p[0] = Clamp01(s.r) * alpha + p[0] * (1.0f - alpha);
    p[1] = Clamp01(s.g) * alpha + p[1] * (1.0f - alpha);
    p[2] = Clamp01(s.b) * alpha + p[2] * (1.0f - alpha);
  });
}

void Raster::MarkTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                          const RgbaImage* texture, const RasterClip& clip, Coverage& out) const {
  if (out.size() != rgb_.size() / 3) return;
  if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
  Scan(a, b, c, clip, [&](size_t index, const Color& color, float u, float v) {
    // The engine's UI shader drops fragments of (almost) no alpha before writing the mask.
    if (Sample(texture, u, v).a * color.a > 0.001f) out[index] = 1;
  });
}

RgbaImage Raster::ToImage() const {
  RgbaImage out;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    const int row = height_ - 1 - y;
    const float* p = &rgb_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 3];
    std::uint8_t* q = &out.pixels[static_cast<size_t>(row) * static_cast<size_t>(width_) * 4];
    for (int x = 0; x < width_; ++x, p += 3, q += 4) {
      q[0] = RoundByte(Clamp01(p[0]) * 255.0f);
      q[1] = RoundByte(Clamp01(p[1]) * 255.0f);
      q[2] = RoundByte(Clamp01(p[2]) * 255.0f);
      q[3] = 255;
    }
  }
  return out;
}

Color Raster::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* p =
      &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
  return {p[0], p[1], p[2], 1.0f};
}

}  // namespace engine::render
