#include "base/geometry.h"

#include <cmath>
#include <string>

#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

constexpr float kTol = kGeometryTolerance;

bool Between(float v, float e0, float e1) {
  return (e0 <= v && v <= e1) || (e1 <= v && v <= e0);
}

float Min(float a, float b) {
  return b < a ? b : a;
}
float Max(float a, float b) {
  return a < b ? b : a;
}

float SqrDist2D(const Point2& e, const Point2& s) {
  const float dx = e.x - s.x;
  const float dy = e.y - s.y;
  return dx * dx + dy * dy;
}

// The given line, else the one through p and q, built into `built`.
const LineEquation& GivenOrThrough(const LineEquation* given, const Point2& p, const Point2& q,
                                   LineEquation& built) {
  if (given != nullptr) return *given;
  Geometry2D::SetLineThrough(p, q, built);
  return built;
}

// Both signed distances on one side of the line and each farther than r from it.
bool BothBeyond(float d0, float d1, float r) {
  return d0 * d1 >= 0.0f && r < std::fabs(d0) && r < std::fabs(d1);
}

float ParseCoordinate(const pugi::xml_node& node, std::string_view name) {
  const pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
  const std::string message = "Point coordinate " + std::string(name) + " is not a number";
  if (!attr) throw engine::FormatException(message + " (missing)");
  try {
    return ParseUtils::ParseFloat(std::string_view(attr.value()));
  } catch (const engine::FormatException&) {
    throw engine::FormatException(message + ": " + attr.value());
  }
}

}  // namespace

void Geometry2D::SetLineThrough(const Point2& p, const Point2& q, LineEquation& line) {
  const float n = Point2::Distance(p, q);
  line.a = (p.y - q.y) / n;
  line.b = (q.x - p.x) / n;
  line.c = -((p.y * line.b) + (line.a * p.x));
}

LineEquation Geometry2D::LineThrough(const Point2& p, const Point2& q) {
  LineEquation line;
  SetLineThrough(p, q, line);
  return line;
}

bool Geometry2D::SegmentIntersection(const Point2& p0, const Point2& p1, const Point2& q0,
                                     const Point2& q1, Point2& out) {
  if (std::fabs(p0.x - p1.x) < kTol && std::fabs(p0.y - p1.y) < kTol) return false;
  if (std::fabs(q0.x - q1.x) < kTol && std::fabs(q0.y - q1.y) < kTol) return false;
  const float dpx = p1.x - p0.x;
  const float dpy = p1.y - p0.y;
  const float dqx = q1.x - q0.x;
  const float dqy = q1.y - q0.y;
  float d = dpx * dqy - dpy * dqx;
  const float nt = dqx * (p0.y - q0.y) - dqy * (p0.x - q0.x);
  const float nu = dpx * (p0.y - q0.y) - dpy * (p0.x - q0.x);
  if (std::fabs(d) < kTol) {
    if (std::fabs(nt) >= kTol && std::fabs(nu) >= kTol) return false;
    if (Min(p0.x, p1.x) > Max(q0.x, q1.x) || Min(q0.x, q1.x) > Max(p0.x, p1.x)) return false;
    if (Min(p0.y, p1.y) > Max(q0.y, q1.y) || Min(q0.y, q1.y) > Max(p0.y, p1.y)) return false;
    d = 1.0f;
  }
  const float t = nt / d;
  if (!(0.0f <= t && t <= 1.0f)) return false;
  const float u = nu / d;
  if (!(0.0f <= u && u <= 1.0f)) return false;
  out.x = p0.x + t * (p1.x - p0.x);
  out.y = p0.y + t * (p1.y - p0.y);
  return true;
}

