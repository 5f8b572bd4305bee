/*
 * Pins down the arithmetic of the two-, three- and four-component vectors, above all at the edges:
 * tiny lengths, zero vectors, bad indices and exact ties. Where a result should be exact the tests
 * use Equals, since == accepts small differences; computed fractions go through a tolerance
 * helper.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void VectorExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(VectorTest, EqualityIsApproximate) {
  // Equal while the squared distance is below 9.99999944E-11.
  EXPECT_TRUE(Vector3(9e-6f, 0, 0) == Vector3::zero());
  // The square of 1.1e-5 is 1.21e-10, just over the limit, while 9e-6 squared is 8.1e-11, just
  // under it.
  EXPECT_FALSE(Vector3(1.1e-5f, 0, 0) == Vector3::zero());
  EXPECT_TRUE(Vector3(1.1e-5f, 0, 0) != Vector3::zero());
  // Equals compares exactly, so it rejects a difference that == lets pass.
  EXPECT_FALSE(Vector3(9e-6f, 0, 0).Equals(Vector3::zero()));
  EXPECT_TRUE(Vector2(0, 9e-6f) == Vector2::zero());
  EXPECT_FALSE(Vector2(0, 1.1e-5f) == Vector2::zero());
  EXPECT_TRUE(Vector4(0, 0, 0, 9e-6f) == Vector4::zero());
  EXPECT_FALSE(Vector4(0, 0, 0, 1.1e-5f) == Vector4::zero());
}

TEST(VectorTest, IndexerChecksBounds) {
  Vector3 v(1, 2, 3);
  v[1] = 5;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_EQ(v[2], 3.0f);
  // Caught by hand because EXPECT_THROW checks the type but not the message.
  try {
    v[3] = 0;
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
  }
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_THROW(Vector2()[2], std::out_of_range);
  EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

TEST(VectorTest, NormalizingTinyVectorsGivesZero) {
  // A length of 1e-5 still counts as zero, while 2e-5 is normalized to full length.
  EXPECT_TRUE(Vector3(1e-5f, 0, 0).normalized().Equals(Vector3::zero()));
  EXPECT_TRUE(Vector3(2e-5f, 0, 0).normalized().Equals(Vector3::right()));
  EXPECT_TRUE(Vector2(0, 1e-6f).normalized().Equals(Vector2::zero()));
  EXPECT_TRUE(Vector4(0, 0, 0, 1e-6f).normalized().Equals(Vector4::zero()));
  Vector3 v(3, 0, 4);
  v.Normalize();
  VectorExpectNear(v, {0.6f, 0, 0.8f});
  EXPECT_FLOAT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(VectorTest, ConversionsDropOrZeroComponents) {
  // Copy initialization makes these lines compile only while the conversions stay implicit.
  Vector3 from2 = Vector2(1, 2);
  EXPECT_TRUE(from2.Equals({1, 2, 0}));
  Vector2 from3 = Vector3(1, 2, 3);
  EXPECT_TRUE(from3.Equals({1, 2}));
  Vector4 from3to4 = Vector3(1, 2, 3);
  // The added w is 0, not 1.
  EXPECT_TRUE(from3to4.Equals({1, 2, 3, 0}));
  Vector3 from4 = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(from4.Equals({1, 2, 3}));
}

TEST(VectorTest, ConstantsUseTheEngineAxes) {
  EXPECT_TRUE(Vector3::left().Equals({-1, 0, 0}));
  EXPECT_TRUE(Vector3::back().Equals({0, 0, -1}));
  EXPECT_TRUE(Vector3::down().Equals({0, -1, 0}));
  // Left-handed: right × up is forward.
  EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).Equals(Vector3::forward()));
  EXPECT_TRUE(Vector2::left().Equals({-1, 0}));
}

TEST(VectorTest, InterpolationAndMoves) {
  // Lerp holds t within 0 to 1, so 1.5 stops at the end point; LerpUnclamped runs on to 15.
  EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f).Equals({10, 0, 0}));
  EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f).Equals({15, 0, 0}));
  EXPECT_TRUE(Vector2::Lerp({0, 0}, {0, 4}, -1.0f).Equals({0, 0}));
  // The distance is 5, so a step of 1 covers a fifth of the way: (0, 0.6, 0.8).
  VectorExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 1.0f), {0, 0.6f, 0.8f});
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 5.0f).Equals({0, 3, 4}));
  // Start and target coincide, so the result must not come from dividing by the zero distance.
  EXPECT_TRUE(Vector2::MoveTowards({1, 1}, {1, 1}, 0.0f).Equals({1, 1}));
  // A negative step moves away.
  VectorExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, -1.0f), {-1, 0, 0});
}

TEST(VectorTest, AnglesProjectionsAndReflection) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
  // A zero vector has no direction; the angle is given as 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  // The sign depends on the order of the arguments: forward to right about up is positive, and
  // swapping them negates it.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()),
                  -90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 1}, {-1, 1}), 90.0f);

  // The length of the second vector cancels out: 8 / 4 * (0, 2, 0) = (0, 4, 0).
  VectorExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
  EXPECT_TRUE(Vector3::Project({3, 4, 5}, Vector3::zero()).Equals(Vector3::zero()));
  EXPECT_TRUE(Vector4::Project({3, 4, 5, 6}, Vector4::zero()).Equals(Vector4::zero()));
  VectorExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), {3, 0, 5});
  EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::up()).Equals({1, 1, 0}));
  EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up()).Equals({1, 1}));

  // The length 5 is cut to 2.5, which halves each component; a limit of 6 changes nothing.
  VectorExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2});
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 3, 4}, 6.0f).Equals({0, 3, 4}));
  EXPECT_TRUE(Vector3::Min({1, 5, -2}, {3, 0, -1}).Equals({1, 0, -2}));
  EXPECT_TRUE(Vector3::Max({1, 5, -2}, {3, 0, -1}).Equals({3, 5, -1}));
  EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 3, 4}).Equals({2, 6, 12}));
  EXPECT_TRUE((Vector2(2, 6) / Vector2(2, 3)).Equals({1, 2}));
  EXPECT_TRUE(Vector2::Perpendicular({1, 0}).Equals({0, 1}));
}

TEST(VectorTest, SmoothDampReachesTargetWithoutOvershoot) {
  // SmoothDamp updates the velocity by reference, so the same variable has to be passed at every
  // step.
  Vector3 velocity;
  Vector3 pos;
  const Vector3 target(10, -5, 2);
  // 300 steps of 1/60 make 5 seconds, 25 times the smoothing time of 0.2.
  for (int i = 0; i < 300; ++i) {
    pos = Vector3::SmoothDamp(pos, target, velocity, 0.2f, 1000.0f, 1.0f / 60.0f);
    ASSERT_LE(pos.x, target.x);
  }
  VectorExpectNear(pos, target, 1e-3f);
}

TEST(VectorTest, TextHasOneDecimal) {
  // 2.25 is exact in binary, so this is a true tie, and it rounds away from zero to 2.3.
  EXPECT_EQ(Vector3(1, 2.25f, -0.5f).ToString(), "(1.0, 2.3, -0.5)");
  // A negative value that rounds to zero loses its minus sign.
  EXPECT_EQ(Vector2(0.04f, -0.04f).ToString(), "(0.0, 0.0)");
  EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
  std::ostringstream os;
  os << Vector3(1, 2, 3) << Vector2(4, 5);
  EXPECT_EQ(os.str(), "(1.0, 2.0, 3.0)(4.0, 5.0)");
}

}  // namespace
