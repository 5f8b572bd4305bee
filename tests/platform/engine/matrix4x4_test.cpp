/*
 * Fixes the conventions of Matrix4x4: elements stored column by column, vectors multiplied on the
 * right, and TRS applying scale first and translation last. Results that pass through rotations or
 * an inverse are compared within a tolerance, and elements that are merely stored or picked out
 * are compared exactly.
 */
#include "platform/engine/matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void Matrix4x4ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Matrix4x4Test, ElementIndexIsRowPlusFourTimesColumn) {
  Matrix4x4 m;
  // Each element holds its own index, so a read shows the layout directly: m23 is 2 + 4 * 3 = 14.
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  EXPECT_EQ(m.m00, 0.0f);
  EXPECT_EQ(m.m10, 1.0f);
  EXPECT_EQ(m.m01, 4.0f);
  EXPECT_EQ(m.m23, 14.0f);
  EXPECT_EQ(m.m33, 15.0f);
  EXPECT_EQ(m(0, 1), 4.0f);
  EXPECT_EQ(m(3, 2), 11.0f);
  // The call returns a writable reference into the matrix, so the named field changes too.
  m(2, 3) = 99.0f;
  EXPECT_EQ(m.m23, 99.0f);
  EXPECT_TRUE(m.GetColumn(1).Equals({4, 5, 6, 7}));
  EXPECT_TRUE(m.GetRow(1).Equals({1, 5, 9, 13}));
  m.SetRow(0, {-1, -2, -3, -4});
  EXPECT_EQ(m.m02, -3.0f);
  m.SetColumn(3, {7, 7, 7, 7});
  EXPECT_EQ(m.m13, 7.0f);

  EXPECT_THROW(m[16], std::out_of_range);
  EXPECT_THROW(m[-1], std::out_of_range);
  EXPECT_THROW(m(4, 0), std::out_of_range);  // would alias element 4 without the check
  EXPECT_THROW(m.GetRow(4), std::out_of_range);
  EXPECT_THROW(m.SetColumn(-1, {}), std::out_of_range);
}

TEST(Matrix4x4Test, TrsTransformsScaleThenRotateThenTranslate) {
  const Vector3 pos(1, -2, 3);
  const Quaternion rot = Quaternion::Euler(30, 60, -20);
  const Vector3 scale(2, 0.5f, 3);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 p(0.5f, 4, -1);
  // Computed with the quaternion alone, which makes it independent of the matrix code under test.
  Vector3 expected = pos + rot * Vector3::Scale(scale, p);
  Matrix4x4ExpectNear(m.MultiplyPoint3x4(p), expected);
  Matrix4x4ExpectNear(m.MultiplyPoint(p), expected);
  // Directions ignore the translation, so pos is missing here.
  Matrix4x4ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
  // The rightmost factor acts first on a point, hence scale stands last in the product.
  EXPECT_TRUE(m == Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
  for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    Matrix4x4ExpectNear(m.rotation() * axis, rot * axis, 1e-5f);  // scale taken out
  }
  Matrix4x4 set;
  set.SetTRS(pos, rot, scale);
  EXPECT_TRUE(set.Equals(m));
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
  Matrix4x4 m = Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Matrix4x4 inv = m.inverse();
  EXPECT_TRUE(m * inv == Matrix4x4::identity());
  EXPECT_TRUE(inv * m == Matrix4x4::identity());
  Matrix4x4ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3});
  // Rotation and translation leave the determinant alone, so it is the product of the scales: 2 *
  // 3 * 4 = 24.
  EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  // Singular: no inverse, the zero matrix.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse().Equals(Matrix4x4::zero()));
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).determinant(), 0.0f);
}

TEST(Matrix4x4Test, TransposeProductsAndPerspectiveDivide) {
  Matrix4x4 m;
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i + 1);
  Matrix4x4 t = m.transpose();
  EXPECT_EQ(t.m01, m.m10);
  EXPECT_EQ(t.m32, m.m23);
  EXPECT_TRUE((Matrix4x4::identity() * m).Equals(m));
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_FALSE(m.isIdentity());
  // Row-by-column: (m * n)(0,0) = sum over k of m(0,k) * n(k,0).
  Matrix4x4 n = Matrix4x4::Translate({1, 2, 3});
  Matrix4x4 mn = m * n;
  // Column 3 of n is (1, 2, 3, 1), so the sum is 1 + 10 + 27 + 13 = 51. Integers this small are
  // exact in float, which permits EXPECT_EQ.
  EXPECT_EQ(mn(0, 3), m(0, 0) * 1 + m(0, 1) * 2 + m(0, 2) * 3 + m(0, 3));
  Vector4 v = m * Vector4(1, 0, 0, 0);
  EXPECT_TRUE(v.Equals(m.GetColumn(0)));

  Matrix4x4 proj = Matrix4x4::identity();
  proj.SetRow(3, {0, 0, 1, 0});  // w = z
  // w becomes z = 2 and the point is divided by it; MultiplyPoint3x4 ignores the bottom row and
  // leaves the point as it was.
  Matrix4x4ExpectNear(proj.MultiplyPoint({2, 4, 2}), {1, 2, 1});
  Matrix4x4ExpectNear(proj.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2});
}

TEST(Matrix4x4Test, TextHasFourTabbedRows) {
  // Tabs separate the columns, and the last row ends in a newline as well.
  EXPECT_EQ(Matrix4x4::identity().ToString(),
            "1.00000\t0.00000\t0.00000\t0.00000\n"
            "0.00000\t1.00000\t0.00000\t0.00000\n"
            "0.00000\t0.00000\t1.00000\t0.00000\n"
            "0.00000\t0.00000\t0.00000\t1.00000\n");
}

}  // namespace
