#include "platform/render/raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#include <immintrin.h>
#endif

namespace engine::render {

namespace {

// NaN goes to 0. Without branches where the processor has min and max (a pixel's clamps would
// otherwise be guessed jumps).
float Clamp01(float v) {
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(v), _mm_setzero_ps()), _mm_set_ss(1.0f)));
#else
  return std::min(std::max(0.0f, v), 1.0f);
#endif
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


// A channel is kept in 8.8 fixed point: 255 * 256 steps from 0 to 1, so a byte comes out by
// rounding off the low eight bits, and blends lose no more than a 512th of a byte each.
constexpr float kChannelSteps = 65280.0f;
constexpr float kChannelUnit = 1.0f / kChannelSteps;

float Load(Channel c) {
  return static_cast<float>(c) * kChannelUnit;
}

Channel Store(float v) {
  return static_cast<Channel>(static_cast<int>(Clamp01(v) * kChannelSteps + 0.5f));
}

std::uint8_t ByteOf(Channel c) {
  return static_cast<std::uint8_t>((c + 128) >> 8);
}

// One row of the picture as bytes, alpha 255, the channels rounded as ByteOf rounds them; red
// first, or blue first with `bgra`.
void RowToRgba(const Channel* p, std::uint8_t* q, size_t pixels, bool bgra) {
  const int r = bgra ? 2 : 0, b = bgra ? 0 : 2;
  for (size_t x = 0; x < pixels; ++x, p += 3, q += 4) {
    q[r] = ByteOf(p[0]);
    q[1] = ByteOf(p[1]);
    q[b] = ByteOf(p[2]);
    q[3] = 255;
  }
}

#if defined(__SSE2__) && defined(__GNUC__)
bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// RowToRgba four pixels at a time: twelve channels rounded to bytes and spread over four words by
// one byte shuffle (a processor from the last fifteen years has it; the caller checks).
__attribute__((target("ssse3"))) void RowToRgbaShuffled(const Channel* p, std::uint8_t* q, size_t pixels, bool bgra) {
  const __m128i half = _mm_set1_epi16(128);
  const __m128i spread = bgra ? _mm_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128)
                              : _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  size_t x = 0;
  for (; x + 4 <= pixels; x += 4, p += 12, q += 16) {
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), half), 8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 8)), half), 8);
    const __m128i rgba = _mm_or_si128(_mm_shuffle_epi8(_mm_packus_epi16(lo, hi), spread), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), rgba);
  }
  RowToRgba(p, q, pixels - x, bgra);
}

// RowToRgbaShuffled eight pixels at a time: the twenty-four channels rounded and packed in order,
// then each half's twelve spread by the same byte shuffle.
__attribute__((target("avx2"))) void RowToRgbaWide(const Channel* p, std::uint8_t* q, size_t pixels, bool bgra) {
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i spread = bgra ? _mm256_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128,
                                                 2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128)
                              : _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128,
                                                 0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  // Words of four channels: the first half takes words 0-2, the second words 3-5.
  const __m256i halves = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 5);
  size_t x = 0;
  for (; x + 8 <= pixels; x += 8, p += 24, q += 32) {
    const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), half), 8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))), half), 8);
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i rgba = _mm256_or_si256(_mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, halves), spread), alpha);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), rgba);
  }
  RowToRgbaShuffled(p, q, pixels - x, bgra);
}

bool HasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

Raster::Raster(int width, int height, const Color& fill) {
  Resize(width, height);
  Fill(FullClip(), fill);
}

void Raster::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // A spare channel at the end: a pixel's blend reads four channels at once.
  const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3 + 1;
  const bool same = size == rgb_.size() && drawn_rows_.size() == static_cast<size_t>(height_);
  if (same) return;  // the pixels, and what is known of them, stand
  kept_ = nullptr;
  rgb_.resize(size);
  drawn_rows_.resize(static_cast<size_t>(height_));
  unconverted_rows_.assign(static_cast<size_t>(height_), std::uint8_t{1});
}

void Raster::MarkRows(int y0, int y1) {
  y0 = std::max(0, y0), y1 = std::min(height_, y1);
  if (y0 < y1) {
    std::fill(drawn_rows_.begin() + y0, drawn_rows_.begin() + y1, std::uint8_t{1});
    std::fill(unconverted_rows_.begin() + y0, unconverted_rows_.begin() + y1, std::uint8_t{1});
  }
}

void Raster::Save(std::vector<Channel>& out) {
  out.assign(rgb_.begin(), rgb_.end());
  kept_ = &out;
  std::fill(drawn_rows_.begin(), drawn_rows_.end(), std::uint8_t{0});
}

bool Raster::Restore(const std::vector<Channel>& saved) {
  if (saved.size() != rgb_.size()) return false;
  if (kept_ == &saved) {
    const size_t stride = static_cast<size_t>(width_) * 3;
    for (size_t y = 0; y < drawn_rows_.size(); ++y) {
      if (!drawn_rows_[y]) continue;
      std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>(y * stride), stride, rgb_.begin() + static_cast<std::ptrdiff_t>(y * stride));
      unconverted_rows_[y] = 1;
    }
  } else {
    std::copy(saved.begin(), saved.end(), rgb_.begin());
    std::fill(unconverted_rows_.begin(), unconverted_rows_.end(), std::uint8_t{1});
  }
  kept_ = &saved;
  std::fill(drawn_rows_.begin(), drawn_rows_.end(), std::uint8_t{0});
  return true;
}

bool Raster::RestoreBox(const std::vector<Channel>& saved, const Scissor& box) {
  if (saved.size() != rgb_.size()) return false;
  const int x0 = std::max(0, box.x0), x1 = std::min(width_, box.x1);
  const int y0 = std::max(0, box.y0), y1 = std::min(height_, box.y1);
  if (x0 < x1 && y0 < y1) {
    const size_t stride = static_cast<size_t>(width_) * 3;
    for (int y = y0; y < y1; ++y) {
      const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x0) * 3;
      std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(x1 - x0) * 3,
                  rgb_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    MarkRows(y0, y1);
  }
  // The rest of the raster is no longer what was saved: the next Restore copies all of it.
  kept_ = nullptr;
  return true;
}

