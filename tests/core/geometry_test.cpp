/*
 * Pins the results of the 2D line and segment routines, the point types, Segment and the XML point
 * reader, including what they give for zero lengths, NaN and null. Inputs and expected values are
 * literals, in tables where one routine has many paths. Where it matters which outputs a routine
 * writes, the output point starts from a value such as -7 or 9, so a coordinate left alone shows
 * up unchanged.
 */
#include "base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/number_format.h"

namespace riposte {
namespace {

struct CapsuleCase {
  const char* name;
  Point3 a0, a1, b0, b1;
  float rA, rB;
  bool touches;
  Point3 contact = {}, contact2 = {};
};

// What the caller's contact points held before; a coordinate the test does not write keeps it.
constexpr float kU = -7;

// Attacking link A against body link B; each row is one path through the test.
const CapsuleCase kCapsules[] = {
    {"a1 near B", {0, 0, 0}, {2, 0, 0}, {1, 0.9f, 0}, {3, 0.9f, 0}, 0.5f, 0.5f, true,
     {2, 0, 0}, {2, 0.9f, kU}},
    {"B beyond both radii", {0, 0, 0}, {2, 0, 0}, {1, 1.1f, 0}, {3, 1.1f, 0}, 0.5f, 0.5f, false},
    {"crossing carries z", {0, -1, 0}, {0, 1, 0}, {-1, 0, 2}, {1, 0, 4}, 0.1f, 0.1f, true,
     {0, 0, 3}, {0, 0, 3}},
    {"a0 near b1 outside B's box", {3, -1, 0}, {3, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.75f, 0.75f,
     true, {3, -1, 0}, {3, 0, kU}},
    {"B rejected from A's line", {3, -1, 0}, {3, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.5f, 0.4f, false},
    {"zero radii, ends meet", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 5, 0}, 0, 0, true, {1, 0, kU},
     {1, 0, kU}},
    {"zero radii, collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0, 0, true,
     {1, 0, kU}, {1, 0, kU}},
    {"zero-length B acts as a point", {0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {1, 0.5f, 0}, 0.3f,
     0.3f, true, {1, 0.5f, 0}, {1, 0.5f, 0}},
    {"zero-length A acts as a point", {1, 0.5f, 0}, {1, 0.5f, 0}, {0, 0, 0}, {2, 0, 0}, 0.3f,
     0.3f, true, {1, 0.5f, 0}, {1, 0, kU}},
    {"two points never touch", {0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}, 0.3f, 0.3f,
     false},
};

// Float equality here allows four units in the last place, so computed values need not match bit
// for bit. The checks are not fatal, so one bad coordinate does not hide the others.
void ExpectPoint(const Point3& p, const Point3& want, const char* what) {
  EXPECT_FLOAT_EQ(p.x, want.x) << what;
  EXPECT_FLOAT_EQ(p.y, want.y) << what;
  EXPECT_FLOAT_EQ(p.z, want.z) << what;
}

TEST(ThickSegmentsContact, CapsuleTable) {
  for (const CapsuleCase& c : kCapsules) {
    SCOPED_TRACE(c.name);
    // Built on the spot and passed in must agree.
    const LineEquation lineA = Geometry2D::LineThrough(c.a0, c.a1);
    const LineEquation lineB = Geometry2D::LineThrough(c.b0, c.b1);
    // The first pass hands in null lines, the second both equations. Zero-length rows take both
    // passes too, so an equation built from two equal points must not change the answer.
    for (bool cached : {false, true}) {
      // Refilled for each pass; otherwise the second pass could succeed on coordinates left over
      // from the first.
      Point3 contact(kU, kU, kU);
      Point3 contact2(kU, kU, kU);
      const bool got = Geometry2D::ThickSegmentsContact(
          c.a0, c.a1, c.b0, c.b1, contact, contact2, cached ? &lineA : nullptr,
          cached ? &lineB : nullptr, c.rA, c.rB);
      // A fatal check: the first wrong verdict ends the whole table, and the trace names the row.
      ASSERT_EQ(got, c.touches) << "cached lines " << cached;
      if (!got) continue;
      ExpectPoint(contact, c.contact, "contact");
      ExpectPoint(contact2, c.contact2, "contact2");
    }
  }
}

// Segments here include their end points. In the overlapping collinear row the shared stretch is x
// from 1 to 2, yet the reported point is p0 at x = 0, so a hit does not promise a point lying on
// both segments.
TEST(SegmentIntersection, Cases) {
  struct Case {
    Point2 p0, p1, q0, q1;
    bool hit;
    Point2 at = {};
  } cases[] = {
      {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},   // collinear, x ranges apart
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},   // parallel
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true, {0, 0}},  // collinear overlap reports p0
      {{0, 0}, {0, 1}, {0, 2}, {0, 3}, false},   // collinear, y ranges apart
      {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true, {1, 0}},  // touching ends count
      {{0, 0}, {0, 0}, {0, 0}, {1, 1}, false},   // no length
  };
  for (const Case& c : cases) {
    Point2 out(9, 9);
    ASSERT_EQ(Geometry2D::SegmentIntersection(c.p0, c.p1, c.q0, c.q1, out), c.hit)
        << c.p0.ToString() << c.p1.ToString() << c.q0.ToString() << c.q1.ToString();
    if (c.hit) {
      EXPECT_FLOAT_EQ(out.x, c.at.x);
      EXPECT_FLOAT_EQ(out.y, c.at.y);
    } else {
      // A miss must leave the caller's x as it was.
      EXPECT_EQ(out.x, 9);
    }
  }
}

TEST(LineEquation, UnitNormalAndSide) {
  // The direction (2, 0) gives the normal (0, 1): were it not scaled to unit length, b would be 2
  // and the distances below would double.
  const LineEquation line = Geometry2D::LineThrough(Point2(0, 0), Point2(2, 0));
  EXPECT_FLOAT_EQ(line.a, 0);
  EXPECT_FLOAT_EQ(line.b, 1);
  EXPECT_GT(line.SignedDistance(Point2(1, 3)), 0);  // left of the direction
  EXPECT_FLOAT_EQ(line.SignedDistance(Point2(5, -2)), -2);
  // Two equal points define no direction, so the distance is NaN, and every ordered comparison
  // with it is false.
  const LineEquation none = Geometry2D::LineThrough(Point2(1, 1), Point2(1, 1));
  EXPECT_TRUE(std::isnan(none.SignedDistance(Point2(0, 0))));
}

TEST(EndNearSegment, WritesFootEvenWhenFalse) {
  const Point3 s0(0, 0, 0), s1(2, 0, 0);
  const LineEquation line = Geometry2D::LineThrough(s0, s1);
  Point3 foot(9, 9, 9);
  // This point is 0.5 from the line, but its foot (5, 0) lies past the segment's end at x = 2,
  // hence the false result.
  const Point3 far(5, 0.5f, 0);
  EXPECT_FALSE(Geometry2D::EndNearSegment(line, far, foot, s0, s1, 0.5f, 0.6f));
  EXPECT_FLOAT_EQ(foot.x, 5);
  EXPECT_FLOAT_EQ(foot.y, 0);
  EXPECT_FLOAT_EQ(foot.z, 9);
  Point3 untouched(9, 9, 9);
  // Only the last argument differs from the call above: at 0.6 the foot is written before the
  // refusal, at 0.4, less than the distance of 0.5, it is not.
  EXPECT_FALSE(Geometry2D::EndNearSegment(line, far, untouched, s0, s1, 0.5f, 0.4f));
  EXPECT_FLOAT_EQ(untouched.x, 9);
}

TEST(SegmentCrossing, OpenSegmentsOnly) {
  const auto hit = Geometry::SegmentCrossing(Point2(0, 0), Point2(2, 2), Point2(0, 2), Point2(2, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->x, 1);
  EXPECT_FLOAT_EQ(hit->y, 1);
  // These segments share the end (1, 0). SegmentIntersection reports the same pair as a hit, so
  // the two routines are not interchangeable.
  EXPECT_FALSE(Geometry::SegmentCrossing(Point2(0, 0), Point2(1, 0), Point2(1, 0), Point2(1, 1)));
  EXPECT_FALSE(Geometry::SegmentCrossing(Point2(0, 0), Point2(1, 0), Point2(0, 1), Point2(1, 1)));
}

TEST(ParsePoint, ReadsAndNamesTheBadCoordinate) {
  pugi::xml_document doc;
  // Element q has an unreadable x and m lacks its y. Element p lacks z, which is allowed and reads
  // as 0.
  doc.load_string(R"(<r><p x="1.5" y="-2" /><q x="oops" y="1" /><m x="1" /></r>)");
  const auto p = Geometry::ParsePoint(doc.child("r").child("p"));
  ASSERT_TRUE(p.has_value());
  EXPECT_FLOAT_EQ(p->x, 1.5f);
  EXPECT_FLOAT_EQ(p->y, -2);
  EXPECT_EQ(p->z, 0);
  // An absent node is an empty result, whereas a node with a bad coordinate throws.
  EXPECT_FALSE(Geometry::ParsePoint(pugi::xml_node()).has_value());
  for (const auto& [name, coordinate] : {std::pair{"q", "x"}, std::pair{"m", "y"}}) {
    try {
      Geometry::ParsePoint(doc.child("r").child(name));
      // Reached only when nothing was thrown.
      ADD_FAILURE() << name;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("coordinate ") + coordinate),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Points, EqualityTolerances) {
  EXPECT_TRUE(Point2(0, 0) == Point2(0, 1e-11f));
  // The same gap of 1e-10 separates two Point2 values but not two Point3 values, so the types
  // differ in tolerance.
  EXPECT_FALSE(Point2(0, 0) == Point2(1e-10f, 0));
  EXPECT_TRUE(Point3(0, 0, 0) == Point3(1e-10f, 0, 0));
  EXPECT_TRUE(Point3::Equals(nullptr, nullptr));
  const Point3 p(1, 2, 3);
  EXPECT_FALSE(Point3::Equals(&p, nullptr));
  EXPECT_FALSE(Point2::Equals(nullptr, &p));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Point3 n(nan, 0, 0);
  EXPECT_TRUE(Point3::Equals(&n, &n));  // the same object, even NaN
  // Distinct objects are compared by coordinate, and NaN equals nothing.
  EXPECT_FALSE(n == Point3(nan, 0, 0));
}

TEST(Points, NormalizeAndNormals) {
  Point3 zero;
  zero.Normalize();
  // A zero vector has no direction; it becomes the x axis instead of NaN.
  EXPECT_TRUE(zero.ApproxEquals(1, 0, 0));
  Point3 p(3, 4, 0);
  p.Normalize();
  EXPECT_FLOAT_EQ(p.x, 0.6f);
  EXPECT_FLOAT_EQ(p.y, 0.8f);
  Point3 planar(3, 4, 12);
  // Divides by the planar length 5, not the full length 13, and keeps z.
  planar.Normalize2D();
  EXPECT_FLOAT_EQ(planar.x, 0.6f);
  EXPECT_FLOAT_EQ(planar.z, 12);
  const Point3 n = Point3::NormalDirection(Point3(0, 0, 0), Point3(2, 0, 0));
  EXPECT_TRUE(n.ApproxEquals(0, 1, 0)) << n.ToString();
}

TEST(Points, RoundingAndAngles) {
  EXPECT_NEAR(Point2::RoundTo(2.345f, 100), 2.35f, 1e-6f);
  // Halves go up, towards positive infinity; std::round would give -2 here.
  EXPECT_EQ(Point2::RoundTo(-1.5f, 1), -1);
  EXPECT_EQ(Point2::RoundTo(-0.5f, 1), 0);
  EXPECT_FLOAT_EQ(Point2::SignedAngleDegrees(Point2(1, 0), Point2(0, 1)), 90);
  EXPECT_FLOAT_EQ(Point2::SignedAngleDegrees(Point2(0, 1), Point2(1, 0)), -90);
  EXPECT_TRUE(std::isnan(Point2::SignedAngle(Point2(0, 0), Point2(1, 0))));
  // The downward vector gives +90, unlike a counterclockwise angle measured from the x axis, which
  // would be -90.
  EXPECT_FLOAT_EQ(Geometry2D::AngleToXAxis(Point2(0, -1)), 90);
  Point3 t(-1.7f, 2.7f, -0.2f);
  // Drops the fraction towards zero; rounding down would give -2 and -1 for the negative
  // coordinates.
  t.Truncate();
  EXPECT_TRUE(t.ApproxEquals(-1, 2, 0));
}

// A Segment holds pointers to the caller's points, so they must outlive it and any change to them
// changes the segment.
TEST(Segment, SharesItsPoints) {
  Point3 a(0, 0, 0), b(2, 0, 0);
  Segment s;
  s.SetStart(&a).SetEnd(&b);
  a.Set(1, 1, 1);
  // From (1, 1) to (2, 0); the z difference of 1 is left out, or this would be the root of 3.
  EXPECT_FLOAT_EQ(s.Length2D(), std::sqrt(2.0f));
  Point3 c(5, 5, 5), d(6, 6, 6);
  Segment other(&c, &d);
  // Copies coordinates through the pointers already held and does not take over the other
  // segment's pointers.
  s.CopyFrom(other);
  EXPECT_TRUE(a.ApproxEquals(5, 5, 5));  // the shared point itself moved
  EXPECT_EQ(s.GetStart(), &a);
  Point3 e(1, 1, 0);
  // Both ends are one point, so there is no length to divide by: the closest point is that point
  // and the ratio is 0.
  Segment empty(&e, &e);
  const Point2 closest = empty.ClosestPointOnLine(Point2(4, 4));
  EXPECT_FLOAT_EQ(closest.x, 1);
  EXPECT_EQ(empty.EndDistanceRatio(Point2(4, 4)), 0);
  const Point3 mid = Segment(&c, &d).Midpoint();
  EXPECT_TRUE(mid.ApproxEquals(5.5f, 5.5f, 5.5f));
}

}  // namespace
}  // namespace riposte
