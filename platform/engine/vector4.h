/*
 * Holds four independent floats with no invariant between them, so infinities and NaN can be
 * stored as well. The arithmetic is inline and constexpr and returns new values, and the compound
 * operators assign the result of the binary ones. Static forms such as Magnitude and Normalize
 * forward to the members, so each calculation exists once. Operator == measures the squared length
 * of a difference, while Equals compares components exactly.
 */
#pragma once
// The engine's 4D vector: 32-bit floats, approximate equality, implicit to and from
// Vector2 and Vector3 (missing components are 0, extra ones are dropped).
#include <iosfwd>
#include <string>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Length at or below which normalized() returns zero.
  static constexpr float kEpsilon = 1E-05f;
  // A squared distance, to be compared with sqrMagnitude() and not with a length; it matches a
  // distance of about 1E-05.
  static constexpr float kEqualSqrDistance = 9.99999944E-11f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}   // NOLINT
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}  // NOLINT
  constexpr operator Vector3() const { return {x, y, z}; }                   // NOLINT
  constexpr operator Vector2() const { return {x, y}; }                      // NOLINT

  // A function rather than a constant, because a class can't hold a constexpr static member of its
  // own type while it is still incomplete.
  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static Vector4 positiveInfinity();
  static Vector4 negativeInfinity();

  // Throws std::out_of_range for an index outside 0..3.
  float& operator[](int index);
  // Returns a copy, so writing by index needs a non-const vector.
  float operator[](int index) const;

  void Set(float new_x, float new_y, float new_z, float new_w) {
    x = new_x;
    y = new_y;
    z = new_z;
    w = new_w;
  }

  float magnitude() const;
  // Avoids the square root, which makes it the cheaper choice for comparing lengths; compare it
  // with a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const;
  void Normalize();
  // Changes this vector in place, unlike the static Scale, which returns a new one. Each component
  // reads only its own counterpart, so v.Scale(v) correctly squares every component.
  void Scale(const Vector4& scale) {
    x *= scale.x;
    y *= scale.y;
    z *= scale.z;
    w *= scale.w;
  }
  // Exact comparison, stricter than ==: components that differ by one rounding step are unequal,
  // and a NaN component makes a vector unequal even to itself.
  constexpr bool Equals(const Vector4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
  // "(x.x, y.y, z.z, w.w)", one decimal like the engine.
  std::string ToString() const;

  static float Magnitude(const Vector4& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
  static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b);
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  // t is used as given, so values outside 0..1 extrapolate: from 2 to 6, t = 0.5 gives 4 and t =
  // 1.5 gives 8. Because of rounding, t = 1 may not land exactly on b.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // Zero when onNormal is (nearly) zero.
  static Vector4 Project(const Vector4& a, const Vector4& b);
  static Vector4 Min(const Vector4& a, const Vector4& b);
  static Vector4 Max(const Vector4& a, const Vector4& b);

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  friend constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  // There is no test for a zero d; components then become infinite or NaN, so callers check first
  // where that matters.
  friend constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
  }
  // The sum is complete before it is assigned, so v += v works.
  Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  // d is taken by value, so v *= v.x scales every component by the original x.
  Vector4& operator*=(float d) { return *this = *this * d; }
  Vector4& operator/=(float d) { return *this = *this / d; }
  // An x difference of 0.000005 gives 2.5E-11 and counts as equal; 0.00002 gives 4E-10 and does
  // not. Closeness doesn't chain: a == b and b == c don't imply a == c, so this is unfit for
  // hashing or grouping. C++20 derives != from it.
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return SqrMagnitude(a - b) < kEqualSqrDistance;
  }
};

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