void Raster::Fill(const RasterClip& box, const Color& color) {
  const int x0 = std::max({0, box.x0, scissor_.x0}), x1 = std::min({width_, box.x1, scissor_.x1});
  const int y0 = std::max({0, box.y0, scissor_.y0}), y1 = std::min({height_, box.y1, scissor_.y1});
  if (x0 >= x1 || y0 >= y1) return;
  MarkRows(y0, y1);
  const Channel r = Store(color.r), g = Store(color.g), b = Store(color.b);
  // The first row by pixel, the others copied from it.
  const size_t stride = static_cast<size_t>(width_) * 3;
  Channel* first = &rgb_[static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 3];
  for (int x = x0; x < x1; ++x) {
    Channel* p = first + static_cast<size_t>(x - x0) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
  }
  const size_t bytes = static_cast<size_t>(x1 - x0) * 3 * sizeof(Channel);
  for (int y = y0 + 1; y < y1; ++y) std::memcpy(first + static_cast<size_t>(y - y0) * stride, first, bytes);
}

namespace {

// A triangle ready to scan: corners counter-clockwise, its doubled area, whether it is flat (one
// 1/w for all corners, so attributes are affine on screen).
struct Corners {
  const RasterVertex* v[3];
  double area = 0.0;
  double inv_area = 0.0;
  bool flat = false;
};

bool Prepare(const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0, Corners& k) {
  k.v[0] = &a0, k.v[1] = &b0, k.v[2] = &c0;
  for (const RasterVertex* p : k.v) {
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->inv_w)) return false;
  }
  k.area = Edge(k.v[0]->x, k.v[0]->y, k.v[1]->x, k.v[1]->y, k.v[2]->x, k.v[2]->y);
  if (!(std::fabs(k.area) > 1e-12) || !std::isfinite(k.area)) return false;
  if (k.area < 0.0) {
    std::swap(k.v[1], k.v[2]);
    k.area = -k.area;
  }
  k.inv_area = 1.0 / k.area;
  k.flat = k.v[0]->inv_w == k.v[1]->inv_w && k.v[1]->inv_w == k.v[2]->inv_w && k.v[0]->inv_w > 0.0f;
  return true;
}

using Scissor = Raster::Scissor;

// Calls row(y, x0, x1, run0, run1) for every row of the frame and clip with pixels inside the
// triangle, the run [run0, run1) being exactly the pixel centres inside (edges by the top-left
// rule) and [x0, x1) its part inside the scissor (rows without one are left out). The run is
// found as without a scissor, so what a row draws depends on the run, never on the scissor.
template <class Row>
void ForEachRow(const Corners& k, int width, int height, const RasterClip& clip, const Scissor& scissor, Row&& row) {
  const RasterVertex* const* v = k.v;
  const double min_x = std::min({v[0]->x, v[1]->x, v[2]->x});
  const double max_x = std::max({v[0]->x, v[1]->x, v[2]->x});
  const double min_y = std::min({v[0]->y, v[1]->y, v[2]->y});
  const double max_y = std::max({v[0]->y, v[1]->y, v[2]->y});
  const auto low = [](double d) { return static_cast<int>(std::floor(std::clamp(d, -1.0, 1e9))); };
  const auto high = [](double d) {
    return static_cast<int>(std::ceil(std::clamp(d, -1.0, 1e9))) + 1;
  };
  const int x0 = std::max({0, clip.x0, low(min_x)});
  const int x1 = std::min({width, clip.x1, high(max_x)});
  const int y0 = std::max({0, clip.y0, low(min_y), scissor.y0});
  const int y1 = std::min({height, clip.y1, high(max_y), scissor.y1});
  bool owns[3];
  for (int e = 0; e < 3; ++e) {
    const RasterVertex* p = v[(e + 1) % 3];
    const RasterVertex* q = v[(e + 2) % 3];
    owns[e] = OwnsEdge(p->x, p->y, q->x, q->y);
  }
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    // The row's span: each edge value is linear in x, so the pixel centres inside lie between
    // where the edges cross the row. Found in doubles and widened by far more than their
    // rounding (a millionth of the numbers' size); the exact test below still decides the ends,
    // so the span only skips pixels surely outside.
    double span_lo = x0, span_hi = x1;
    for (int e = 0; e < 3; ++e) {
      const RasterVertex* p = v[(e + 1) % 3];
      const RasterVertex* q = v[(e + 2) % 3];
      // Edge(px) = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x) = c - slope * px.
      const double slope = static_cast<double>(q->y) - p->y;
      const double c = (static_cast<double>(q->x) - p->x) * (py - p->y) + slope * p->x;
      if (slope == 0.0) {
        if (c < 0.0) span_hi = span_lo;  // a level edge with the row outside it
        continue;
      }
      const double cross = c / slope;
      const double margin = 1e-6 * (1.0 + std::fabs(cross) + std::fabs(p->x) + std::fabs(q->x) + std::fabs(p->y) +
                                    std::fabs(q->y) + std::fabs(py));
      if (slope > 0.0) {
        span_hi = std::min(span_hi, cross + margin);  // inside where px <= c / slope
      } else {
        span_lo = std::max(span_lo, cross - margin);  // inside where px >= c / slope
      }
    }
    if (!(span_lo < span_hi)) continue;
    // Pixel x has its centre at x + 0.5: the first inside is at or after span_lo - 0.5, the last
    // at or before span_hi - 0.5.
    int sx0 = std::max(x0, static_cast<int>(std::floor(span_lo - 0.5)));
    int sx1 = std::min(x1, static_cast<int>(std::floor(span_hi - 0.5)) + 2);
    const auto inside = [&](int x) {
      const double px = x + 0.5;
      for (int e = 0; e < 3; ++e) {
        const RasterVertex* p = v[(e + 1) % 3];
        const RasterVertex* q = v[(e + 2) % 3];
        const double w = Edge(p->x, p->y, q->x, q->y, px, py);
        if (!(w > 0.0 || (w == 0.0 && owns[e]))) return false;
      }
      return true;
    };
    // Each edge value is monotone in x even as rounded, so the pixels inside are one run: find
    // its ends with the exact test, and everything between is inside.
    while (sx0 < sx1 && !inside(sx0)) ++sx0;
    while (sx1 > sx0 && !inside(sx1 - 1)) --sx1;
    const int wx0 = std::max(sx0, scissor.x0), wx1 = std::min(sx1, scissor.x1);
    if (wx0 < wx1) row(y, wx0, wx1, sx0, sx1);
  }
}