bool Geometry2D::EndNearSegment(const LineEquation& line, const Point3& e, Point3& foot,
                                const Point3& s0, const Point3& s1, float d, float r) {
  if (!(std::fabs(d) <= r)) return false;
  foot.x = e.x - line.a * d;
  foot.y = e.y - line.b * d;
  if (Between(foot.x, s0.x, s1.x) && Between(foot.y, s0.y, s1.y)) return true;
  const float rr = r * r;
  if (SqrDist2D(e, s0) <= rr) return true;
  return SqrDist2D(e, s1) <= rr;
}

bool Geometry2D::ThickSegmentsContact(const Point3& a0, const Point3& a1, const Point3& b0,
                                      const Point3& b1, Point3& contact, Point3& contact2,
                                      const LineEquation* lineA, const LineEquation* lineB,
                                      float rA, float rB) {
  const float r = rA + rB;
  if (std::fabs(r) < kTol) {
    if (!SegmentIntersection(b0, b1, a0, a1, contact)) return false;
    contact2.CopyFrom(contact);
    return true;
  }

  LineEquation builtB;
  lineB = &GivenOrThrough(lineB, b0, b1, builtB);
  const float dA0 = lineB->SignedDistance(a0);
  const float dA1 = lineB->SignedDistance(a1);
  if (BothBeyond(dA0, dA1, r)) return false;

  LineEquation builtA;
  lineA = &GivenOrThrough(lineA, a0, a1, builtA);
  const float dB0 = lineA->SignedDistance(b0);
  const float dB1 = lineA->SignedDistance(b1);
  if (BothBeyond(dB0, dB1, r)) return false;

  if (dA0 * dA1 < 0.0f && dB0 * dB1 < 0.0f) {
    const float s = dB0 / (dB0 - dB1);
    contact.CopyFrom(b1 - b0).ScaleInPlace(s).AddInPlace(b0);
    contact2.CopyFrom(contact);
    return true;
  }

  if (EndNearSegment(*lineB, a0, contact2, b0, b1, dA0, r)) {
    contact.CopyFrom(a0);
    return true;
  }
  if (EndNearSegment(*lineB, a1, contact2, b0, b1, dA1, r)) {
    contact.CopyFrom(a1);
    return true;
  }
  if (EndNearSegment(*lineA, b0, contact2, a0, a1, dB0, r)) {
    contact.CopyFrom(b0);
    contact2.CopyFrom(b0);
    return true;
  }
  if (EndNearSegment(*lineA, b1, contact2, a0, a1, dB1, r)) {
    contact.CopyFrom(b1);
    contact2.CopyFrom(b1);
    return true;
  }
  return false;
}

float Geometry2D::AngleToXAxis(const Point2& d) {
  return Point2::SignedAngleDegrees(d, Point2(1.0f, 0.0f));
}

std::optional<Point3> Geometry::SegmentCrossing(const Point2& a0, const Point2& a1,
                                                const Point2& b0, const Point2& b1) {
  const float h = (a1.y - a0.y) * (b0.x - b1.x) - (b0.y - b1.y) * (a1.x - a0.x);
  if (std::fabs(h) < kTol) return std::nullopt;
  const float j = (b0.y - a0.y) * (b0.x - b1.x) - (b0.y - b1.y) * (b0.x - a0.x);
  const float k = (a1.y - a0.y) * (b0.x - a0.x) - (b0.y - a0.y) * (a1.x - a0.x);
  if (std::fabs(h) + std::fabs(k) + std::fabs(j) < kTol) return std::nullopt;
  const float kh = k / h;
  if (!(0.0f < kh && kh < 1.0f)) return std::nullopt;
  const float jh = j / h;
  if (!(0.0f < jh && jh < 1.0f)) return std::nullopt;
  return Point3(a0.x + jh * (a1.x - a0.x), a0.y + jh * (a1.y - a0.y), 0.0f);
}

std::optional<Point3> Geometry::ParsePoint(const pugi::xml_node& node) {
  if (!node) return std::nullopt;
  Point3 p;
  p.x = ParseCoordinate(node, GeometryNames::kX);
  p.y = ParseCoordinate(node, GeometryNames::kY);
  return p;
}

}  // namespace riposte
