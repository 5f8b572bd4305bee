/*
 * Draws wireframe circles, ellipses and rectangles through the engine's Gizmos, next to small
 * helpers for culling, colour fades and stick dead zones. Round shapes go through Ring, which
 * scales a shared table of unit circle points; rectangles go through Outline, which joins four
 * corners. Both draw at z = 0. The overloads that take a colour set the gizmo colour and then call
 * the plain overload, so the colour stays set for whatever is drawn next.
 */
#include "ui/internal/gizmo_utils.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace {

void Outline(float x0, float y0, float x1, float y1) {
  const engine::Vector3 a(x0, y0, 0.0f), b(x1, y0, 0.0f), c(x1, y1, 0.0f), d(x0, y1, 0.0f);
  engine::Gizmos::DrawLine(a, b);
  engine::Gizmos::DrawLine(b, c);
  engine::Gizmos::DrawLine(c, d);
  engine::Gizmos::DrawLine(d, a);
}

// Joins neighbouring points, so 25 points give 24 segments. The last point equals the first, which
// closes the ring without an extra line.
void Ring(const engine::Vector2& centre, const engine::Vector2& scale) {
  const auto& points = GizmoUtils::CirclePoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const engine::Vector2 a = centre + engine::Vector2(points[i].x * scale.x, points[i].y * scale.y);
    const engine::Vector2 b = centre + engine::Vector2(points[i + 1].x * scale.x, points[i + 1].y * scale.y);
    engine::Gizmos::DrawLine({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
  }
}

}  // namespace

const std::array<engine::Vector2, 25>& GizmoUtils::CirclePoints() {
  // sin of 0, 15, ..., 90 degrees to four decimals.
  static const std::array<engine::Vector2, 25> points = [] {
    const float s[7] = {0.0f, 0.2588f, 0.5f, 0.7071f, 0.866f, 0.9659f, 1.0f};
    std::array<engine::Vector2, 25> p{};
    // Includes 24, where the quadrant wraps to 0 and the top point comes out again.
    for (int i = 0; i <= 24; ++i) {
      // Clockwise from the top: x = sin, y = cos of i * 15 degrees.
      const int quadrant = (i / 6) % 4;
      // The step inside the quadrant reads the sine table forwards as k and backwards as 6 - k,
      // which gives the cosine. For i = 8 (120 degrees) the quadrant is 1 and k is 2, so x = s[4]
      // = 0.866 and y = -s[2] = -0.5.
      const int k = i % 6;
      float x = 0.0f, y = 0.0f;
      switch (quadrant) {
        case 0: x = s[k], y = s[6 - k]; break;
        case 1: x = s[6 - k], y = -s[k]; break;
        case 2: x = -s[k], y = -s[6 - k]; break;
        default: x = -s[6 - k], y = s[k]; break;
      }
      p[static_cast<std::size_t>(i)] = {x, y};
    }
    return p;
  }();
  return points;
}

void GizmoUtils::DrawCircle(const engine::Vector2& centre, float radius) { Ring(centre, {radius, radius}); }
void GizmoUtils::DrawCircle(const engine::Vector2& centre, float radius, const engine::Color& colour) {
  engine::Gizmos::set_color(colour);
  DrawCircle(centre, radius);
}
// The size is the full width and height: 4 by 2 gives radii 2 and 1.
void GizmoUtils::DrawEllipse(const engine::Vector2& centre, const engine::Vector2& size) {
  Ring(centre, {size.x * 0.5f, size.y * 0.5f});
}
void GizmoUtils::DrawEllipse(const engine::Vector2& centre, const engine::Vector2& size, const engine::Color& colour) {
  engine::Gizmos::set_color(colour);
  DrawEllipse(centre, size);
}
void GizmoUtils::DrawRect(const engine::Rect& rect) {
  Outline(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}
void GizmoUtils::DrawRect(const engine::Rect& rect, const engine::Color& colour) {
  engine::Gizmos::set_color(colour);
  DrawRect(rect);
}
// Here x and y are the centre, while DrawRect starts from a corner: 10, 10, 4, 2 spans 8..12 by
// 9..11.
void GizmoUtils::DrawBox(float x, float y, float width, float height) {
  Outline(x - width * 0.5f, y - height * 0.5f, x + width * 0.5f, y + height * 0.5f);
}
void GizmoUtils::DrawBox(float x, float y, float width, float height, const engine::Color& colour) {
  engine::Gizmos::set_color(colour);
  DrawBox(x, y, width, height);
}

bool GizmoUtils::IsCulled(const engine::GameObject& object) {
  const engine::Ref<engine::Camera> camera = engine::Camera::current();
  // With no current camera, nothing counts as culled.
  if (!camera) return false;
  // The modulo keeps the shift in 0..31, since shifting a 32-bit value further is undefined. Layer
  // 5 tests bit value 32.
  const unsigned bit = 1u << (static_cast<unsigned>(object.layer()) % 32u);
  return (static_cast<unsigned>(camera->cullingMask()) & bit) == 0;
}

// Moves the four channels separately by at most step, so a channel with less distance to cover
// arrives sooner.
engine::Color GizmoUtils::ColorStep(const engine::Color& from, const engine::Color& to, float step) {
  return engine::Color(engine::Mathf::MoveTowards(from.r, to.r, step), engine::Mathf::MoveTowards(from.g, to.g, step),
                       engine::Mathf::MoveTowards(from.b, to.b, step), engine::Mathf::MoveTowards(from.a, to.a, step));
}

float GizmoUtils::AxisDeadZone(float value, float inner, float outer) {
  // Equal limits leave no range to interpolate over, so the axis reads as 0.
  if (inner == outer) return 0.0f;
  const float sign = value < 0.0f ? -1.0f : (value > 0.0f ? 1.0f : 0.0f);
  // The magnitude is remapped and the sign put back: -0.6 with limits 0.2 and 1 becomes -0.5.
  return sign * engine::Mathf::InverseLerp(inner, outer, std::fabs(value));
}

// Remaps the stick's length and keeps its direction, so diagonals are not bent towards an axis. A
// stick of (0.3, 0.4) has length 0.5; with limits 0.25 and 0.5 it becomes (0.6, 0.8).
engine::Vector2 GizmoUtils::StickDeadZone(const engine::Vector2& stick, float inner, float outer) {
  return stick.normalized() * engine::Mathf::InverseLerp(inner, outer, stick.magnitude());
}

}  // namespace riposte