// Whether every mask allows the pixel.
bool Allowed(const RasterClip& clip, size_t index) {
  for (const Coverage* mask : clip.masks) {
    if (!(*mask)[index]) return false;
  }
  return true;
}

// An attribute of a flat triangle as a plane over the screen: e + f * py - d * px (the corner
// values weighted by the edge values over the area, gathered per term).
struct Plane {
  double e = 0.0, f = 0.0, d = 0.0;

  template <class Get>
  static Plane Of(const Corners& k, Get get) {
    Plane out;
    for (int j = 0; j < 3; ++j) {
      const RasterVertex* p = k.v[(j + 1) % 3];
      const RasterVertex* q = k.v[(j + 2) % 3];
      const double a = static_cast<double>(get(*k.v[j])) * k.inv_area;
      const double dx = static_cast<double>(q->x) - p->x;
      const double dy = static_cast<double>(q->y) - p->y;
      out.d += a * dy;
      out.f += a * dx;
      out.e += a * (dy * p->x - dx * p->y);
    }
    return out;
  }
  double Row(double py) const { return e + f * py; }
};

// Bilinear samples of one texture, as Raster::Sample takes them; texels read straight when all
// four lie inside, through the clamp at the edges.
class Sampler {
 public:
  explicit Sampler(const RgbaImage* t) : t_(t && !t->empty() ? t : nullptr) {
    if (t_) w_ = t_->width, h_ = t_->height, fw_ = static_cast<float>(w_), fh_ = static_cast<float>(h_);
  }

  void At(float u, float v, float (&out)[4]) const {
    if (!t_) {
      out[0] = out[1] = out[2] = out[3] = 1.0f;
      return;
    }
    // Far outside the texture the clamp decides; kept in int range (NaN to the low end).
    const float fx = std::min(std::max(-2.0f, u * fw_ - 0.5f), fw_ + 1.0f);
    const float fy = std::min(std::max(-2.0f, v * fh_ - 0.5f), fh_ + 1.0f);
    int x = static_cast<int>(fx);
    int y = static_cast<int>(fy);
    x -= static_cast<float>(x) > fx ? 1 : 0;  // floor
    y -= static_cast<float>(y) > fy ? 1 : 0;
    const float tx = fx - static_cast<float>(x);
    const float ty = fy - static_cast<float>(y);
    const std::uint8_t *tl, *tr, *bl, *br;
    if (x >= 0 && y >= 0 && x + 1 < w_ && y + 1 < h_) {
      bl = t_->at(x, h_ - 1 - y);
      br = bl + 4;
      tl = bl - static_cast<std::ptrdiff_t>(w_) * 4;
      tr = tl + 4;
    } else {
      tl = Texel(*t_, x, y + 1);
      tr = Texel(*t_, x + 1, y + 1);
      bl = Texel(*t_, x, y);
      br = Texel(*t_, x + 1, y);
    }
    for (int ch = 0; ch < 4; ++ch) {
      const float top = kUnit.v[tl[ch]] * (1.0f - tx) + kUnit.v[tr[ch]] * tx;
      const float bottom = kUnit.v[bl[ch]] * (1.0f - tx) + kUnit.v[br[ch]] * tx;
      out[ch] = bottom * (1.0f - ty) + top * ty;
    }
  }

 private:
  const RgbaImage* t_;
  int w_ = 0, h_ = 0;
  float fw_ = 0.0f, fh_ = 0.0f;
};

// A sample times the tint, blended over the pixel by its alpha. With SSE2 the three channels go
// together, by the same operations in the same order as one by one (so the same bits). With
// `kOpaque` (a row of wholly opaque texels under an opaque tint) the colour is stored as Store4
// stores it, whatever the rounding of the blended alpha: nothing below is read.
template <bool kOpaque = false>
inline void Blend(Channel* p, const float (&s)[4], const float (&tint)[4]) {
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(s), _mm_loadu_ps(tint)), zero), one);
  const __m128 alpha = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
  if (!kOpaque && !(_mm_cvtss_f32(alpha) > 0.0f)) return;
  __m128 mixed = c;
  // Opaque: the blend would give the colour itself (c * 1 + below * 0), so the pixel below is
  // not read.
  if (!kOpaque && _mm_cvtss_f32(alpha) < 1.0f) {
    const __m128 keep = _mm_sub_ps(one, alpha);
    // The pixel's three channels and the next one's first (the frame keeps a spare channel at
    // its end for the last pixel), as floats.
    const __m128i raw = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    const __m128 below = _mm_mul_ps(_mm_cvtepi32_ps(raw), _mm_set1_ps(kChannelUnit));
    mixed = _mm_add_ps(_mm_mul_ps(c, alpha), _mm_mul_ps(below, keep));
  }
  const __m128 steps =
      _mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(mixed, zero), one), _mm_set1_ps(kChannelSteps)), _mm_set1_ps(0.5f));
  const __m128i whole = _mm_cvttps_epi32(steps);
  // To 16 bits: signed packing after a shift down by 32768, shifted back by flipping the top bit.
  const __m128i packed = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(whole, _mm_set1_epi32(32768)), _mm_setzero_si128()),
                                       _mm_set1_epi16(static_cast<short>(0x8000)));
  const int rg = _mm_cvtsi128_si32(packed);
  std::memcpy(p, &rg, 2 * sizeof(Channel));
  p[2] = static_cast<Channel>(_mm_extract_epi16(packed, 2));
#else
  const float alpha = kOpaque ? 1.0f : Clamp01(s[3] * tint[3]);
  if (!(alpha > 0.0f)) return;
  const float keep = 1.0f - alpha;
  p[0] = Store(Clamp01(s[0] * tint[0]) * alpha + Load(p[0]) * keep);
  p[1] = Store(Clamp01(s[1] * tint[1]) * alpha + Load(p[1]) * keep);
  p[2] = Store(Clamp01(s[2] * tint[2]) * alpha + Load(p[2]) * keep);
