/*
 * Checks the points that CornerCurve lays around a corner a, b, c. Sample runs a quadratic Bezier
 * from the midpoint of a-b to the midpoint of b-c with b as control, while SampleBetween takes the
 * start and end as given. The points lie at t = 1/n up to 1, so the start itself is not in the
 * list.
 */
#include "core/util/corner_curve.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

using P = Point3;

// First case: the midpoints are (1,0,0) and (2,1,0). At t = 0.5 the weights 0.25, 0.5, 0.25 give x
// = 0.25 + 1 + 0.5 = 1.75 and y = 0.25; at t = 1 the second midpoint is reached.
TEST(CornerCurveTest, PointsOfACorner) {
  struct Case {
    P a, b, c;
    int n;
    std::vector<P> expected;
  } cases[] = {
      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, 2, {{1.75f, 0.25f, 0}, {2, 1, 0}}},
      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, 1, {{2, 1, 0}}},  // one point: the second midpoint
      {{0, 0, 0}, {2, 2, 2}, {4, 4, 4}, 4, {{1.5f, 1.5f, 1.5f}, {2, 2, 2}, {2.5f, 2.5f, 2.5f}, {3, 3, 3}}},
  };
  for (const auto& c : cases) {
    CornerCurve curve(c.n);
    CornerCurve::PointList points;
    curve.Sample(c.a, c.b, c.c, points);
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i]->x, c.expected[i].x, 1e-5f) << c.n << " " << i;
      EXPECT_NEAR(points[i]->y, c.expected[i].y, 1e-5f) << c.n << " " << i;
      EXPECT_NEAR(points[i]->z, c.expected[i].z, 1e-5f) << c.n << " " << i;
    }
  }
}

TEST(CornerCurveTest, TenStepsWeighTheThreePointsAsTheBezierDoes) {
  CornerCurve curve(10);
  // For n = 10 these are 2/n, -1/n^2 and 2/n^2. Adding 0.02 to -0.01 before each use gives 0.01,
  // 0.03, 0.05, whose running sums 0.01, 0.04, 0.09 are the squares of t.
  EXPECT_FLOAT_EQ(curve.step2, 0.2f);
  EXPECT_FLOAT_EQ(curve.firstDelta, -0.01f);
  EXPECT_FLOAT_EQ(curve.deltaStep, 0.02f);
  // Unit points on three axes read the weights of start, control and end directly.
  CornerCurve::PointList points;
  curve.SampleBetween(P{1, 0, 0}, P{0, 1, 0}, P{0, 0, 1}, 10, points);
  ASSERT_EQ(points.size(), 10u);
  // Index 4 is the fifth of ten steps, so t = 0.5.
  EXPECT_NEAR(points[4]->x, 0.25f, 1e-5f);
  EXPECT_NEAR(points[4]->y, 0.5f, 1e-5f);
  EXPECT_NEAR(points[4]->z, 0.25f, 1e-5f);
  EXPECT_NEAR(points[9]->x, 0.0f, 1e-5f);
  EXPECT_NEAR(points[9]->y, 0.0f, 1e-5f);
  EXPECT_NEAR(points[9]->z, 1.0f, 1e-5f);
}

TEST(CornerCurveTest, AListOfTheRightLengthKeepsItsPointsOthersAreResized) {
  CornerCurve curve(3);
  CornerCurve::PointList points = {std::make_shared<P>(), std::make_shared<P>(), std::make_shared<P>()};
  const auto held = points[1];
  curve.Sample({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, points);
  // Compares pointers, not coordinates: the object already in the list must be kept.
  EXPECT_EQ(points[1], held);
  // Starts as five empty pointers; the call must cut the list to three and give each slot its own
  // point.
  CornerCurve::PointList longer(5);
  curve.Sample({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, longer);
  ASSERT_EQ(longer.size(), 3u);
  EXPECT_NE(longer[0], longer[1]);  // distinct points
}

}  // namespace
}  // namespace riposte
