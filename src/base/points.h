#pragma once
// Mutable points of 32-bit floats and segments that share their points with their owners.
// Every position of the fight model is a Point3; a body link is a Segment whose start and end
// are the very points of its two nodes, so the link sees every move of them. All arithmetic is
// float in the order written here: the fight must come out the same on every machine.
//
// Operations either change the receiver and return it (for chaining) or return a new point;
// the comment of each says which.
#include <string>

#include "platform/engine/vector3.h"

namespace riposte {

// The one tolerance of every equal, zero and parallel decision of the geometry.
inline constexpr float kGeometryTolerance = 1e-10f;

class Point2 {
 public:
  float x = 0.0f;
  float y = 0.0f;

  Point2() = default;
  Point2(float x_, float y_) : x(x_), y(y_) {}
  Point2(const Point2&) = default;
  Point2& operator=(const Point2&) = default;
  static Point2 Zero() { return {}; }

  float X() const { return x; }
  float Y() const { return y; }
  Point2& SetX(float v) {
    x = v;
    return *this;
  }
  Point2& SetY(float v) {
    y = v;
    return *this;
  }

  // New points.
  friend Point2 operator+(const Point2& a, const Point2& b) { return {a.x + b.x, a.y + b.y}; }
  friend Point2 operator-(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }

  // In place; return the receiver.
  Point2& AddInPlace(const Point2& p);
  Point2& SubtractInPlace(const Point2& p);
  Point2& AddInPlaceXY(float dx, float dy);
  Point2& ScaleInPlace(float k);
  Point2& CopyFrom(const Point2& p);
  Point2& Round(int k);
  Point2& RoundToInteger() { return Round(1); }

  float Dot(const Point2& p) const { return x * p.x + y * p.y; }
  static float Distance(const Point2& a, const Point2& b);
  float Distance(const Point2& p) const { return Distance(*this, p); }
  static float SqrDistance(const Point2& a, const Point2& b);

  // Strict: |x - px| + |y - py| < tolerance.
  bool ApproxEquals(float px, float py) const;
  // Same object true, one side null false, else ApproxEquals.
  static bool Equals(const Point2* a, const Point2* b);

  static float RoundTo(float v, float k);
  // Radians in (-pi, pi], positive when b lies counter-clockwise of a; NaN for a zero vector.
  static float SignedAngle(const Point2& a, const Point2& b);
  static float SignedAngleDegrees(const Point2& a, const Point2& b);

  engine::Vector3 ToVector3() const { return {x, y, 0.0f}; }
  std::string ToString() const;  // "(x, y)"
  std::string ToText() const;    // "x:y"
};

// Null-free operands: compare by tolerance (a point is always equal to itself).
inline bool operator==(const Point2& a, const Point2& b) { return Point2::Equals(&a, &b); }
inline bool operator!=(const Point2& a, const Point2& b) { return !Point2::Equals(&a, &b); }

class Point3 : public Point2 {
 public:
  float z = 0.0f;

  Point3() = default;
  Point3(float x_, float y_, float z_) : Point2(x_, y_), z(z_) {}
  Point3(const Point3&) = default;
  Point3& operator=(const Point3&) = default;
  static Point3 Create(float x_, float y_, float z_) { return {x_, y_, z_}; }
  static Point3 UnitX() { return {1.0f, 0.0f, 0.0f}; }
  static Point3 UnitY() { return {0.0f, 1.0f, 0.0f}; }
  static Point3 UnitZ() { return {0.0f, 0.0f, 1.0f}; }
  static Point3 Zero() { return {}; }
  static Point3 One() { return {1.0f, 1.0f, 1.0f}; }

  float Z() const { return z; }
  Point3& SetZ(float v) {
    z = v;
    return *this;
  }