#endif
}

#if defined(__SSE2__)
// The four samples tinted and clamped (c), and their colour channels laid as the twelve channels
// of four pixels lie (R0 G0 B0 R1 | G1 B1 R2 G2 | B2 R3 G3 B3).
inline void TintedLanes(const float (&s)[4][4], const float (&tint)[4], __m128 (&c)[4], __m128 (&colour)[3]) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), t = _mm_loadu_ps(tint);
  for (int j = 0; j < 4; ++j) c[j] = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(s[j]), t), zero), one);
  const __m128 b02 = _mm_shuffle_ps(c[0], c[1], _MM_SHUFFLE(0, 0, 2, 2));  // b0 b0 r1 r1
  const __m128 b23 = _mm_shuffle_ps(c[2], c[3], _MM_SHUFFLE(0, 0, 2, 2));  // b2 b2 r3 r3
  colour[0] = _mm_shuffle_ps(c[0], b02, _MM_SHUFFLE(2, 0, 1, 0));
  colour[1] = _mm_shuffle_ps(c[1], c[2], _MM_SHUFFLE(1, 0, 2, 1));
  colour[2] = _mm_shuffle_ps(b23, c[3], _MM_SHUFFLE(2, 1, 2, 0));
}

// Twelve channel values in [0, 1] rounded to 16 bits and written to the four pixels at p.
inline void StoreLanes(Channel* p, const __m128 (&value)[3]) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  __m128i whole[3];
  for (int i = 0; i < 3; ++i) {
    whole[i] = _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(value[i], zero), one), _mm_set1_ps(kChannelSteps)), _mm_set1_ps(0.5f)));
  }
  // To 16 bits: signed packing after a shift down by 32768, shifted back by flipping the top bit.
  const __m128i shift = _mm_set1_epi32(32768);
  const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                   _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(whole[0], shift), _mm_sub_epi32(whole[1], shift)), flip));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 8),
                   _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(whole[2], shift), _mm_setzero_si128()), flip));
}

// Blend for four pixels side by side (twelve channels): the same operations per channel, so the
// same bits, as four Blends. Each lane's alpha lies beside its channel; a pixel of alpha 0 is
// written back as it was (c * 0 + below * 1 stores the same channel), of alpha 1 as its colour.
inline void Blend4(Channel* p, const float (&s)[4][4], const float (&tint)[4]) {
  __m128 c[4], colour[3];
  TintedLanes(s, tint, c, colour);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 a01 = _mm_shuffle_ps(c[0], c[1], _MM_SHUFFLE(3, 3, 3, 3));  // a0 a0 a1 a1
  const __m128 a23 = _mm_shuffle_ps(c[2], c[3], _MM_SHUFFLE(3, 3, 3, 3));  // a2 a2 a3 a3
  if ((_mm_movemask_ps(_mm_cmpgt_ps(a01, zero)) | _mm_movemask_ps(_mm_cmpgt_ps(a23, zero))) == 0) return;
  const __m128 alpha[3] = {_mm_shuffle_ps(a01, a01, _MM_SHUFFLE(2, 0, 0, 0)), _mm_shuffle_ps(c[1], c[2], _MM_SHUFFLE(3, 3, 3, 3)),
                           _mm_shuffle_ps(a23, a23, _MM_SHUFFLE(2, 2, 2, 0))};
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 8));
  const __m128i z = _mm_setzero_si128();
  const __m128i raw[3] = {_mm_unpacklo_epi16(low, z), _mm_unpackhi_epi16(low, z), _mm_unpacklo_epi16(high, z)};
  __m128 mixed[3];
  for (int i = 0; i < 3; ++i) {
    const __m128 below = _mm_mul_ps(_mm_cvtepi32_ps(raw[i]), _mm_set1_ps(kChannelUnit));
    mixed[i] = _mm_add_ps(_mm_mul_ps(colour[i], alpha[i]), _mm_mul_ps(below, _mm_sub_ps(one, alpha[i])));
  }
  StoreLanes(p, mixed);
}

// Blend4 of four opaque samples (alpha exactly 1 after the tint): their colours, as Blend4 gives
// them (c * 1 + below * 0 is c).
inline void Store4(Channel* p, const float (&s)[4][4], const float (&tint)[4]) {
  __m128 c[4], colour[3];
  TintedLanes(s, tint, c, colour);
  StoreLanes(p, colour);
}
#endif

#if defined(__SSE2__) && defined(__GNUC__)

// Two pixels' bilinear samples of a straight texture's row (taps a and b), tinted, clamped and
// rounded to channel steps as Store4 rounds them, as 32-bit RGBA.
template <class Tap>
__attribute__((target("avx2"))) inline __m256i WideSteps(const float* blended, const Tap& a, const Tap& b, __m256 tint) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
  const __m256 w = _mm256_setr_m128(_mm_set1_ps(a.t), _mm_set1_ps(b.t));
  const __m256 left = _mm256_setr_m128(_mm_loadu_ps(blended + a.i0), _mm_loadu_ps(blended + b.i0));
  const __m256 right = _mm256_setr_m128(_mm_loadu_ps(blended + a.i1), _mm_loadu_ps(blended + b.i1));
  const __m256 s = _mm256_add_ps(_mm256_mul_ps(left, _mm256_sub_ps(one, w)), _mm256_mul_ps(right, w));
  const __m256 tinted = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(s, tint), zero), one);
  return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(tinted, _mm256_set1_ps(kChannelSteps)), _mm256_set1_ps(0.5f)));
}

// Store4 over a run of `n` pixels (a multiple of four) of a straight texture's row, two pixels a
// register: the same operations per channel, so the same bits. The clamp before the rounding is
// left out: the tinted colour is clamped already, and clamping twice gives what clamping once does.
template <class Tap>
__attribute__((target("avx2"))) void StoreRunWide(Channel* p, const float* blended, const Tap* c, int n,
                                                  const float (&tint)[4]) {
  const __m256 t = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(tint));
  // Per lane: the two pixels' red, green and blue (six channels, twelve bytes) first.
  const __m256i drop = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -128, -128, -128, -128,
                                        0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -128, -128, -128, -128);
  const __m256i close = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  for (int x = 0; x + 4 <= n; x += 4, p += 12, c += 4) {
    const __m256i first = WideSteps(blended, c[0], c[1], t), second = WideSteps(blended, c[2], c[3], t);
    // Pixels 0 2 | 1 3 as 16-bit RGBA, put in order, alpha dropped, the lanes closed up.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i rgb = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(packed, drop), close);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(rgb));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 8), _mm256_extracti128_si256(rgb, 1));
  }
}
#endif

