/*
 * Implements the non-inline parts of the 3D vector: lengths, angles, projections, interpolation
 * and damped motion. Normalize, ClampMagnitude and SmoothDamp build on normalized(), so its cutoff
 * for very short vectors reaches them as well. ProjectOnPlane builds on Project in the same way,
 * and SignedAngle on Angle. Results are new values, except for Normalize, the writable index and
 * the velocity that SmoothDamp updates for its caller.
 */
#include "platform/engine/vector3.h"

#include <ostream>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {

Vector3 Vector3::positiveInfinity() {
  return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}
Vector3 Vector3::negativeInfinity() {
  return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
  }
  throw std::out_of_range("Invalid Vector3 index!");
}

float Vector3::operator[](int index) const {
  // Shares the range check of the writable overload, which the cast selects; nothing is written
  // through the reference.
  return const_cast<Vector3&>(*this)[index];
}

float Vector3::magnitude() const {
  return Mathf::Sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  if (m > kEpsilon) return *this / m;
  return zero();
}

void Vector3::Normalize() {
  *this = normalized();
}

std::string Vector3::ToString() const {
  return "(" + detail::FormatFixed(x, 1) + ", " + detail::FormatFixed(y, 1) + ", " +
         detail::FormatFixed(z, 1) + ")";
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
  return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  // t outside 0..1 is held at the ends, so 1.5 gives the same as 1; LerpUnclamped would run past
  // b.
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  float dx = target.x - current.x;
  float dy = target.y - current.y;
  float dz = target.z - current.z;
  float sq = dx * dx + dy * dy + dz * dz;
  // Returns target itself when the step reaches it, so repeated calls end exactly there instead of
  // circling it through rounding.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  float dist = Mathf::Sqrt(sq);
  // From the origin towards (2, 3, 6) with a step of 3.5, dist is 7 and the result is (1, 1.5, 3).
  return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
          current.z + dz / dist * maxDistanceDelta};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // Dividing by both lengths makes the inputs' scale irrelevant: (2, 0, 0) and (0, 0, 3) give 6
  // here, a dot of 0 and 90 degrees.
  float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1E-15f) return 0.0f;
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  Vector3 c = Cross(from, to);
  // axis supplies only the sign; the size is still the full angle between the vectors, not one
  // measured around axis. From x to y is +90 with forward() as the axis and -90 with back().
  float sign = Mathf::Sign(axis.x * c.x + axis.y * c.y + axis.z * c.z);
  return Angle(from, to) * sign;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sq = Dot(onNormal, onNormal);
  if (sq < Mathf::Epsilon) return zero();
  // Dividing by the squared length means onNormal needn't be a unit vector: (2, 3, 0) onto (0, 2,
  // 0) is (0, 2, 0) * 6 / 4 = (0, 3, 0).
  return onNormal * Dot(v, onNormal) / sq;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // Removes the part along the normal, so (2, 3, 0) with normal (0, 2, 0) leaves (2, 0, 0). A
  // near-zero normal projects to zero and v comes back unchanged.
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  // The factor 2 holds only for a unit normal; a longer one overshoots the mirror image.
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  // Taken per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
  // 2, 0).
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Keeps the division below finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 original_to = target;
  // Limits speed by limiting the distance the spring sees. From 0 to 10 on one axis, at rest, with
  // smoothTime 1, maxSpeed 5 and deltaTime 0.5, change shrinks from -10 to -5, target becomes 5,
  // temp is -5, and output is 5 - 10 * 0.368, about 1.32.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(original_to - current, output - original_to) > 0.0f) {
    // Reached when output lies beyond the goal as seen from current: moving from 0 to 10 and
    // landing on 10.5 gives a dot of 10 * 0.5, which is positive.
    output = original_to;
    currentVelocity = (output - original_to) / deltaTime;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << v.ToString();
}

}  // namespace engine
