#include "base/points.h"

#include <cmath>

#include "base/geometry.h"
#include "device/build_config.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"

namespace riposte {

Point2& Point2::AddInPlace(const Point2& p) {
  x += p.x;
  y += p.y;
  return *this;
}

Point2& Point2::SubtractInPlace(const Point2& p) {
  x -= p.x;
  y -= p.y;
  return *this;
}

Point2& Point2::AddInPlaceXY(float dx, float dy) {
  x += dx;
  y += dy;
  return *this;
}

Point2& Point2::ScaleInPlace(float k) {
  x *= k;
  y *= k;
  return *this;
}

Point2& Point2::CopyFrom(const Point2& p) {
  x = p.x;
  y = p.y;
  return *this;
}

Point2& Point2::Round(int k) {
  const float kf = static_cast<float>(k);
  x = RoundTo(x, kf);
  y = RoundTo(y, kf);
  return *this;
}

float Point2::Distance(const Point2& a, const Point2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

float Point2::SqrDistance(const Point2& a, const Point2& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return dx * dx + dy * dy;
}

bool Point2::ApproxEquals(float px, float py) const {
  return std::fabs(x - px) + std::fabs(y - py) < kGeometryTolerance;
}

bool Point2::Equals(const Point2* a, const Point2* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->ApproxEquals(b->x, b->y);
}

float Point2::RoundTo(float v, float k) { return std::floor(v * k + 0.5f) / k; }

float Point2::SignedAngle(const Point2& a, const Point2& b) {
  const float c = a.x * b.y - a.y * b.x;
  const float d = b.x * a.x + a.y * b.y;
  const float s = 1.0f / std::sqrt(c * c + d * d);
  return std::atan2(c * s, d * s);
}

float Point2::SignedAngleDegrees(const Point2& a, const Point2& b) {
  return SignedAngle(a, b) * 57.29578f;
}

std::string Point2::ToString() const {
  return "(" + engine::FormatFloat(x) + ", " + engine::FormatFloat(y) + ")";
}

std::string Point2::ToText() const {
  return engine::FormatFloat(x) + ":" + engine::FormatFloat(y);
}

Point3 Point3::Cross(const Point3& p) const {
  return {y * p.z - z * p.y, p.x * z - x * p.z, p.y * x - y * p.x};
}

Point3 Point3::Interpolate(const Point3& a, const Point3& b, float t) {
  return {a.x + (b.x - a.x) * t, (b.y - a.y) * t + a.y, a.z + (b.z - a.z) * t};
}

Point3 Point3::Midpoint(const Point3& a, const Point3& b) { return a + (b - a) * 0.5f; }

Point3 Point3::ProjectOnLine(const Point3& p, const Point3& origin, const Point3& dir) {
  const float dd = dir.Dot(dir);
  const float f = std::fabs(dd) < kGeometryTolerance ? 0.0f : (p - origin).Dot(dir) / dd;
  return origin + dir * f;
}

Point3 Point3::NormalDirection(const Point3& a, const Point3& b) {
  Point3 n = (a - b).Cross(UnitZ());
  n.Normalize();
  return n;
}

float Point3::Length() const { return std::sqrt(x * x + y * y + z * z); }

float Point3::Length2D() const { return std::sqrt(x * x + y * y); }

float Point3::SqrDistance(const Point3& a, const Point3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

float Point3::Distance(const Point3& a, const Point3& b) { return std::sqrt(SqrDistance(a, b)); }

bool Point3::ApproxEquals(float px, float py, float pz) const {
  return (std::fabs(x - px) + std::fabs(y - py)) + std::fabs(z - pz) <= kGeometryTolerance;
}

bool Point3::Equals(const Point3* a, const Point3* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->ApproxEquals(b->x, b->y, b->z);
}

Point3& Point3::AddInPlace(const Point3& p) { return AddInPlaceXYZ(p.x, p.y, p.z); }

Point3& Point3::SubtractInPlace(const Point3& p) { return SubtractInPlaceXYZ(p.x, p.y, p.z); }

Point3& Point3::AddInPlace2D(const Point2& p) {
  x += p.x;
  y += p.y;
  return *this;
}

Point3& Point3::SubtractInPlace2D(const Point2& p) {
  x -= p.x;
  y -= p.y;
  return *this;
}

Point3& Point3::AddInPlaceXYZ(float dx, float dy, float dz) {
  x += dx;
  y += dy;
  z += dz;
  return *this;
}

Point3& Point3::SubtractInPlaceXYZ(float dx, float dy, float dz) {
  x -= dx;
  y -= dy;
  z -= dz;
  return *this;
}

Point3& Point3::AddScalarInPlace(float s) { return AddInPlaceXYZ(s, s, s); }

Point3& Point3::SubtractScalarInPlace(float s) { return SubtractInPlaceXYZ(s, s, s); }

Point3& Point3::AddScaledInPlace(const Point3& p, float k) {
  x += p.x * k;
  y += p.y * k;
  z += p.z * k;
  return *this;
}

Point3& Point3::AddScaledInPlace2D(const Point2& p, float k) {
  x += p.x * k;
  y += p.y * k;
  return *this;
}

Point3& Point3::ScaleInPlace(float k) { return ScaleInPlaceXYZ(k, k, k); }

Point3& Point3::ScaleInPlaceXYZ(float kx, float ky, float kz) {
  x *= kx;
  y *= ky;
  z *= kz;
  return *this;
}

Point3& Point3::Clear() { return Set(0.0f, 0.0f, 0.0f); }

Point3& Point3::Set(float x_, float y_, float z_) {
  x = x_;
  y = y_;
  z = z_;
  return *this;
}

Point3& Point3::CopyFrom(const Point3& p) { return Set(p.x, p.y, p.z); }

Point3& Point3::Lerp(const Point3& b, Point3& out, float t) {
  out.CopyFrom(Interpolate(*this, b, t));
  return *this;
}

Point3& Point3::MidpointInto(const Point3& b, Point3& out) {
  out.Set(x + (b.x - x) * 0.5f, y + (b.y - y) * 0.5f, z + (b.z - z) * 0.5f);
  return *this;
}

Point3& Point3::SetMidpoint(const Point3& a, const Point3& b) {
  return Set(a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, a.z + (b.z - a.z) * 0.5f);
}

Point3& Point3::Normalize() {
  const float n = Length();
  if (std::fabs(n) < kGeometryTolerance) {
    Set(1.0f, 0.0f, 0.0f);
    if (BuildConfig::IsDebugMode()) engine::Debug::LogWarning("Normalizing a zero-length point");
    return *this;
  }
  const float inv = 1.0f / n;
  x *= inv;
  y *= inv;
  z *= inv;
  return *this;
}

Point3& Point3::Normalize2D() {
  const float n = Length2D();
  if (std::fabs(n) < kGeometryTolerance) {
    x = 1.0f;
    y = 0.0f;
    return *this;
  }
  const float inv = 1.0f / n;
  x *= inv;
  y *= inv;
  return *this;
}

Point3& Point3::Round(int k) {
  const float kf = static_cast<float>(k);
  return Set(RoundTo(x, kf), RoundTo(y, kf), RoundTo(z, kf));
}

Point3& Point3::Truncate() { return Set(std::trunc(x), std::trunc(y), std::trunc(z)); }

float Point3::FlatDistanceRatio(Point3& a, Point3& b) {
  a.z = 0.0f;
  b.z = 0.0f;
  z = 0.0f;
  return Distance(a, b) / Distance(a, *this);
}

std::string Point3::ToString() const {
  return "Point3(" + engine::FormatFloat(x) + ", " + engine::FormatFloat(y) + ", " +
         engine::FormatFloat(z) + ")";
}

void Segment::CopyFrom(const Segment& other) {
  start_->CopyFrom(*other.start_);
  end_->CopyFrom(*other.end_);
}

Point2 Segment::GetDirection() const { return {end_->x - start_->x, end_->y - start_->y}; }

Point2 Segment::PointAt(float t) const {
  return {start_->x + (end_->x - start_->x) * t, start_->y + (end_->y - start_->y) * t};
}

void Segment::PointAtInto(Point3& out, float t) const {
  out.CopyFrom(Point3::Interpolate(*start_, *end_, t));
}

Point2 Segment::ClosestPointOnLine(const Point2& p) const {
  const Point2 s(start_->x, start_->y);
  const Point2 d = GetDirection();
  const float dd = d.Dot(d);
  const float f = dd == 0.0f ? 0.0f : (p - s).Dot(d) / dd;
  return {s.x + d.x * f, s.y + d.y * f};
}

float Segment::EndDistanceRatio(const Point2& p) const {
  const float length = Length2D();
  if (length == 0.0f) return 0.0f;
  return Point2::Distance(*end_, p) / length;
}

bool Segment::Intersect(const Segment& segment, const Segment& other, Point2& out) {
  return Geometry2D::SegmentIntersection(*segment.start_, *segment.end_, *other.start_,
                                         *other.end_, out);
}

}  // namespace riposte
