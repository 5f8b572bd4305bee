#pragma once
// The engine's 4x4 float matrix. Element index is row + 4 * column (column-major),
// so m01 (row 0, column 1) is element [4].
#include <iosfwd>
#include <string>

#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x),
        m10(c0.y),
        m20(c0.z),
        m30(c0.w),
        m01(c1.x),
        m11(c1.y),
        m21(c1.z),
        m31(c1.w),
        m02(c2.x),
        m12(c2.y),
        m22(c2.z),
        m32(c2.w),
        m03(c3.x),
        m13(c3.y),
        m23(c3.z),
        m33(c3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  }

  // Element by index row + 4 * column; throws std::out_of_range outside 0..15.
  float& operator[](int index);
  float operator[](int index) const;
  // Element by row and column; throws std::out_of_range unless both are in 0..3.
  float& operator()(int row, int column);
  float operator()(int row, int column) const;

  // Both throw std::out_of_range outside 0..3.
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);

  // The zero matrix for a singular matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // Rotation part, with any scale taken out of the columns.
  Quaternion rotation() const;
  bool isIdentity() const;

  // Full transform with the perspective divide.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform (the bottom row is taken as 0 0 0 1).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Direction only: no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;

  void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }
  // Exact element comparison (the operator compares approximately).
  bool Equals(const Matrix4x4& o) const;
  // Four tab-separated rows of five-decimal numbers, each row ending in a newline.
  std::string ToString() const;

  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
  static float Determinant(const Matrix4x4& m) { return m.determinant(); }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
  // Column by column with the vectors' approximate equality, like the engine.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& v);

}  // namespace engine