#if defined(__SSE2__) && defined(__GNUC__)
// UnitFloats and BlendTexelRows eight channels a register; they answer how many channels they did.
__attribute__((target("avx2"))) size_t UnitFloatsWide(const std::uint8_t* in, size_t lanes, float* out) {
  const __m256 k255 = _mm256_set1_ps(255.0f);
  size_t i = 0;
  for (; i + 8 <= lanes; i += 8) {
    const __m256i wide = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)));
    _mm256_storeu_ps(out + i, _mm256_div_ps(_mm256_cvtepi32_ps(wide), k255));
  }
  return i;
}

__attribute__((target("avx2"))) size_t BlendTexelRowsWide(const float* bottom, const float* top, float t, size_t lanes,
                                                           float* out) {
  const __m256 wt = _mm256_set1_ps(t), wb = _mm256_set1_ps(1.0f - t);
  size_t i = 0;
  for (; i + 8 <= lanes; i += 8)
    _mm256_storeu_ps(out + i, _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(bottom + i), wb), _mm256_mul_ps(_mm256_loadu_ps(top + i), wt)));
  return i;
}
#endif

// out[i] = in[i] / 255 over `lanes` channels (whole texels); the divisions are the same as kUnit's.
inline void UnitFloats(const std::uint8_t* in, size_t lanes, float* out) {
  size_t i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
  if (HasWideVectors()) i = UnitFloatsWide(in, lanes, out);
#endif
#if defined(__SSE2__)
  const __m128 k255 = _mm_set1_ps(255.0f);
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= lanes; i += 4) {
    int four;
    std::memcpy(&four, in + i, 4);
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    _mm_storeu_ps(out + i, _mm_div_ps(_mm_cvtepi32_ps(wide), k255));
  }
#endif
  for (; i < lanes; ++i) out[i] = kUnit.v[in[i]];
}

// Over the texels at byte offsets [lo, hi) of two rows: whether any has some alpha, and whether
// all are opaque.
inline void AlphaOver(const std::uint8_t* a, const std::uint8_t* b, size_t lo, size_t hi, bool& any, bool& all) {
  std::uint8_t ored = 0, anded = 255;
  size_t i = lo;
#if defined(__SSE2__)
  __m128i o = _mm_setzero_si128(), n = _mm_set1_epi8(-1);
  for (; i + 16 <= hi; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    o = _mm_or_si128(o, _mm_or_si128(x, y));
    n = _mm_and_si128(n, _mm_and_si128(x, y));
  }
  std::uint8_t bytes_or[16], bytes_and[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes_or), o);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes_and), n);
  for (int k = 3; k < 16; k += 4) ored |= bytes_or[k], anded &= bytes_and[k];
#endif
  for (i += 3; i < hi; i += 4) ored |= a[i] | b[i], anded &= a[i] & b[i];
  any = ored != 0;
  all = anded == 255;
}

// out[i] = bottom[i] * (1 - t) + top[i] * t.
inline void BlendTexelRows(const float* bottom, const float* top, float t, size_t lanes, float* out) {
  size_t i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
  if (HasWideVectors()) i = BlendTexelRowsWide(bottom, top, t, lanes, out);
#endif
#if defined(__SSE2__)
  const __m128 wt = _mm_set1_ps(t), wb = _mm_set1_ps(1.0f - t);
  for (; i + 4 <= lanes; i += 4)
    _mm_storeu_ps(out + i, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(bottom + i), wb), _mm_mul_ps(_mm_loadu_ps(top + i), wt)));
#endif
  for (; i < lanes; ++i) out[i] = bottom[i] * (1.0f - t) + top[i] * t;
}