  // New points.
  friend Point3 operator+(const Point3& a, const Point3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend Point3 operator-(const Point3& a, const Point3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend Point3 operator*(const Point3& p, float k) { return {p.x * k, p.y * k, p.z * k}; }
  Point3 AddScalar(float s) const { return {x + s, y + s, z + s}; }
  Point3 SubtractScalar(float s) const { return {x - s, y - s, z - s}; }
  Point3 Cross(const Point3& p) const;
  Point3 Clone() const { return *this; }
  static Point3 Interpolate(const Point3& a, const Point3& b, float t);
  static Point3 Midpoint(const Point3& a, const Point3& b);
  static Point3 ProjectOnLine(const Point3& p, const Point3& origin, const Point3& dir);
  // The unit vector (a.y - b.y, b.x - a.x, 0).
  static Point3 NormalDirection(const Point3& a, const Point3& b);

  float Dot(const Point3& p) const { return x * p.x + y * p.y + z * p.z; }
  float Length() const;
  float Length2D() const;
  static float SqrDistance(const Point3& a, const Point3& b);
  static float Distance(const Point3& a, const Point3& b);
  float DistanceTo(const Point3& p) const { return Distance(p, *this); }

  // Inclusive: (|x - px| + |y - py|) + |z - pz| <= tolerance.
  bool ApproxEquals(float px, float py, float pz) const;
  static bool Equals(const Point3* a, const Point3* b);

  // In place; return the receiver.
  Point3& AddInPlace(const Point3& p);
  Point3& SubtractInPlace(const Point3& p);
  Point3& AddInPlace2D(const Point2& p);
  Point3& SubtractInPlace2D(const Point2& p);
  Point3& AddInPlaceXYZ(float dx, float dy, float dz);
  Point3& SubtractInPlaceXYZ(float dx, float dy, float dz);
  Point3& AddScalarInPlace(float s);
  Point3& SubtractScalarInPlace(float s);
  Point3& AddScaledInPlace(const Point3& p, float k);
  Point3& AddScaledInPlace2D(const Point2& p, float k);
  Point3& ScaleInPlace(float k);
  Point3& ScaleInPlaceXYZ(float kx, float ky, float kz);
  Point3& Clear();
  Point3& Set(float x_, float y_, float z_);
  Point3& SetXYZ(float x_, float y_, float z_) { return Set(x_, y_, z_); }
  Point3& CopyFrom(const Point3& p);
  // out := receiver + (b - receiver)·t; returns the receiver.
  Point3& Lerp(const Point3& b, Point3& out, float t);
  Point3& MidpointInto(const Point3& b, Point3& out);
  Point3& SetMidpoint(const Point3& a, const Point3& b);
  // By the 3-D length; a length below the tolerance gives (1, 0, 0).
  Point3& Normalize();
  // x and y by the planar length, z untouched; below the tolerance gives (1, 0).
  Point3& Normalize2D();
  Point3& Round(int k);
  Point3& Truncate();

  // Sets z of a, b and the receiver to 0, then Distance(a, b) / Distance(a, receiver).
  float FlatDistanceRatio(Point3& a, Point3& b);

  static float RoundTo(float v, float k) { return Point2::RoundTo(v, k); }
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  std::string ToString() const;  // "Point3(x, y, z)"
};

inline bool operator==(const Point3& a, const Point3& b) { return Point3::Equals(&a, &b); }
inline bool operator!=(const Point3& a, const Point3& b) { return !Point3::Equals(&a, &b); }

// Two point references, not owned: the body that owns the nodes outlives its links.
class Segment {
 public:
  Segment() = default;
  Segment(Point3* start, Point3* end) : start_(start), end_(end) {}
  virtual ~Segment() = default;

  Point3* GetStart() const { return start_; }
  Point3* GetEnd() const { return end_; }
  Segment& SetStart(Point3* p) {
    start_ = p;
    return *this;
  }
  Segment& SetEnd(Point3* p) {
    end_ = p;
    return *this;
  }
  // Copy coordinates into the points the segment holds (the references stay).
  void SetStartCoordinates(const Point3& p) { start_->CopyFrom(p); }
  void SetEndCoordinates(const Point3& p) { end_->CopyFrom(p); }
  void CopyFrom(const Segment& other);

  float Length() const { return Point3::Distance(*start_, *end_); }
  float Length2D() const { return Point2::Distance(*start_, *end_); }
  Point2 GetDirection() const;
  Point3 Direction3D() const { return *end_ - *start_; }
  Point3 Normal() const { return Point3::NormalDirection(*start_, *end_); }
  Point2 PointAt(float t) const;
  Point2 Midpoint2D() const { return PointAt(0.5f); }
  Point3 PointAt3D(float t) const { return Point3::Interpolate(*start_, *end_, t); }
  Point3 Midpoint() const { return PointAt3D(0.5f); }
  void PointAtInto(Point3& out, float t) const;
  // Not clamped to the segment; the start for a segment of exactly zero length.
  Point2 ClosestPointOnLine(const Point2& p) const;
  // Distance(end, p) / Length2D; 0 for a segment of exactly zero length.
  float EndDistanceRatio(const Point2& p) const;
  // Intersection in the x/y plane (Geometry2D::SegmentIntersection).
  static bool Intersect(const Segment& segment, const Segment& other, Point2& out);

 private:
  Point3* start_ = nullptr;
  Point3* end_ = nullptr;
};

}  // namespace riposte
