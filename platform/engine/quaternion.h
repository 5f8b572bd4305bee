#pragma once
// The engine's rotation quaternion (x, y, z, w), 32-bit floats.
// Euler angles are degrees applied Z first, then X, then Y (q = qy * qx * qz).
#include <iosfwd>
#include <string>

#include "platform/engine/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Two quaternions whose dot product exceeds this are the same rotation.
  static constexpr float kEpsilon = 1E-06f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Throws std::out_of_range for an index outside 0..3.
  float& operator[](int index);
  float operator[](int index) const;

  void Set(float new_x, float new_y, float new_z, float new_w) {
    x = new_x;
    y = new_y;
    z = new_z;
    w = new_w;
  }

  // Each angle in [0, 360).
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees and unit axis; the x axis for (near) identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
    *this = LookRotation(view, up);
  }
  void SetFromToRotation(const Vector3& from, const Vector3& to) {
    *this = FromToRotation(from, to);
  }
  constexpr bool Equals(const Quaternion& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
  // "(x.x, y.y, z.z, w.w)", one decimal like the engine.
  std::string ToString() const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Identity for a (near) zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Identity for a zero forward; a forward parallel to up turns from the z axis instead.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  // The conjugate: the inverse of a unit quaternion.
  static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations (0 for rotations that compare equal).
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);
  // A half turn (opposite vectors) turns about an axis perpendicular to `from`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Identity for a (near) zero quaternion.
  static Quaternion Normalize(const Quaternion& q);

  friend constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y,
            l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x,
            l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
  Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Dot(a, b) > 1.0f - kEpsilon;
  }
};

namespace detail {
// Rotation of an orthonormal basis given as a row-major 3x3 matrix.
Quaternion QuaternionFromMatrix(const float m[3][3]);
// The row-major 3x3 rotation matrix of a unit quaternion.
void QuaternionToMatrix(const Quaternion& q, float m[3][3]);
}  // namespace detail

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Quaternion& v);

}  // namespace engine
