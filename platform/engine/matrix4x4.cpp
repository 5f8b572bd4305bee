/*
 * Builds, combines, inverts and applies 4x4 float transforms to column vectors, so translation
 * sits in the fourth column. Access by index and by row and column is range-checked and then meets
 * in one table of member pointers, while the point and vector products name the fields directly.
 * TRS composes position, rotation and scale into a matrix, and rotation() recovers the turn from
 * the columns. inverse() and determinant() share one cofactor routine that works in double.
 */
#include "platform/engine/matrix4x4.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {
namespace {

// Element i (row + 4 * column) without pointer arithmetic across members.
constexpr float Matrix4x4::*kElement[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Row and column are tested separately because a check on the combined index would let bad pairs
// through: row 5, column 0 gives 5, which is a valid index but belongs to m11.
void CheckRowColumn(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) {
    throw std::out_of_range("Invalid matrix index!");
  }
}

}  // namespace

float& Matrix4x4::operator[](int index) {
  if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
  return this->*kElement[index];
}

float Matrix4x4::operator[](int index) const {
  // The cast only reuses the checked lookup above. The element is returned by value, so a const
  // matrix can't be written through it.
  return const_cast<Matrix4x4&>(*this)[index];
}

float& Matrix4x4::operator()(int row, int column) {
  CheckRowColumn(row, column);
  return this->*kElement[row + column * 4];
}

float Matrix4x4::operator()(int row, int column) const {
  return const_cast<Matrix4x4&>(*this)(row, column);
}

Vector4 Matrix4x4::GetColumn(int index) const {
  // Tested here, ahead of the element access, so that the exception names the column and not just
  // a matrix index.
  if (index < 0 || index > 3) throw std::out_of_range("Invalid column index!");
  const Matrix4x4& m = *this;
  return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  if (index < 0 || index > 3) throw std::out_of_range("Invalid row index!");
  const Matrix4x4& m = *this;
  return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  if (index < 0 || index > 3) throw std::out_of_range("Invalid column index!");
  for (int r = 0; r < 4; ++r) (*this)(r, index) = column[r];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  if (index < 0 || index > 3) throw std::out_of_range("Invalid row index!");
  for (int c = 0; c < 4; ++c) (*this)(index, c) = row[c];
}

// Compares floats with !=, so 0 and -0 count as equal and a matrix holding a NaN is not equal even
// to itself.
bool Matrix4x4::Equals(const Matrix4x4& o) const {
  for (auto e : kElement) {
    if (this->*e != o.*e) return false;
  }
  return true;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
  }
  return true;
}

// The right-hand matrix acts first on a vector. Translate(1,0,0) * Scale(2,2,2) takes the point
// (1,0,0) to (3,0,0); with the operands swapped it goes to (4,0,0). The result is built in a
// separate matrix, so either operand may later be assigned from it.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                    a(row, 3) * b(3, col);
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
  float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
  float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  // For an affine matrix w is 1 and the divide changes nothing. With w = 2, (4,2,6) becomes
  // (2,1,3). A w of 0 raises no error and gives infinite or NaN components.
  w = 1.0f / w;
  return {x * w, y * w, z * w};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only while that row is 0 0
// 0 1. A projection matrix needs the other method.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, but scale still applies, so the result of a unit vector need not
// have length 1.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
          m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

namespace {

// Cofactor inverse in double, so near-singular matrices lose as little as possible.
bool InvertDouble(const Matrix4x4& src, double inv[16], double& det) {
  // The copy keeps the column-major order: m[4] is m01 and m[12] is m03. Widening happens here,
  // before any product is formed.
  double m[16];
  for (int i = 0; i < 16; ++i) m[i] = src[i];
  // inv receives the adjugate, that is the transposed cofactors not yet divided by the
  // determinant. The caller must do that division.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands along the first column of the source, reusing the cofactors already held in the first
  // row of inv (elements 0, 4, 8 and 12).
  det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Only an exact zero, an infinity or a NaN is refused; a tiny determinant still counts as
  // invertible. det is written in either case, which determinant() relies on.
  return det != 0.0 && std::isfinite(det);
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  double inv[16];
  double det;
  if (!InvertDouble(*this, inv, det)) return zero();
  Matrix4x4 r;
  // Divides in double and narrows once at the end. For Scale(2,4,5) the determinant is 40 and
  // inv[0] is 4 * 5 * 1 = 20, so m00 becomes 0.5.
  for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(inv[i] / det);
  return r;
}

float Matrix4x4::determinant() const {
  double inv[16];
  double det;
  // The returned flag is ignored on purpose: for a singular matrix the determinant of 0 is itself
  // the answer.
  InvertDouble(*this, inv, det);
  return static_cast<float>(det);
}

Quaternion Matrix4x4::rotation() const {
  Vector3 c[3];
  // Each of the first three columns is a rotated axis multiplied by its scale, so normalizing
  // leaves the axis. The conversion to Vector3 drops the bottom-row element.
  for (int i = 0; i < 3; ++i) c[i] = Vector3(GetColumn(i)).normalized();
  // Written out as m[row][column], so the three axes stand as columns of the array.
  const float m[3][3] = {
      {c[0].x, c[1].x, c[2].x}, {c[0].y, c[1].y, c[2].y}, {c[0].z, c[1].z, c[2].z}};
  return detail::QuaternionFromMatrix(m);
}

// Uses the exact comparison, so a product that differs from the identity by rounding alone gives
// false.
bool Matrix4x4::isIdentity() const {
  return Equals(identity());
}

std::string Matrix4x4::ToString() const {
  std::string s;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The tab goes before each number but the first, which leaves none at the end of a row.
      if (col > 0) s += '\t';
      s += detail::FormatFixed((*this)(row, col), 5);
    }
    s += '\n';
  }
  return s;
}

// Gives the same transform as Translate * Rotate * Scale without the two products. With scale 2, a
// quarter turn from x to y and position (5,0,0), the point (1,0,0) goes to (2,0,0), then (0,2,0),
// then (5,2,0).
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  float r[3][3];
  detail::QuaternionToMatrix(q, r);
  Matrix4x4 m;
  // Scale multiplies whole columns, which stretches along the object's own axes before the turn.
  // Multiplying rows would stretch along the outer axes after it.
  m.m00 = r[0][0] * s.x;
  m.m10 = r[1][0] * s.x;
  m.m20 = r[2][0] * s.x;
  m.m01 = r[0][1] * s.y;
  m.m11 = r[1][1] * s.y;
  m.m21 = r[2][1] * s.y;
  m.m02 = r[0][2] * s.z;
  m.m12 = r[1][2] * s.z;
  m.m22 = r[2][2] * s.z;
  m.m03 = pos.x;
  m.m13 = pos.y;
  m.m23 = pos.z;
  // A new matrix is all zeros, so the bottom row needs just this element to become 0 0 0 1.
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 m = identity();
  m.m03 = v.x;
  m.m13 = v.y;
  m.m23 = v.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  // Starts from zeros, not from the identity, so m33 has to be set below. A zero in v makes the
  // matrix singular, and inverse() then returns the zero matrix.
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0f;
  return m;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& v) {
  return os << v.ToString();
}

}  // namespace engine
