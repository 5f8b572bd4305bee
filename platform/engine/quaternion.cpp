#include "platform/engine/quaternion.h"

#include <ostream>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {
namespace {

// Below this cos(x) the x angle is a right angle (gimbal lock) and z is folded into y.
// Dropping z there moves the rotation by at most about this many radians.
constexpr float kGimbalCos = 1E-05f;

float PositiveDegrees(float radians) {
  float d = radians * Mathf::Rad2Deg;
  if (d < 0.0f) d += 360.0f;
  // A tiny negative angle lands on 360 itself once rounded.
  if (d >= 360.0f) d -= 360.0f;
  return d + 0.0f;  // no negative zero
}

}  // namespace

float& Quaternion::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
  }
  throw std::out_of_range("Invalid Quaternion index!");
}

float Quaternion::operator[](int index) const {
  return const_cast<Quaternion&>(*this)[index];
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  float hx = ex * Mathf::Deg2Rad * 0.5f;
  float hy = ey * Mathf::Deg2Rad * 0.5f;
  float hz = ez * Mathf::Deg2Rad * 0.5f;
  float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
  float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
  float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
  // qy * qx * qz multiplied out.
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
  float m[3][3];
  detail::QuaternionToMatrix(Normalize(*this), m);
  // R = Ry * Rx * Rz, so m12 = -sin(x) and row 1 carries cos(x) * (sin z, cos z).
  float cos_x = Mathf::Sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
  float ax = Mathf::Atan2(-m[1][2], cos_x);
  // Near the poles z comes from tiny numbers; at the poles (gimbal lock) it is set to 0
  // and the whole turn about the vertical is reported as y.
  float az = cos_x > kGimbalCos ? Mathf::Atan2(m[1][0], m[1][1]) : 0.0f;
  // y from the large entries of R * Rz(-z) = Ry * Rx, so it stays consistent with z.
  float cz = Mathf::Cos(az), sz = Mathf::Sin(az);
  float ay = Mathf::Atan2(-(m[2][0] * cz - m[2][1] * sz), m[0][0] * cz - m[0][1] * sz);
  return {PositiveDegrees(ax), PositiveDegrees(ay), PositiveDegrees(az)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  float sq = q.x * q.x + q.y * q.y + q.z * q.z;
  if (sq > 1E-08f) {
    angle = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float inv = 1.0f / Mathf::Sqrt(sq);
    axis = {q.x * inv, q.y * inv, q.z * inv};
  } else {
    angle = 0.0f;
    axis = Vector3::right();
  }
}

std::string Quaternion::ToString() const {
  return "(" + detail::FormatFixed(x, 1) + ", " + detail::FormatFixed(y, 1) + ", " +
         detail::FormatFixed(z, 1) + ", " + detail::FormatFixed(w, 1) + ")";
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  float mag = axis.magnitude();
  if (!(mag > 1E-06f)) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(half) / mag;
  return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 fz = forward.normalized();
  if (fz.sqrMagnitude() == 0.0f) return identity();
  Vector3 rx = Vector3::Cross(upwards, fz);
  float mag = rx.magnitude();
  if (mag < Vector3::kEpsilon) return FromToRotation(Vector3::forward(), fz);
  rx = rx / mag;
  Vector3 uy = Vector3::Cross(fz, rx);
  const float m[3][3] = {{rx.x, uy.x, fz.x}, {rx.y, uy.y, fz.y}, {rx.z, uy.z, fz.z}};
  return detail::QuaternionFromMatrix(m);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float dot = Dot(a, b);
  Quaternion to = b;
  // Take the short way round.
  if (dot < 0.0f) {
    dot = -dot;
    to = {-b.x, -b.y, -b.z, -b.w};
  }
  if (dot < 0.95f) {
    float angle = Mathf::Acos(dot);
    float inv_sin = 1.0f / Mathf::Sin(angle);
    float s0 = Mathf::Sin(angle * (1.0f - t)) * inv_sin;
    float s1 = Mathf::Sin(angle * t) * inv_sin;
    return {a.x * s0 + to.x * s1, a.y * s0 + to.y * s1, a.z * s0 + to.z * s1, a.w * s0 + to.w * s1};
  }
  // Nearly equal: a normalized straight blend is accurate and stable.
  return LerpUnclamped(a, to, t);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  if (Dot(a, b) < 0.0f) to = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + t * (to.x - a.x), a.y + t * (to.y - a.y), a.z + t * (to.z - a.z),
                    a.w + t * (to.w - a.w)});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = from.normalized();
  Vector3 t = to.normalized();
  if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(f, t);
  if (d >= 1.0f - kEpsilon) return identity();
  if (d <= -1.0f + kEpsilon) {
    Vector3 axis = Vector3::Cross(f, Vector3::right());
    if (axis.sqrMagnitude() < 1E-06f) axis = Vector3::Cross(f, Vector3::up());
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (sin θ · n, 1 + cos θ) normalizes to (sin θ/2 · n, cos θ/2).
  Vector3 c = Vector3::Cross(f, t);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = Mathf::Sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
  float m[3][3];
  detail::QuaternionToMatrix(rotation, m);
  return {m[0][0] * point.x + m[0][1] * point.y + m[0][2] * point.z,
          m[1][0] * point.x + m[1][1] * point.y + m[1][2] * point.z,
          m[2][0] * point.x + m[2][1] * point.y + m[2][2] * point.z};
}

namespace detail {

void QuaternionToMatrix(const Quaternion& q, float m[3][3]) {
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  m[0][0] = 1.0f - (yy + zz);
  m[0][1] = xy - wz;
  m[0][2] = xz + wy;
  m[1][0] = xy + wz;
  m[1][1] = 1.0f - (xx + zz);
  m[1][2] = yz - wx;
  m[2][0] = xz - wy;
  m[2][1] = yz + wx;
  m[2][2] = 1.0f - (xx + yy);
}

Quaternion QuaternionFromMatrix(const float m[3][3]) {
  float q[4];  // x, y, z, w
  float trace = m[0][0] + m[1][1] + m[2][2];
  if (trace > 0.0f) {
    float root = Mathf::Sqrt(trace + 1.0f);
    q[3] = 0.5f * root;
    root = 0.5f / root;
    q[0] = (m[2][1] - m[1][2]) * root;
    q[1] = (m[0][2] - m[2][0]) * root;
    q[2] = (m[1][0] - m[0][1]) * root;
  } else {
    // Start from the largest diagonal element for accuracy.
    static constexpr int kNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    int j = kNext[i];
    int k = kNext[j];
    float root = Mathf::Sqrt(Mathf::Max(0.0f, m[i][i] - m[j][j] - m[k][k] + 1.0f));
    q[i] = 0.5f * root;
    root = 0.5f / root;
    q[3] = (m[k][j] - m[j][k]) * root;
    q[j] = (m[j][i] + m[i][j]) * root;
    q[k] = (m[k][i] + m[i][k]) * root;
  }
  return Quaternion::Normalize({q[0], q[1], q[2], q[3]});
}

}  // namespace detail
std::ostream& operator<<(std::ostream& os, const Quaternion& v) {
  return os << v.ToString();
}

}  // namespace engine