// A texture laid straight on the screen (u follows x only, v follows y only; sprites, images,
// nine-slices and glyphs unturned): where each column and each row samples is worked out once,
// and a pixel only blends texels. The same texels and weights as Sampler.
//
// With `runs`, nothing is drawn: each row's run goes there instead, marked opaque where every
// pixel of it would be stored as its colour whatever lay below.
template <class Tap>
bool DrawAxisAligned(std::vector<Channel>& rgb, int width_, int height_, std::vector<Tap>& columns_,
                     std::vector<float>& texels, const Corners& k,
                     const Plane& pu, const Plane& pv, const RgbaImage& texture, const Color& colour,
                     const RasterClip& clip, const Scissor& scissor, std::vector<Raster::Run>* runs = nullptr) {
  const int tw = texture.width, th = texture.height;
  const double min_x = std::max(0.0, std::floor(std::min({k.v[0]->x, k.v[1]->x, k.v[2]->x})) - 1.0);
  const double max_x = std::min(static_cast<double>(width_), std::ceil(std::max({k.v[0]->x, k.v[1]->x, k.v[2]->x})) + 1.0);
  const double min_y = std::min({k.v[0]->y, k.v[1]->y, k.v[2]->y});
  const double max_y = std::max({k.v[0]->y, k.v[1]->y, k.v[2]->y});
  if (!(min_x < max_x)) return true;
  // Straight when the cross terms move the sample by under a ten-thousandth of a texel.
  if (std::fabs(pu.f) * (max_y - min_y + 2.0) * tw > 1e-4 || std::fabs(pv.d) * (max_x - min_x) * th > 1e-4) return false;
  const int base = static_cast<int>(min_x);
  const int count = static_cast<int>(max_x) - base;
  columns_.resize(static_cast<size_t>(count));
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  // Far outside the texture the clamp decides; kept in int range (NaN to the low end).
  const auto tap = [](float f, float size, int last, int& i0, int& i1, float& t) {
    f = std::min(std::max(-2.0f, f), size + 1.0f);
    int i = static_cast<int>(f);
    i -= static_cast<float>(i) > f ? 1 : 0;
    t = f - static_cast<float>(i);
    i0 = std::clamp(i, 0, last);
    i1 = std::clamp(i + 1, 0, last);
  };
  int first = tw, last = 0;  // the texel columns the taps read
  for (int j = 0; j < count; ++j) {
    const double px = base + j + 0.5;
    Tap& c = columns_[static_cast<size_t>(j)];
    tap(static_cast<float>(pu.e - pu.d * px) * fw - 0.5f, fw, tw - 1, c.i0, c.i1, c.t);
    first = std::min({first, c.i0, c.i1});
    last = std::max({last, c.i0, c.i1});
  }
  const float tint[4] = {colour.r, colour.g, colour.b, colour.a};
  const bool masked = !clip.masks.empty();
  const std::uint8_t* pixels = texture.pixels.data();
  const size_t stride = static_cast<size_t>(tw) * 4;
  // A texture no wider on screen than about its texels (the usual case: art drawn at its size
  // or larger): each row blends its two texel rows once, over the columns the taps read, and a
  // pixel is then a blend of two of those. Textures drawn much smaller read each pixel's four
  // texels instead.
  const int used = last - first + 1;
  if (used <= 2 * count + 8) {
    for (Tap& c : columns_) c.i0 = (c.i0 - first) * 4, c.i1 = (c.i1 - first) * 4;
    // Three rows of floats: the blend, and the texel rows it blends as floats (kept while the
    // next pixel row reads the same texel rows, as rows of a picture drawn larger do).
    const size_t lanes = static_cast<size_t>(used) * 4;
    texels.resize(lanes * 3);
    float* const blended = texels.data();
    float* rows[2] = {blended + lanes, blended + 2 * lanes};
    int held[2] = {-1, -1};  // the texture rows in `rows`
    // The slot holding texture row r, made in the slot other than `keep` when missing.
    const auto hold = [&](int r, int keep) {
      for (int i = 0; i < 2; ++i) {
        if (held[i] == r) return i;
      }
      const int slot = keep == 0 ? 1 : 0;
      UnitFloats(pixels + static_cast<size_t>(th - 1 - r) * stride + static_cast<size_t>(first) * 4, lanes, rows[slot]);
      held[slot] = r;
      return slot;
    };
    ForEachRow(k, width_, height_, clip, scissor, [&](int y, int sx0, int sx1, int run0, int run1) {
      int r0, r1;
      float ty;
      tap(static_cast<float>(pv.Row(y + 0.5)) * fh - 0.5f, fh, th - 1, r0, r1, ty);
      // v runs up from the bottom row, image rows down from the top.
      const std::uint8_t* bottom = pixels + static_cast<size_t>(th - 1 - r0) * stride + static_cast<size_t>(first) * 4;
      const std::uint8_t* top = pixels + static_cast<size_t>(th - 1 - r1) * stride + static_cast<size_t>(first) * 4;
      // The texels the row's whole run reads (the taps run one way, so its ends bound them): they
      // decide how the row is drawn, whatever part of it the scissor lets through.
      const auto texels_of = [&](int from, int to, size_t& lo, size_t& hi) {
        const Tap& a = columns_[static_cast<size_t>(from - base)];
        const Tap& b = columns_[static_cast<size_t>(to - 1 - base)];
        lo = static_cast<size_t>(std::min({a.i0, a.i1, b.i0, b.i1}));
        hi = static_cast<size_t>(std::max({a.i0, a.i1, b.i0, b.i1})) + 4;
      };
      size_t lo = 0, hi = 0;
      texels_of(run0, run1, lo, hi);
      // Rows of the picture with nothing to show there (the clear sky above a skyline) draw nothing.
      // Rows wholly opaque there (with an opaque tint) come out as their colour: nothing below is read.
      bool shows = false, opaque = false;
      AlphaOver(bottom, top, lo, hi, shows, opaque);
      if (!shows) return;
      opaque = opaque && tint[3] >= 1.0f;
      if (runs) {
        runs->push_back({y, sx0, sx1, opaque && !masked});
        return;
      }
      const Tap* c = &columns_[static_cast<size_t>(sx0 - base)];
      if (sx0 != run0 || sx1 != run1) texels_of(sx0, sx1, lo, hi);  // only the texels written
      const int lower = hold(r0, held[0] == r1 ? 0 : (held[1] == r1 ? 1 : -1));
      const int upper = hold(r1, lower);
      BlendTexelRows(rows[lower] + lo, rows[upper] + lo, ty, hi - lo, blended + lo);
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
      Channel* p = &rgb[(row + static_cast<size_t>(sx0)) * 3];
      int x = sx0;
#if defined(__SSE2__)
      // Four pixels at a time where no mask has a say.
      if (!masked) {
#if defined(__GNUC__)
        if (opaque && HasWideVectors()) {
          const int run = (sx1 - x) & ~3;
          StoreRunWide(p, blended, c, run, tint);
          x += run, p += 3 * run, c += run;
        }
#endif
        for (; x + 4 <= sx1; x += 4, p += 12, c += 4) {
          float s[4][4];
          for (int j = 0; j < 4; ++j) {
            const __m128 t = _mm_set1_ps(c[j].t);
            _mm_storeu_ps(s[j], _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(blended + c[j].i0), _mm_sub_ps(_mm_set1_ps(1.0f), t)),
                                           _mm_mul_ps(_mm_loadu_ps(blended + c[j].i1), t)));
          }
          if (opaque) {
            Store4(p, s, tint);
          } else {
            Blend4(p, s, tint);
          }
        }
      }
#endif
      for (; x < sx1; ++x, p += 3, ++c) {
        if (masked && !Allowed(clip, row + static_cast<size_t>(x))) continue;
        const float* a = blended + c->i0;
        const float* b = blended + c->i1;
        float s[4];
#if defined(__SSE2__)
        const __m128 t = _mm_set1_ps(c->t);
        _mm_storeu_ps(s, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a), _mm_sub_ps(_mm_set1_ps(1.0f), t)),
                                    _mm_mul_ps(_mm_loadu_ps(b), t)));
#else
        for (int ch = 0; ch < 4; ++ch) s[ch] = a[ch] * (1.0f - c->t) + b[ch] * c->t;
