/*
 * Box arithmetic on a centre and half-sizes. Operations that think in corners derive them with
 * min() and max() and store the result back through SetMinMax, while Expand changes the extents
 * alone and so leaves the centre in place.
 */
#include "platform/engine/bounds.h"

#include <algorithm>
#include <ostream>

namespace engine {

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  // Extents come first because the centre is built from them: corners 0 and 4 on an axis give
  // extent 2, centre 2.
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, since each axis is widened separately.
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) {
  float half = amount * 0.5f;
  extents += Vector3(half, half, half);
}

void Bounds::Expand(const Vector3& amount) {
  extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  Vector3 mn = min(), mx = max();
  // std::clamp needs low <= high, so the extents must not be negative.
  return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), std::clamp(p.z, mn.z, mx.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
  return (ClosestPoint(p) - p).sqrMagnitude();
}

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << b.ToString();
}

}  // namespace engine
