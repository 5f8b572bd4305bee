#pragma once
// The engine's axis-aligned box: a centre and half-sizes (extents), 32-bit floats.
#include <iosfwd>
#include <string>

#include "platform/engine/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // `size` is the full size; the extents are half of it.
  constexpr Bounds(const Vector3& center_, const Vector3& size)
      : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f) {}

  constexpr Vector3 size() const { return {extents.x * 2.0f, extents.y * 2.0f, extents.z * 2.0f}; }
  void set_size(const Vector3& s) { extents = {s.x * 0.5f, s.y * 0.5f, s.z * 0.5f}; }
  constexpr Vector3 min() const {
    return {center.x - extents.x, center.y - extents.y, center.z - extents.z};
  }
  constexpr Vector3 max() const {
    return {center.x + extents.x, center.y + extents.y, center.z + extents.z};
  }
  // Each keeps the other corner where it is.
  void set_min(const Vector3& v) { SetMinMax(v, max()); }
  void set_max(const Vector3& v) { SetMinMax(min(), v); }
  void SetMinMax(const Vector3& mn, const Vector3& mx);

  // Grows the box to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the full size by `amount` along every axis (or by each component).
  void Expand(float amount);
  void Expand(const Vector3& amount);

  // Inclusive of the faces.
  bool Contains(const Vector3& point) const;
  // Touching faces count as intersecting.
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from the box to the point (0 inside).
  float SqrDistance(const Vector3& point) const;

  // "Center: (x.x, y.y, z.z), Extents: (x.x, y.y, z.z)"
  std::string ToString() const;

  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
