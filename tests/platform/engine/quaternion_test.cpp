#include "platform/engine/quaternion.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/mathf.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void QuaternionExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol) << a.ToString() << " vs " << b.ToString();
  EXPECT_NEAR(a.y, b.y, tol) << a.ToString() << " vs " << b.ToString();
  EXPECT_NEAR(a.z, b.z, tol) << a.ToString() << " vs " << b.ToString();
}

// Same rotation, whichever sign the quaternion carries: the axes land within `tol`.
// (Quaternion::Angle reads 0 below about 0.16 degrees, too coarse for this.)
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
  for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    EXPECT_LE((a * axis - b * axis).magnitude(), tol) << a.ToString() << " vs " << b.ToString();
  }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // Yaw 90 turns forward to the right; pitch 90 turns it down.
  QuaternionExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  QuaternionExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // z first: up -> left, then y: left -> forward. (y first would leave left.)
  QuaternionExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
  const Vector3 angles(25, -40, 70);
  Quaternion composed = Quaternion::AngleAxis(angles.y, Vector3::up()) *
                        Quaternion::AngleAxis(angles.x, Vector3::right()) *
                        Quaternion::AngleAxis(angles.z, Vector3::forward());
  EXPECT_TRUE(Quaternion::Euler(angles) == composed);
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},       {{0, 0, 0}, {0, 0, 0}},
      {{-30, -45, -60}, {330, 315, 300}}, {{80, 200, 350}, {80, 200, 350}},
      {{0, 360, 0}, {0, 0, 0}},           {{-89, 179, -179}, {271, 179, 181}},
      {{45, 90, 0}, {45, 90, 0}},         {{89.5f, 10, 20}, {89.5f, 10, 20}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    QuaternionExpectNear(e, c.out, 1e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(QuaternionTest, EulerAnglesRebuildTheSameRotationEverywhere) {
  // Including the approach to the poles, where y and z become ill-conditioned.
  const float xs[] = {-90, -89.999f, -89.99f, -89.9f, -60,     -7.5f,
                      0,   33,       89.9f,   89.99f, 89.999f, 90};
  const float ys[] = {-170, -45, 0, 12.5f, 91, 359};
  const float zs[] = {-120, 0, 0.001f, 64, 180};
  for (float x : xs) {
    for (float y : ys) {
      for (float z : zs) {
        Quaternion q = Quaternion::Euler(x, y, z);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-5f);
      }
    }
  }
  // A quaternion that is not unit length gives the angles of its rotation.
  Quaternion q = Quaternion::Euler(10, 20, 30);
  Quaternion doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
  QuaternionExpectNear(doubled.eulerAngles(), {10, 20, 30}, 2e-3f);
}

TEST(QuaternionTest, EulerAnglesInGimbalLockFoldZIntoY) {
  // At x = 90 only y - z matters; at x = -90 only y + z.
  Vector3 up = Quaternion::Euler(90, 30, 20).eulerAngles();
  QuaternionExpectNear(up, {90, 10, 0}, 1e-3f);
  EXPECT_EQ(up.z, 0.0f);
  Vector3 down = Quaternion::Euler(-90, 30, 20).eulerAngles();
  QuaternionExpectNear(down, {270, 50, 0}, 1e-3f);
  EXPECT_EQ(down.z, 0.0f);
  ExpectSameRotation(Quaternion::Euler(up), Quaternion::Euler(90, 30, 20));
  ExpectSameRotation(Quaternion::Euler(down), Quaternion::Euler(-90, 30, 20));
  Quaternion q;
  q.set_eulerAngles({90, 0, 0});
  QuaternionExpectNear(q * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, EqualityUsesTheDotProduct) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.05f));  // dot 0.9999999
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 30.2f));  // dot 0.9999985
  // -q is the same rotation but does not compare equal, as in the engine.
  Quaternion neg(-q.x, -q.y, -q.z, -q.w);
  EXPECT_FALSE(q == neg);
  EXPECT_EQ(Quaternion::Angle(q, neg), 0.0f);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
}

TEST(QuaternionTest, AngleAxisAndBack) {
  QuaternionExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(),
                       Vector3::right());
  // The axis need not be unit length.
  QuaternionExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero()).Equals(Quaternion::identity()));
  float angle;
  Vector3 axis;
  Quaternion::AngleAxis(70, {1, 1, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  QuaternionExpectNear(axis, Vector3(1, 1, 0).normalized());
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(axis.Equals(Vector3::right()));
  EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(60, {1, 0, 0})),
                  60.0f);
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheView) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
  const Vector3 views[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}};
  for (const Vector3& view : views) {
    Quaternion q = Quaternion::LookRotation(view);
    QuaternionExpectNear(q * Vector3::forward(), view.normalized());
    // Up stays in the plane of the view and world up, on the upper side.
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Equals(Quaternion::identity()));
  // A view along up cannot use up: it still looks the right way.
  QuaternionExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}},
                        {{0, 0, 1}, {0, 0, 1}},  {{0, 0, 2}, {0, 0, -1}},
                        {{1, 0, 0}, {-1, 0, 0}}, {{0, 3, 0}, {0, -1, 0}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    QuaternionExpectNear(q * c.from.normalized(), c.to.normalized());
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(QuaternionTest, InterpolationTakesTheShortWay) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f),
                     Quaternion::AngleAxis(180, Vector3::up()));
  // The far sign of b is the same rotation: slerp still goes 45 degrees.
  Quaternion far(-b.x, -b.y, -b.z, -b.w);
  ExpectSameRotation(Quaternion::Slerp(a, far, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
  ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
  Quaternion l = Quaternion::Lerp(a, Quaternion::AngleAxis(170, Vector3::right()), 0.3f);
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
  // Nearly equal inputs take the blended path and stay unit length.
  Quaternion c = Quaternion::Slerp(a, Quaternion::AngleAxis(1, Vector3::up()), 0.5f);
  ExpectSameRotation(c, Quaternion::AngleAxis(0.5f, Vector3::up()));

  ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up()));
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 200) == b);  // no overshoot
  EXPECT_TRUE(Quaternion::RotateTowards(b, b, 5).Equals(b));
}

TEST(QuaternionTest, NormalizeAndIndexer) {
  Quaternion q(0, 0, 0, 2);
  q.Normalize();
  EXPECT_TRUE(q.Equals(Quaternion::identity()));
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}).Equals(Quaternion::identity()));
  EXPECT_EQ(Quaternion(1, 2, 3, 4)[3], 4.0f);
  EXPECT_THROW(Quaternion()[4], std::out_of_range);
}

}  // namespace