#endif
        if (opaque && !masked) {
          Blend<true>(p, s, tint);
        } else {
          Blend(p, s, tint);
        }
      }
    });
    return true;
  }
  if (runs) {
    // Each pixel blends its own four texels: no row is known opaque.
    ForEachRow(k, width_, height_, clip, scissor, [&](int y, int sx0, int sx1, int, int) {
      runs->push_back({y, sx0, sx1, false});
    });
    return true;
  }
  for (Tap& c : columns_) c.i0 *= 4, c.i1 *= 4;
  ForEachRow(k, width_, height_, clip, scissor, [&](int y, int sx0, int sx1, int, int) {
    int r0, r1;
    float ty;
    tap(static_cast<float>(pv.Row(y + 0.5)) * fh - 0.5f, fh, th - 1, r0, r1, ty);
    const std::uint8_t* bottom = pixels + static_cast<size_t>(th - 1 - r0) * stride;
    const std::uint8_t* top = pixels + static_cast<size_t>(th - 1 - r1) * stride;
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    Channel* p = &rgb[(row + static_cast<size_t>(sx0)) * 3];
    const Tap* c = &columns_[static_cast<size_t>(sx0 - base)];
    for (int x = sx0; x < sx1; ++x, p += 3, ++c) {
      if (masked && !Allowed(clip, row + static_cast<size_t>(x))) continue;
      const std::uint8_t *tl = top + c->i0, *tr = top + c->i1, *bl = bottom + c->i0, *br = bottom + c->i1;
      const float tx = c->t;
      float s[4];
      for (int ch = 0; ch < 4; ++ch) {
        const float upper = kUnit.v[tl[ch]] * (1.0f - tx) + kUnit.v[tr[ch]] * tx;
        const float lower = kUnit.v[bl[ch]] * (1.0f - tx) + kUnit.v[br[ch]] * tx;
        s[ch] = lower * (1.0f - ty) + upper * ty;
      }
      Blend(p, s, tint);
    }
  });
  return true;
}

}  // namespace

Color Raster::Sample(const RgbaImage* texture, float u, float v) {
  float s[4];
  Sampler(texture).At(u, v, s);
  return {s[0], s[1], s[2], s[3]};
}

template <bool kAttributes, class Plot>
void Raster::Scan(const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0,
                  const RasterClip& clip, Plot&& plot) const {
  Corners k;
  if (!Prepare(a0, b0, c0, k)) return;
  const RasterVertex* const* v = k.v;
  ForEachRow(k, width_, height_, clip, scissor_, [&](int y, int sx0, int sx1, int, int) {
    const double py = y + 0.5;
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = sx0; x < sx1; ++x) {
      const size_t index = row + static_cast<size_t>(x);
      if (!Allowed(clip, index)) continue;
      if constexpr (!kAttributes) {
        plot(index, Color::white(), 0.0f, 0.0f);
        continue;
      }
      const double px = x + 0.5;
      double w[3];
      for (int e = 0; e < 3; ++e) {
        const RasterVertex* p = v[(e + 1) % 3];
        const RasterVertex* q = v[(e + 2) % 3];
        w[e] = Edge(p->x, p->y, q->x, q->y, px, py);
      }
      // Perspective-correct weights; flat geometry (one 1/w for all corners) is affine, and
      // the edge values over the area are the weights at once.
      double pw[3];
      if (k.flat) {
        for (int j = 0; j < 3; ++j) pw[j] = w[j] * k.inv_area;
      } else {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) {
          pw[j] = w[j] / k.area * static_cast<double>(v[j]->inv_w);
          sum += pw[j];
        }
        if (!(sum > 0.0)) continue;
        for (double& j : pw) j /= sum;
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
  });
}

void Raster::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                          const RgbaImage* texture, const RasterClip& clip) {
  // No corner with alpha: every pixel's alpha comes out at most 0 and nothing would be drawn
  // (graphics kept only to catch the pointer are such).
  if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
  {
    // The rows it may draw: its corners' span within the clip (all of the clip for corners that
    // are not numbers).
    const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
    int y0 = clip.y0, y1 = clip.y1;
    if (std::isfinite(lo) && std::isfinite(hi)) {
      y0 = std::max(y0, static_cast<int>(std::max(-1.0f, std::min(std::floor(lo), 1e8f))) - 1);
      y1 = std::min(y1, static_cast<int>(std::max(-1.0f, std::min(std::ceil(hi), 1e8f))) + 2);
    }
    y0 = std::max(y0, scissor_.y0), y1 = std::min(y1, scissor_.y1);
    MarkRows(y0, y1);
  }
  const bool one_colour = SameColor(a.color, b.color) && SameColor(b.color, c.color);
  // One colour and no texture (the plain panels and images of an interface): the same blend at
  // every pixel, nothing to interpolate.
  if ((!texture || texture->empty()) && one_colour) {
    const float alpha = Clamp01(a.color.a);
    if (alpha <= 0.0f) return;
    const float r = Clamp01(a.color.r) * alpha, g = Clamp01(a.color.g) * alpha, bl = Clamp01(a.color.b) * alpha;
    const float keep = 1.0f - alpha;
    Scan<false>(a, b, c, clip, [&](size_t index, const Color&, float, float) {
      Channel* p = &rgb_[index * 3];
      p[0] = Store(r + Load(p[0]) * keep);
      p[1] = Store(g + Load(p[1]) * keep);
      p[2] = Store(bl + Load(p[2]) * keep);
    });
    return;
  }
  Corners k;
  if (!Prepare(a, b, c, k)) return;
  if (!k.flat) {
    // Through a perspective: the weights divide per pixel.
    Scan(a, b, c, clip, [&](size_t index, const Color& color, float u, float v) {
      float s[4];
      Sampler(texture).At(u, v, s);
      const float tint[4] = {color.r, color.g, color.b, color.a};
      Blend(&rgb_[index * 3], s, tint);
    });
    return;
  }
  // Flat (sprites, images and glyphs on an orthographic camera or a canvas): every attribute is
  // a plane, so a pixel costs a multiply and an add per attribute, and the colour of a one-colour
  // triangle is not interpolated at all.
  const Plane pu = Plane::Of(k, [](const RasterVertex& r) { return r.u; });
  const Plane pv = Plane::Of(k, [](const RasterVertex& r) { return r.v; });
  Plane pc[4];
  if (!one_colour) {
    pc[0] = Plane::Of(k, [](const RasterVertex& r) { return r.color.r; });
    pc[1] = Plane::Of(k, [](const RasterVertex& r) { return r.color.g; });
    pc[2] = Plane::Of(k, [](const RasterVertex& r) { return r.color.b; });
    pc[3] = Plane::Of(k, [](const RasterVertex& r) { return r.color.a; });
  }
  const Sampler sampler(texture);
  const bool masked = !clip.masks.empty();
  const Scissor scissor = scissor_;
  if (one_colour && texture && !texture->empty() &&
      DrawAxisAligned(rgb_, width_, height_, columns_, texels_, k, pu, pv, *texture, a.color, clip, scissor))
    return;
  ForEachRow(k, width_, height_, clip, scissor, [&](int y, int sx0, int sx1, int, int) {
    const double py = y + 0.5;
    const double ru = pu.Row(py), rv = pv.Row(py);
    double rc[4] = {};
    float tint[4] = {a.color.r, a.color.g, a.color.b, a.color.a};
    if (!one_colour) {
      for (int ch = 0; ch < 4; ++ch) rc[ch] = pc[ch].Row(py);
    }
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    Channel* p = &rgb_[(row + static_cast<size_t>(sx0)) * 3];
    for (int x = sx0; x < sx1; ++x, p += 3) {
      if (masked && !Allowed(clip, row + static_cast<size_t>(x))) continue;
      const double px = x + 0.5;
      if (!one_colour) {
        for (int ch = 0; ch < 4; ++ch) tint[ch] = static_cast<float>(rc[ch] - pc[ch].d * px);
      }
      float s[4];
      sampler.At(static_cast<float>(ru - pu.d * px), static_cast<float>(rv - pv.d * px), s);
      Blend(p, s, tint);
    }
  });
}

