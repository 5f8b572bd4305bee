#pragma once
// Lines, segment intersection and the capsule contact test of the fight's hit detection. Only x
// and y take part; z rides along into the reported contact points. Float arithmetic in the
// written order, one tolerance for every equal, zero and parallel decision. Comparisons with NaN
// are false on purpose: a zero-length segment has a NaN line, so it is tested as a point.
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "base/points.h"

namespace riposte {

// Unit normal (a, b) and offset c of a line: a·x + b·y + c = 0 on it. Positive signed distances
// lie left of the direction the line was built along.
struct LineEquation {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;

  LineEquation() = default;
  LineEquation(float a_, float b_, float c_) : a(a_), b(b_), c(c_) {}
  float SignedDistance(const Point2& p) const { return c + (a * p.x + b * p.y); }
};

class Geometry2D {
 public:
  static void SetLineThrough(const Point2& p, const Point2& q, LineEquation& line);
  static LineEquation LineThrough(const Point2& p, const Point2& q);
  // Segment p0p1 against q0q1, end points included; writes out.x and out.y only on success.
  static bool SegmentIntersection(const Point2& p0, const Point2& p1, const Point2& q0,
                                  const Point2& q1, Point2& out);
  // Whether end e, at signed distance d from `line` (the line of s0s1), lies within r of the
  // segment; writes the perpendicular foot of e once |d| <= r, even when the answer is false.
  static bool EndNearSegment(const LineEquation& line, const Point3& e, Point3& foot,
                             const Point3& s0, const Point3& s1, float d, float r);
  // Capsule A (a0a1, radius rA, usually the attacking link) against capsule B (b0b1, radius rB,
  // the body link). Null lines are built on the stack for this call only. Allocates nothing.
  // On true, contact and contact2 hold the contact; on false they may hold scratch values.
  static bool ThickSegmentsContact(const Point3& a0, const Point3& a1, const Point3& b0,
                                   const Point3& b1, Point3& contact, Point3& contact2,
                                   const LineEquation* lineA, const LineEquation* lineB,
                                   float rA, float rB);
  // The direction's angle to the x axis in degrees: Point2::SignedAngleDegrees(d, (1, 0)).
  static float AngleToXAxis(const Point2& d);
};

// The attribute names of a point element.
struct GeometryNames {
  static constexpr std::string_view kX = "x";
  static constexpr std::string_view kY = "y";
};

class Geometry {
 public:
  // Crossing of two open segments (touching ends do not count); nullopt when none.
  static std::optional<Point3> SegmentCrossing(const Point2& a0, const Point2& a1,
                                               const Point2& b0, const Point2& b1);
  // x and y from the element's attributes, z 0; nullopt for a null node. A coordinate that is
  // missing or not a number throws engine::FormatException naming it.
  static std::optional<Point3> ParsePoint(const pugi::xml_node& node);
};

}  // namespace riposte
