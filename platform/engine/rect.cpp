/*
 * Adds to the inline Rect code the tests that accept negative sizes, the normalized coordinates
 * and the text forms. With allowInverse, Contains handles each sign itself, while Overlaps
 * reorders both rectangles first and then uses the plain test.
 */
#include "platform/engine/rect.h"

#include <ostream>
#include <string>

#include "platform/engine/mathf.h"

namespace engine {
namespace {

// The same rectangle with a non-negative width and height.
Rect OrderMinMax(Rect r) {
  // With x 5 and width -3 the edges are 5 and 2. set_xMin(2) leaves width 0, then set_xMax(5)
  // makes it 3; the old minimum is saved because the first call overwrites it.
  if (r.xMin() > r.xMax()) {
    float t = r.xMin();
    r.set_xMin(r.xMax());
    r.set_xMax(t);
  }
  if (r.yMin() > r.yMax()) {
    float t = r.yMin();
    r.set_yMin(r.yMax());
    r.set_yMax(t);
  }
  return r;
}

}  // namespace

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
  if (!allowInverse) return Contains(point);
  // The min edge stays inside and the max edge outside for either sign: x 5 with width -3 accepts
  // 2 < point.x <= 5. The point's z is ignored.
  bool in_x = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
              (width >= 0.0f && point.x >= xMin() && point.x < xMax());
  bool in_y = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
              (height >= 0.0f && point.y >= yMin() && point.y < yMax());
  return in_x && in_y;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
  // For x 10 and width 8, 0.25 maps to 12, and PointToNormalized takes 12 back to 0.25.
  return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x),
          Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
  return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x),
          Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
}

std::string Rect::ToString() const {
  return "(x:" + detail::FormatFixed(x, 2) + ", y:" + detail::FormatFixed(y, 2) +
         ", width:" + detail::FormatFixed(width, 2) + ", height:" + detail::FormatFixed(height, 2) +
         ")";
}

std::string RectOffset::ToString() const {
  return "RectOffset (l:" + std::to_string(left) + " r:" + std::to_string(right) +
         " t:" + std::to_string(top) + " b:" + std::to_string(bottom) + ")";
}

std::ostream& operator<<(std::ostream& os, const Rect& v) {
  return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const RectOffset& v) {
  return os << v.ToString();
}

}  // namespace engine