void Raster::MarkOpaqueRows(const RasterVertex (&quad)[4], const RgbaImage* texture, const RasterClip& clip,
                            std::vector<std::uint8_t>& rows) {
  if (!texture || texture->empty() || !clip.masks.empty() || rows.size() != static_cast<size_t>(height_)) return;
  std::vector<Run> runs;
  // The same triangles, and the same choices of how to draw them, as DrawTriangle makes.
  const int corners[2][3] = {{0, 1, 2}, {2, 3, 0}};
  for (const auto& t : corners) {
    const RasterVertex &a = quad[t[0]], &b = quad[t[1]], &c = quad[t[2]];
    if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) continue;
    if (!SameColor(a.color, b.color) || !SameColor(b.color, c.color)) return;
    Corners k;
    if (!Prepare(a, b, c, k)) continue;
    if (!k.flat) return;
    const Plane pu = Plane::Of(k, [](const RasterVertex& r) { return r.u; });
    const Plane pv = Plane::Of(k, [](const RasterVertex& r) { return r.v; });
    if (!DrawAxisAligned(rgb_, width_, height_, columns_, texels_, k, pu, pv, *texture, a.color, clip, Raster::Scissor{}, &runs))
      return;
  }
  // Rows whose opaque runs join up across the clip's width.
  std::sort(runs.begin(), runs.end(), [](const Run& l, const Run& r) { return l.y < r.y || (l.y == r.y && l.x0 < r.x0); });
  const int left = std::max(0, clip.x0), right = std::min(width_, clip.x1);
  for (size_t i = 0; i < runs.size();) {
    const int y = runs[i].y;
    int reach = left;
    bool whole = true;
    for (; i < runs.size() && runs[i].y == y; ++i) {
      if (!runs[i].opaque || runs[i].x0 > reach) whole = false;
      reach = std::max(reach, runs[i].x1);
    }
    if (whole && reach >= right && y >= 0 && y < height_) rows[static_cast<size_t>(y)] = 1;
  }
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
  ToImage(out);
  return out;
}

void Raster::ToImage(RgbaImage& out) const {
  out.width = width_;
  out.height = height_;
  // Written in place: a picture of the same size (the next frame's) reuses the storage as it is.
  out.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  ToRows(out.pixels.data(), static_cast<size_t>(width_) * 4, false);
}

// Raster row y (from the bottom) as 8-bit pixels at q.
void Raster::RowsToRgba(int y, std::uint8_t* q, bool bgra) const {
  const size_t pixels = static_cast<size_t>(width_);
  const Channel* const p = &rgb_[static_cast<size_t>(y) * pixels * 3];
#if defined(__SSE2__) && defined(__GNUC__)
  static const bool shuffled = HasByteShuffle();
  static const bool wide = HasWideVectors();
  if (wide) {
    RowToRgbaWide(p, q, pixels, bgra);
    return;
  }
  if (shuffled) {
    RowToRgbaShuffled(p, q, pixels, bgra);
    return;
  }
#endif
  RowToRgba(p, q, pixels, bgra);
}

void Raster::ToRows(std::uint8_t* rows, size_t pitch, bool bgra) const {
  std::uint8_t* q = rows;
  // Rows from the top; the raster counts them from the bottom.
  for (int y = height_ - 1; y >= 0; --y, q += pitch) RowsToRgba(y, q, bgra);
}

void Raster::ToImageChanged(RgbaImage& out) {
  const size_t pitch = static_cast<size_t>(width_) * 4;
  if (out.width != width_ || out.height != height_ || out.pixels.size() != pitch * static_cast<size_t>(height_)) {
    ToImage(out);
  } else {
    std::uint8_t* q = out.pixels.data();
    for (int y = height_ - 1; y >= 0; --y, q += pitch) {
      if (unconverted_rows_[static_cast<size_t>(y)]) RowsToRgba(y, q, false);
    }
  }
  std::fill(unconverted_rows_.begin(), unconverted_rows_.end(), std::uint8_t{0});
}

Color Raster::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const Channel* p =
      &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
  return {Load(p[0]), Load(p[1]), Load(p[2]), 1.0f};
}

}  // namespace engine::render
