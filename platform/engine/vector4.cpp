/*
 * Implements the vector operations that need square roots, clamping, text or a thrown exception;
 * the constexpr arithmetic they build on is in the class itself. Lengths come from a dot product
 * or squared length followed by one square root, and normalized(), Normalize() and Distance() all
 * go through magnitude(). Code that divides by a length first tests for zero or near-zero.
 */
#include "platform/engine/vector4.h"

#include <ostream>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {

Vector4 Vector4::positiveInfinity() {
  return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}
Vector4 Vector4::negativeInfinity() {
  return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity,
          Mathf::NegativeInfinity};
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
  }
  throw std::out_of_range("Invalid Vector4 index!");
}

float Vector4::operator[](int index) const {
  // Reuses the switch and its exception from the non-const overload. The cast only reads, and the
  // result is returned by value, so a const vector can't be changed through it.
  return const_cast<Vector4&>(*this)[index];
}

float Vector4::magnitude() const {
  return Mathf::Sqrt(Dot(*this, *this));
}

Vector4 Vector4::normalized() const {
  float m = magnitude();
  // Dividing by a tiny length would blow up rounding noise, so at or below kEpsilon the result is
  // zero rather than a unit vector. A NaN length fails the test too and gives zero.
  if (m > kEpsilon) return *this / m;
  return zero();
}

void Vector4::Normalize() {
  *this = normalized();
}

std::string Vector4::ToString() const {
  return "(" + detail::FormatFixed(x, 1) + ", " + detail::FormatFixed(y, 1) + ", " +
         detail::FormatFixed(z, 1) + ", " + detail::FormatFixed(w, 1) + ")";
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
  return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  // Clamping t to 0..1 is the only difference from LerpUnclamped.
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
  Vector4 d = target - current;
  float sq = d.sqrMagnitude();
  // Squared lengths are compared, so arriving needs no root. Squaring would hide a minus sign,
  // hence the separate sign test: a negative delta moves away from the target. The zero test also
  // keeps the division below from being 0/0.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  // From (0,0,0,0) to (3,4,0,0) with a delta of 1: sq is 25, dist is 5, and the result is (0.6,
  // 0.8, 0, 0).
  float dist = Mathf::Sqrt(sq);
  return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta,
          current.z + d.z / dist * maxDistanceDelta, current.w + d.w / dist * maxDistanceDelta};
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
  // The engine divides unguarded (NaN for a zero b); zero is the sound answer.
  float sq = Dot(b, b);
  if (sq < Mathf::Epsilon) return zero();
  // For a = (2,3,0,0) and b = (4,0,0,0), the dot is 8 and sq is 16, giving (2,0,0,0). Dividing by
  // the squared length means b need not be normalized.
  return b * Dot(a, b) / sq;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  return os << v.ToString();
}

}  // namespace engine
