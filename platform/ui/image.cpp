/*
 * Builds the meshes of sprite and raw-texture graphics and keeps the settings that shape them. A
 * setter compares the new value with the stored one, saves it and marks stale what depends on it,
 * so repeating a value costs no rebuild. On a rebuild, OnPopulateMesh clears the vertex helper and
 * picks a generator by type. The generators append quads or clipped polygons, taking texture
 * coordinates from the sprite's place in its texture. Sizes, layout, texture and mesh follow the
 * override sprite when one is set, else the plain sprite.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mathf.h"

namespace engine {

namespace {

// Each tile takes four vertices of its own, so 16000 tiles make 64000.
constexpr int kMaxTiles = 16000;  // a mesh stays below 65000 vertices

struct Poly {
  std::vector<Vector2> pts;
};

// Keeps the part of the polygon on the left of the directed line through `a` along `dir`.
Poly ClipLeft(const Poly& in, const Vector2& a, const Vector2& dir) {
  // Walks the edges once, keeping inside points and adding a point wherever an edge crosses the
  // line. A convex input gives a convex result, and an empty one stays empty.
  Poly out;
  const size_t n = in.pts.size();
  // Cross product of `dir` and the vector from `a` to the point: positive on the left, zero on the
  // line, negative on the right.
  auto side = [&](const Vector2& p) { return dir.x * (p.y - a.y) - dir.y * (p.x - a.x); };
  for (size_t i = 0; i < n; ++i) {
    const Vector2& p = in.pts[i];
    // The modulo closes the polygon: the last point pairs with the first.
    const Vector2& q = in.pts[(i + 1) % n];
    const float sp = side(p);
    const float sq = side(q);
    if (sp >= 0.0f) out.pts.push_back(p);
    if ((sp >= 0.0f) != (sq >= 0.0f)) {
      // The two signs differ here, so the divisor can't be zero. With sp = 3 and sq = -1, t is
      // 0.75: the crossing lies three quarters of the way from p to q.
      const float t = sp / (sp - sq);
      out.pts.push_back(Vector2::LerpUnclamped(p, q, t));
    }
  }
  return out;
}

Vector2 Dir(float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  return Vector2(std::cos(r), std::sin(r));
}

// Appends four vertices, from the min corner up and round to the max corner and back down, and two
// triangles that share the diagonal. Indices count from the current vertex total, so quads can be
// added one after another to the same mesh.
void AddQuad(VertexHelper& vh, const Vector2& posMin, const Vector2& posMax, const Color32& c, const Vector2& uvMin,
             const Vector2& uvMax) {
  const int start = vh.currentVertCount();
  vh.AddVert(Vector3(posMin.x, posMin.y, 0), c, Vector2(uvMin.x, uvMin.y));
  vh.AddVert(Vector3(posMin.x, posMax.y, 0), c, Vector2(uvMin.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMax.y, 0), c, Vector2(uvMax.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMin.y, 0), c, Vector2(uvMax.x, uvMin.y));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

}  // namespace

// --- setters ---

void Image::set_sprite(const Ref<Sprite>& sprite) {
  if (sprite_ == sprite) return;
  sprite_ = sprite;
  // A sprite change can alter the texture, the mesh and the preferred size at once.
  SetAllDirty();
}
void Image::set_overrideSprite(const Ref<Sprite>& sprite) {
  if (override_sprite_ == sprite) return;
  override_sprite_ = sprite;
  SetAllDirty();
}
void Image::set_type(Type t) {
  if (t == type_) return;
  type_ = t;
  SetVerticesDirty();
  // Preferred size depends on the type: sliced and tiled images ask for their borders only, the
  // others for the full sprite.
  SetLayoutDirty();
}
void Image::set_preserveAspect(bool v) {
  if (v == preserve_aspect_) return;
  preserve_aspect_ = v;
  SetVerticesDirty();
}
void Image::set_fillCenter(bool v) {
  if (v == fill_center_) return;
  fill_center_ = v;
  SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
  if (m == fill_method_) return;
  fill_method_ = m;
  // Origin numbers mean different sides per method: 1 is right for Horizontal, top for Vertical
  // and the top left corner for Radial90. An old number would point at an unrelated side.
  fill_origin_ = 0;
  SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
  v = Mathf::Clamp01(v);
  if (v == fill_amount_) return;
  fill_amount_ = v;
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
  if (v == fill_clockwise_) return;
  fill_clockwise_ = v;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int v) {
  if (v == fill_origin_) return;
  fill_origin_ = v;
  SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float v) {
  // The multiplier ends up in a divisor when borders and tiles are sized, so it is kept above
  // zero. Preferred sizes don't use it, hence no layout update below.
  v = std::max(0.01f, v);
  if (v == ppu_multiplier_) return;
  ppu_multiplier_ = v;
  SetVerticesDirty();
}

bool Image::hasBorder() const {
  auto s = overrideSprite();
  // One non-zero side is enough to count as a border.
  return s && s->border().sqrMagnitude() > 0.0f;
}

float Image::pixelsPerUnit() const {
  auto s = overrideSprite();
  const float sprite_ppu = s ? s->pixelsPerUnit() : 100.0f;
  auto c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
  // cover 32 units. A reference of zero or less gives 1 instead of a division by zero.
  return reference > 0.0f ? sprite_ppu / reference : 1.0f;
}

Ref<Texture> Image::mainTexture() const {
  auto s = overrideSprite();
  if (!s) return nullptr;
  return Ref<Texture>(s->texture().get());
}

void Image::SetNativeSize() {
  auto s = overrideSprite();
  auto rt = rectTransform();
  if (!s || !rt) return;
  const float ppu = pixelsPerUnit();
  // With both anchors in one place the size delta is the size itself, so the anchors have to be
  // joined for the next line to give the wanted size.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
  SetAllDirty();
}

bool Image::IsRaycastLocationValid(const Vector2&, const Camera*) const {
  return alpha_threshold_ <= 1.0f;
}

float Image::preferredWidth() const {
  auto s = overrideSprite();
  if (!s) return 0.0f;
  // Only the borders count, since the middle can shrink away. Borders of 10 and 6 pixels at 2
  // pixels per unit ask for 8 units.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  auto s = overrideSprite();
  if (!s) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

std::string Image::DumpState() const {
  auto s = overrideSprite();
  std::string out = Graphic::DumpState() + " sprite=" + (s ? s->name() : std::string("none"));
  // Indexed by the numeric value of Type, so the order must match the enum.
  static const char* kTypes[] = {"simple", "sliced", "tiled", "filled"};
  if (type_ != Type::Simple) out += std::string(" type=") + kTypes[static_cast<int>(type_)];
  if (type_ == Type::Filled) out += " fill=" + std::to_string(static_cast<int>(std::lround(fill_amount_ * 100))) + "%";
  return out;
}

// --- mesh ---

Vector4 Image::OuterUV() const {
  auto s = overrideSprite();
  // Without a usable texture size there is nothing to divide by, and the full 0..1 range is used.
  if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return Vector4(0, 0, 1, 1);
  const float w = static_cast<float>(s->texture()->width());
  const float h = static_cast<float>(s->texture()->height());
  const Rect r = s->rect();
  // Packed as left, bottom, right, top. A sprite spanning pixels 64 to 128 of a texture 256 wide
  // runs from 0.25 to 0.5.
  return Vector4(r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h);
}

Rect Image::DrawingRect(bool shouldPreserveAspect) const {
  Rect r = GetPixelAdjustedRect();
  auto s = overrideSprite();
  // Both heights are divisors below, so a flat sprite or rect is returned unfitted.
  if (!shouldPreserveAspect || !s || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
  const float sprite_ratio = s->rect().width / s->rect().height;
  const float rect_ratio = r.width / r.height;
  auto rt = rectTransform();
  const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
  // The sprite is relatively wider than the rect: keep the width, reduce the height, and share out
  // the spare height by the pivot. A 4:1 sprite in a 200 x 100 rect becomes 200 x 50, moved up by
  // 25 with a pivot of 0.5.
  if (sprite_ratio > rect_ratio) {
    const float old = r.height;
    r.height = r.width / sprite_ratio;
    r.y += (old - r.height) * pivot.y;
  } else {
    // Here the height stays and the width gives way. A square sprite in a 200 x 100 rect becomes
    // 100 x 100, moved right by 50 with a pivot of 0.5.
    const float old = r.width;
    r.width = r.height * sprite_ratio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // The sliced and tiled generators use the sprite without a null check and rely on this early
  // exit.
  if (!overrideSprite()) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  switch (type_) {
    case Type::Simple:
      GenerateSimple(vh, preserve_aspect_);
      break;
    case Type::Sliced:
      // Without borders there is nothing to slice. The sprite is then stretched over the whole
      // rect, and preserve_aspect_ is not consulted, just as for a sliced sprite.
      if (hasBorder())
        GenerateSliced(vh);
      else
        GenerateSimple(vh, false);
      break;
    case Type::Tiled:
      GenerateTiled(vh);
      break;
    case Type::Filled:
      GenerateFilled(vh);
      break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, bool preserve) const {
  const Rect r = DrawingRect(preserve);
  const Vector4 uv = OuterUV();
  AddQuad(vh, r.min(), r.max(), color_, Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::GenerateSliced(VertexHelper& vh) const {
  auto s = overrideSprite();
  const Rect r = GetPixelAdjustedRect();
  const float ppu = pixelsPerUnit() * ppu_multiplier_;
  Vector4 border = s->border() / ppu;
  // Borders larger than the rect shrink in proportion.
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? r.width : r.height;
    const float sum = axis == 0 ? border.x + border.z : border.y + border.w;
    // With a width of 30 and borders of 20 and 40, k is 0.5 and the borders become 10 and 20. They
    // then meet exactly, leaving no middle column.
    if (size < sum && sum > 0.0f) {
      const float k = size / sum;
      if (axis == 0) {
        border.x *= k;
        border.z *= k;
      } else {
        border.y *= k;
        border.w *= k;
      }
    }
  }
  const Vector4 outer = OuterUV();
  const float tw = s->texture() ? static_cast<float>(s->texture()->width()) : s->rect().width;
  const float th = s->texture() ? static_cast<float>(s->texture()->height()) : s->rect().height;
  const Vector4 sb = s->border();
  // Uses the sprite's own border pixels, not the shrunken sizes, so a shrunken border still shows
  // its whole artwork, only smaller.
  const Vector4 inner(outer.x + sb.x / tw, outer.y + sb.y / th, outer.z - sb.z / tw, outer.w - sb.w / th);
  // Four cut positions per axis, paired index by index with the four texture cuts in us and vs.
  // Cell x, y lies between cuts x and x + 1, and y and y + 1.
  const float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fill_center_ && x == 1 && y == 1) continue;
      // Skips empty cells, such as a side without a border or a middle squeezed to nothing.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      AddQuad(vh, Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), color_, Vector2(us[x], vs[y]),
              Vector2(us[x + 1], vs[y + 1]));
    }
  }
}

void Image::GenerateTiled(VertexHelper& vh) const {
  auto s = overrideSprite();
  const Rect r = GetPixelAdjustedRect();
  const float ppu = pixelsPerUnit() * ppu_multiplier_;
  const Vector4 sb = s->border();
  float tile_w = (s->rect().width - sb.x - sb.z) / ppu;
  float tile_h = (s->rect().height - sb.y - sb.w) / ppu;
  // A sprite with no size left between its borders gets one tile as large as the rect on that
  // axis. If the rect is empty too, the check below stops before dividing by zero.
  if (tile_w <= 0.0f) tile_w = r.width;
  if (tile_h <= 0.0f) tile_h = r.height;
  if (tile_w <= 0.0f || tile_h <= 0.0f) return;
  const Vector4 uv = OuterUV();
  long nx = static_cast<long>(std::ceil(r.width / tile_w));
  long ny = static_cast<long>(std::ceil(r.height / tile_h));
  // Both sides grow by the square root of the excess, so the count falls by about the excess
  // itself. 400 x 160 tiles are 64000, four times the limit: k is 2 and the grid becomes 200 x 80.
  if (nx * ny > kMaxTiles) {
    // Too many tiles for one mesh: bigger tiles, as the engine does.
    const float k = std::sqrt(static_cast<float>(nx * ny) / static_cast<float>(kMaxTiles));
    tile_w *= k;
    tile_h *= k;
    nx = static_cast<long>(std::ceil(r.width / tile_w));
    ny = static_cast<long>(std::ceil(r.height / tile_h));
  }
  for (long j = 0; j < ny; ++j) {
    const float y0 = r.yMin() + static_cast<float>(j) * tile_h;
    // The last row and column stop at the rect's edge. With tiles 64 wide in a rect of 150 there
    // are three columns, the third only 22 wide.
    const float y1 = std::min(r.yMax(), y0 + tile_h);
    for (long i = 0; i < nx; ++i) {
      const float x0 = r.xMin() + static_cast<float>(i) * tile_w;
      const float x1 = std::min(r.xMax(), x0 + tile_w);
      // A clipped last tile shows the matching part of the sprite.
      const Vector2 uv_max(uv.x + (uv.z - uv.x) * (x1 - x0) / tile_w, uv.y + (uv.w - uv.y) * (y1 - y0) / tile_h);
      AddQuad(vh, Vector2(x0, y0), Vector2(x1, y1), color_, Vector2(uv.x, uv.y), uv_max);
    }
  }
}

void Image::GenerateFilled(VertexHelper& vh) const {
  if (fill_amount_ < 0.001f) return;
  const Rect r = DrawingRect(preserve_aspect_);
  const Vector4 uv = OuterUV();
  // Maps a position in the full rect to its texture coordinate, so a partial fill uncovers the
  // sprite instead of squeezing it. An axis without extent maps to its lower edge.
  auto uv_of = [&](const Vector2& p) {
    const float tx = r.width != 0.0f ? (p.x - r.xMin()) / r.width : 0.0f;
    const float ty = r.height != 0.0f ? (p.y - r.yMin()) / r.height : 0.0f;
    return Vector2(uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty);
  };
  if (fill_method_ == FillMethod::Horizontal || fill_method_ == FillMethod::Vertical) {
    Vector2 lo = r.min();
    Vector2 hi = r.max();
    if (fill_method_ == FillMethod::Horizontal) {
      // For a width of 200 and a fill of 0.25, w is 50: the quad covers the left 50 units, or the
      // right 50 with origin 1.
      const float w = r.width * fill_amount_;
      if (fill_origin_ == 1)
        lo.x = r.xMax() - w;
      else
        hi.x = r.xMin() + w;
    } else {
      const float h = r.height * fill_amount_;
      if (fill_origin_ == 1)
        lo.y = r.yMax() - h;
      else
        hi.y = r.yMin() + h;
    }
    AddQuad(vh, lo, hi, color_, uv_of(lo), uv_of(hi));
    return;
  }
  // Radial fills: the rect clipped to the swept sector around the fill centre.
  Vector2 centre;
  float start_cw = 0.0f;  // direction the clockwise sweep starts at, degrees
  float total = 360.0f;
  // Keeps the index inside the four-entry tables below, whatever origin was set: 5 becomes 1.
  const int o = fill_origin_ & 3;
  if (fill_method_ == FillMethod::Radial90) {
    total = 90.0f;
    const Vector2 corners[4] = {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())};
    // Each angle points along the edge at which a clockwise sweep from that corner begins. From
    // the bottom left that is 90, straight up, and the sweep ends at 0, pointing right.
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = corners[o];
    start_cw = starts[o];
  } else if (fill_method_ == FillMethod::Radial180) {
    total = 180.0f;
    const Vector2 mids[4] = {Vector2(r.center().x, r.yMin()), Vector2(r.xMin(), r.center().y),
                             Vector2(r.center().x, r.yMax()), Vector2(r.xMax(), r.center().y)};
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    centre = mids[o];
    start_cw = starts[o];
  } else {
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    centre = r.center();
    start_cw = starts[o];
  }
  // For Radial90 from the bottom left at half fill, sweep is 45. Clockwise covers the angles 45 to
  // 90, counter-clockwise 0 to 45.
  const float sweep = total * fill_amount_;
  // Counter-clockwise fills grow from the other end of the range.
  const float from = fill_clockwise_ ? start_cw - sweep : start_cw - total;
  const float to = fill_clockwise_ ? start_cw : start_cw - total + sweep;
  Poly rect;
  rect.pts = {r.min(), Vector2(r.xMax(), r.yMin()), r.max(), Vector2(r.xMin(), r.yMax())};
  const Color32 c = color_;
  // Takes the sector in wedges of at most 90 degrees, because two half-planes can only cut out an
  // angle below 180. A sweep of 270 gives three wedges. The small tolerance avoids a sliver left
  // by rounding.
  for (float a = from; a < to - 1e-4f;) {
    const float b = std::min(to, a + 90.0f);
    Poly piece = ClipLeft(rect, centre, Dir(a));
    // The left side of the reversed direction is the right side of Dir(b), so what remains lies
    // between the angles a and b.
    piece = ClipLeft(piece, centre, -Dir(b));
    // Fewer than three points enclose no area.
    if (piece.pts.size() >= 3) {
      const int start = vh.currentVertCount();
      for (const Vector2& p : piece.pts) vh.AddVert(Vector3(p.x, p.y, 0), c, uv_of(p));
      // A fan from the first point is enough because a rect cut by straight lines stays convex.
      // Five points give three triangles.
      for (int k = 1; k + 1 < static_cast<int>(piece.pts.size()); ++k) vh.AddTriangle(start, start + k, start + k + 1);
    }
    a = b;
  }
}

// --- RawImage ---

void RawImage::set_texture(const Ref<Texture>& t) {
  if (texture_ == t) return;
  texture_ = t;
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::set_uvRect(const Rect& r) {
  if (r == uv_rect_) return;
  uv_rect_ = r;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  auto rt = rectTransform();
  if (!texture_ || !rt) return;
  // A uv rect 0.5 wide on a texture of 256 pixels gives 128, the part really shown, rounded to
  // whole pixels.
  const float w = std::round(static_cast<float>(texture_->width()) * uv_rect_.width);
  const float h = std::round(static_cast<float>(texture_->height()) * uv_rect_.height);
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(w, h));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  // Draws the quad with or without a texture. The uv rect is passed on unclamped, so it may reach
  // outside 0..1.
  AddQuad(vh, r.min(), r.max(), color_, uv_rect_.min(), uv_rect_.max());
}

std::string RawImage::DumpState() const {
  return Graphic::DumpState() + " texture=" + (texture_ ? texture_->name() : std::string("none"));
}

}  // namespace engine
