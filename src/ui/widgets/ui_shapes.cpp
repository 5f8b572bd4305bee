/*
 * Turns interface shapes into vertices and triangle indices. The graphics' mesh methods first call
 * UpdateBounds, because HalfSize and the later coordinates come from the fields it fills; they
 * then pass sizes and colours to the ShapeMesh builders or lay out their own points. The builders
 * emit vertices in a fixed order and pair them with a fan or strip from MeshIndices, so vertex
 * order and triangle count must match. The mesh is cleared before any early return, so a shape
 * with too few segments or points ends up empty instead of keeping its old mesh.
 */
#include "ui/internal/widgets/ui_shapes.h"

#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::VertexHelper;

namespace {

// A ratio whose divisor is 0 counts as 0, never NaN.
float SafeRatio(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Exact comparison without a tolerance: in Polyline a segment counts as having no direction when
// its two points coincide.
bool IsZero(const Vector2& v) { return v.x == 0.0f && v.y == 0.0f; }

}  // namespace

// Takes the number of triangles, not of vertices: they use vertices 0 to count + 1 and share
// vertex 0. A count of 2 gives 0,2,1 and 0,3,2; zero or less gives an empty list.
std::vector<int> MeshIndices::BuildFan(int32_t count) {
  std::vector<int> indices;
  if (count <= 0) return indices;
  indices.reserve(static_cast<size_t>(count) * 3);
  for (int j = 0; j < count; ++j) {
    indices.push_back(0);
    indices.push_back(j + 2);
    indices.push_back(j + 1);
  }
  return indices;
}

// Here too count is the number of triangles, over vertices 0 to count + 1. Odd triangles swap
// their last two indices so that the winding stays the same along the strip: a count of 2 gives
// 0,1,2 and 1,3,2.
std::vector<int> MeshIndices::BuildStrip(int32_t count) {
  std::vector<int> indices;
  if (count <= 0) return indices;
  indices.reserve(static_cast<size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    indices.push_back(i);
    if (i % 2 == 0) {
      indices.push_back(i + 1);
      indices.push_back(i + 2);
    } else {
      indices.push_back(i + 2);
      indices.push_back(i + 1);
    }
  }
  return indices;
}

// Starts from simpleVert, so fields not set here keep its defaults; the shape lies flat at z 0.
engine::UIVertex ShapeMesh::MakeVertex(const Vector2& position, const Color& color,
                                       const Vector2& uv) {
  engine::UIVertex v = engine::UIVertex::simpleVert();
  v.position = {position.x, position.y, 0.0f};
  v.color = engine::Color32(color);
  v.uv0 = {uv.x, uv.y, 0.0f, 0.0f};
  return v;
}

// The centre is vertex 0, as the fan needs, followed by segments + 1 rim points. Angles are in
// radians. A full turn with 4 segments steps by a quarter turn and repeats the first rim point at
// the end, which closes the shape.
void ShapeMesh::Ellipse(VertexHelper& vh, int32_t segments, const Vector2& centre,
                        const Vector2& radii, float startAngle, float endAngle,
                        const Color& color) {
  vh.Clear();
  if (segments < 1) return;
  std::vector<engine::UIVertex> vertices;
  vertices.reserve(static_cast<size_t>(segments) + 2);
  vertices.push_back(MakeVertex(centre, color, {0.5f, 0.5f}));
  const float step = (endAngle - startAngle) / static_cast<float>(segments);
  for (int i = 0; i <= segments; ++i) {
    const float angle = startAngle + step * static_cast<float>(i);
    const float c = Mathf::Cos(angle);
    const float s = Mathf::Sin(angle);
    vertices.push_back(MakeVertex({centre.x + radii.x * c, centre.y + radii.y * s}, color,
                                  {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
  }
  vh.AddUIVertexStream(vertices, MeshIndices::BuildFan(segments));
}

// Emits an outer and an inner vertex per step, the order BuildStrip expects: segments + 1 pairs
// give 2 * segments triangles. The inner texture coordinates shrink with the inner radius, so the
// texture lies as on a full ellipse: radius 50 and thickness 10 give a scale of 0.8 and an inner u
// of 0.9 at angle 0.
void ShapeMesh::Ring(VertexHelper& vh, int32_t segments, const Vector2& centre,
                     const Vector2& radii, float thickness, float startAngle, float endAngle,
                     const Color& startColor, const Color& endColor) {
  vh.Clear();
  if (segments < 1) return;
  const Vector2 inner{radii.x - thickness, radii.y - thickness};
  const Vector2 scale{1.0f - SafeRatio(thickness, radii.x), 1.0f - SafeRatio(thickness, radii.y)};
  std::vector<engine::UIVertex> vertices;
  vertices.reserve(static_cast<size_t>(segments) * 2 + 2);
  const float step = (endAngle - startAngle) / static_cast<float>(segments);
  for (int i = 0; i <= segments; ++i) {
    const float angle = startAngle + step * static_cast<float>(i);
    const float c = Mathf::Cos(angle);
    const float s = Mathf::Sin(angle);
    const Color color = Color::Lerp(startColor, endColor,
                                    static_cast<float>(i) / static_cast<float>(segments));
    vertices.push_back(MakeVertex({centre.x + radii.x * c, centre.y + radii.y * s}, color,
                                  {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    vertices.push_back(MakeVertex({centre.x + inner.x * c, centre.y + inner.y * s}, color,
                                  {0.5f + 0.5f * scale.x * c, 0.5f + 0.5f * scale.y * s}));
  }
  vh.AddUIVertexStream(vertices, MeshIndices::BuildStrip(2 * segments));
}

// Draws a stroke of the given width as a strip with two vertices per point, one on either side. At
// a bend both are pushed out along the mean of the neighbouring normals, so the stroke keeps its
// width through the corner.
void ShapeMesh::Polyline(VertexHelper& vh, const std::vector<Vector2>& points,
                         bool textureAlongX, float width, const Color& color) {
  vh.Clear();
  const size_t m = points.size();
  if (m < 2) return;
  std::vector<Vector2> normals(m - 1);
  // A segment of no length has no normal of its own and borrows the one before it, so repeated
  // points do not pinch the stroke.
  for (size_t k = 0; k + 1 < m; ++k) {
    const Vector2 d = points[k + 1] - points[k];
    normals[k] = IsZero(d) ? (k > 0 ? normals[k - 1] : Vector2{}) : Vector2{-d.y, d.x}.normalized();
  }
  // Repeated points at the start had nothing before them to borrow from; walking backwards hands
  // them the first real normal that follows.
  if (normals.size() >= 2) {
    for (size_t k = normals.size() - 2 + 1; k-- > 0;) {
      if (IsZero(normals[k])) normals[k] = normals[k + 1];
    }
  }
  const float span = points[m - 1].x - points[0].x;
  std::vector<engine::UIVertex> vertices;
  vertices.reserve(m * 2);
  float e = 1.0f;
  for (size_t j = 0; j < m; ++j) {
    // The first and last points have one segment, so both normals are the same there and the ends
    // are cut square.
    const Vector2 prev = normals[j == 0 ? 0 : j - 1];
    const Vector2 next = normals[j + 1 < m ? j : m - 2];
    const Vector2 sum = prev + next;
    Vector2 offset;
    const float theta = Vector2::Angle(prev, next);
    // Half the angle between the normals, turned from degrees to radians, gives the mitre length.
    // A right-angle bend has a cosine of about 0.707, so the offset grows to about 1.41 times the
    // width; half of it goes to either side.
    const float cosine = Mathf::Abs(Mathf::Cos(theta * 0.017453292f * 0.5f));
    if (IsZero(sum.normalized()) || cosine == 0.0f) {
      // A full turn back: no mitre, the side flips for the points after it.
      offset = prev * (e * width);
      e = -e;
    } else {
      offset = sum.normalized() * (e / cosine * width);
    }
    // Along x, u is the point's share of the distance from the first to the last point, and 0 when
    // those two have the same x. Otherwise it alternates 1, 0 from point to point.
    const float u = textureAlongX ? SafeRatio(points[j].x - points[0].x, span)
                                  : (j % 2 == 0 ? 1.0f : 0.0f);
    vertices.push_back(MakeVertex(points[j] - offset / 2.0f, color, {u, 0.0f}));
    vertices.push_back(MakeVertex(points[j] + offset / 2.0f, color, {u, 1.0f}));
  }
  vh.AddUIVertexStream(vertices, MeshIndices::BuildStrip(static_cast<int32_t>(2 * m - 2)));
}

engine::Ref<engine::Texture> UiShapeGraphic::mainTexture() const {
  if (sprite) return engine::Ref<engine::Texture>(sprite->texture().get());
  return nullptr;
}

void UiShapeGraphic::UpdateBounds() {
  const engine::Ref<engine::RectTransform> r = rectTransform();
  if (!r) {
    left = bottom = right = top = 0.0f;
    return;
  }
  const engine::Rect rect = r->rect();
  const Vector2 pivot = r->pivot();
  left = -pivot.x * rect.width;
  bottom = -pivot.y * rect.height;
  right = (1.0f - pivot.x) * rect.width;
  top = (1.0f - pivot.y) * rect.height;
}

Vector2 UiShapeGraphic::HalfSize() const { return {(right - left) / 2, (top - bottom) / 2}; }

void UiEllipseSector::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  ShapeMesh::Ellipse(vh, segments, Centre(), HalfSize(), startAngle, endAngle, color());
}

// Sets both ends of the blend, so the arc is one colour whether or not useSecondColor is on.
void UiArc::SetColors(float r, float g, float b, float a) {
  set_color({r, g, b, a});
  secondColor = {r, g, b, a};
}

void UiArc::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  // Without a second colour the same colour is passed twice, which makes the blend along the arc
  // constant.
  ShapeMesh::Ring(vh, segments_, Centre(), HalfSize(), thickness_, start_angle_, end_angle_,
                  color(), useSecondColor ? secondColor : color());
}

void UiEllipse::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  ShapeMesh::Ellipse(vh, segments, Centre(), HalfSize(), 0.0f, kTwoPi, color());
}

void UiRing::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  ShapeMesh::Ring(vh, segments, Centre(), HalfSize(), thickness, 0.0f, kTwoPi, color(), color());
}

std::string UiRing::DumpState() const {
  return UiShapeGraphic::DumpState() +
         engine::Format(" ring segments={0} thickness={1}", segments, thickness);
}

void UiCutRectOutline::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  const Vector2 hs = HalfSize();
  // The path runs down the middle of the stroke, so it is drawn in by half a line width and the
  // outer edge lands on the rectangle.
  const float w = hs.x - lineWidth / 2;
  const float h = hs.y - lineWidth / 2;
  // 0.585786 is 2 minus the square root of 2. It shortens the cut of the middle line so that the
  // outer edge has the cut asked for: a cut of 30 with a line width of 10 gives about 27.07.
  const float k = cornerCut - lineWidth * 0.5f * 0.585786f;
  // Clockwise from the middle of the top edge and back to it. The two square ends of the stroke
  // then meet on a straight piece, where no mitre is needed.
  points_ = {{0, h},      {w - k, h},  {w, h - k},  {w, k - h}, {w - k, -h},
             {k - w, -h}, {-w, k - h}, {-w, h - k}, {k - w, h}, {0, h}};
  ShapeMesh::Polyline(vh, points_, false, lineWidth, color());
}

void UiLineChart::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  if (!relative) {
    ShapeMesh::Polyline(vh, points_, textureAlongX, line_width_, color());
    return;
  }
  const Vector2 c = Centre();
  const Vector2 hs = HalfSize();
  // The scaled points go to a separate list because points_ must keep its relative values: written
  // back, they would be scaled again at the next rebuild. With the centre at 0 and a half width of
  // 100, an x of 0.5 becomes 50.
  working_.clear();
  for (const Vector2& p : points_) working_.push_back({hs.x * (p.x - c.x), hs.y * (p.y - c.y)});
  ShapeMesh::Polyline(vh, working_, textureAlongX, line_width_, color());
}

// Copies radius to the four corners when it has moved by more than 0.01 since it was last applied.
// Smaller differences leave corners that were set one by one as they are.
void UiRoundedRectOutline::SyncRadii() {
  if (Mathf::Abs(radius - applied_radius_) <= 0.01f) return;
  topLeft = topRight = bottomRight = bottomLeft = radius;
  applied_radius_ = radius;
  Redraw();
}

// With radius back at the applied value, SyncRadii sees no difference. A radius written but not
// yet synced is dropped here.
void UiRoundedRectOutline::OnEnable() {
  radius = applied_radius_;  // corner radii set one by one survive
  UiShapeGraphic::OnEnable();
}

// Walks the corners counter-clockwise from the top right, a quarter turn apiece; the straight
// edges arise between the last point of one corner and the first of the next. Filled shapes put
// the centre first for a fan, outlines add an inner point after each outer one for a strip.
void UiRoundedRectOutline::BuildMesh(VertexHelper& vh, bool filled) {
  UpdateBounds();
  vh.Clear();
  if (segments < 1) return;
  const Vector2 hs = HalfSize();
  const float x = hs.x;
  const float y = hs.y;
  const float w = right - left;
  const float h = top - bottom;
  const Color col = color();
  vertices_.clear();
  auto add = [&](const Vector2& p) {
    vertices_.push_back(ShapeMesh::MakeVertex(p, col, {SafeRatio(p.x, w) + 0.5f,
                                                       SafeRatio(p.y, h) + 0.5f}));
  };
  auto corner = [&](const Vector2& q, float r, float a) {
    for (int i = 0; i <= segments; ++i) {
      const float angle = a + kHalfPi / static_cast<float>(segments) * static_cast<float>(i);
      const Vector2 dir{Mathf::Cos(angle), Mathf::Sin(angle)};
      add(q + dir * r);
      if (!filled) add(q + dir * (r - borderWidth));
    }
  };
  if (filled) add(Centre());
  corner({x - topRight, y - topRight}, topRight, 0.0f);
  corner({topLeft - x, y - topLeft}, topLeft, kHalfPi);
  corner({bottomLeft - x, bottomLeft - y}, bottomLeft, Mathf::PI);
  corner({x - bottomRight, bottomRight - y}, bottomRight, 3.0f * kHalfPi);
  // Repeats the first outer point to close the loop. With 4 segments the fan has 22 vertices and
  // 20 triangles; the outline, which repeats the inner point as well, has 42 and 40.
  add({x, y - topRight});
  if (filled) {
    vh.AddUIVertexStream(vertices_, MeshIndices::BuildFan(4 * segments + 4));
  } else {
    add({x - borderWidth, y - topRight});
    vh.AddUIVertexStream(vertices_, MeshIndices::BuildStrip(8 * segments + 8));
  }
}

void UiRoundedRectOutline::OnPopulateMesh(VertexHelper& vh) { BuildMesh(vh, false); }

void UiRoundedRect::OnPopulateMesh(VertexHelper& vh) { BuildMesh(vh, true); }

void UiParallelogram::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  vh.Clear();
  const engine::Ref<engine::RectTransform> r = rectTransform();
  const Vector2 pivot = r ? r->pivot() : Vector2{0.5f, 0.5f};
  const float w = right - left;
  const float h = top - bottom;
  // The top left corner moves right and the bottom right corner moves left by height times this
  // tangent, so a positive slant stays inside the rectangle's sides while the shift is no wider
  // than it. A height of 100 at 45 degrees shifts both by 100.
  const float f = Mathf::Tan(slantDegrees * Mathf::PI / 180.0f);
  const Vector2 corners[4] = {{-w * pivot.x, -h * pivot.y},
                              {h * f - w * pivot.x, h * (1 - pivot.y)},
                              {w * (1 - pivot.x), h * (1 - pivot.y)},
                              {w * (1 - pivot.x) - h * f, -h * pivot.y}};
  std::array<engine::UIVertex, 4> quad;
  for (int i = 0; i < 4; ++i) {
    quad[static_cast<size_t>(i)] = ShapeMesh::MakeVertex(
        corners[i], color(), {SafeRatio(corners[i].x, w) + 0.5f, SafeRatio(corners[i].y, h) + 0.5f});
  }
  vh.AddUIVertexQuad(quad);
}

void UiPolygon::OnPopulateMesh(VertexHelper& vh) {
  UpdateBounds();
  vh.Clear();
  if (points.size() < 3) return;
  const Vector2 c = Centre();
  const Vector2 hs = HalfSize();
  std::vector<engine::UIVertex> vertices;
  vertices.reserve(points.size());
  for (const Vector2& p : points) {
    const Vector2 at = relative ? Vector2{hs.x * (p.x - c.x), hs.y * (p.y - c.y)} : p;
    vertices.push_back(ShapeMesh::MakeVertex(at, color(), {0.0f, 0.0f}));
  }
  const auto n = static_cast<int32_t>(points.size());
  // n points make n - 2 triangles either way. A fan suits points listed around a convex outline, a
  // strip suits points that zigzag between two sides.
  vh.AddUIVertexStream(vertices, fan ? MeshIndices::BuildFan(n - 2) : MeshIndices::BuildStrip(n - 2));
}

}  // namespace riposte
