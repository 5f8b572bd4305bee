/*
 * Implements the parts of the 2D vector that need square roots, trigonometry, clamping or text, on
 * top of the inline operators in the header. Length tests compare squares where they can and take
 * a root only when a distance is needed. Apart from Normalize, the writable index and SmoothDamp's
 * velocity argument, the operations leave their inputs alone and return a new value.
 */
#include "platform/engine/vector2.h"

#include <ostream>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {

Vector2 Vector2::positiveInfinity() {
  return {Mathf::Infinity, Mathf::Infinity};
}
Vector2 Vector2::negativeInfinity() {
  return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float& Vector2::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
  }
  throw std::out_of_range("Invalid Vector2 index!");
}

float Vector2::operator[](int index) const {
  // The cast selects the writable overload, which does the index check and changes nothing itself.
  // Without it this operator would call itself forever.
  return const_cast<Vector2&>(*this)[index];
}

float Vector2::magnitude() const {
  return Mathf::Sqrt(x * x + y * y);
}

Vector2 Vector2::normalized() const {
  Vector2 v = *this;
  v.Normalize();
  return v;
}

void Vector2::Normalize() {
  float m = magnitude();
  // Guards the division: a vector no longer than kEpsilon has no reliable direction and becomes
  // zero.
  if (m > kEpsilon) {
    *this = *this / m;
  } else {
    *this = zero();
  }
}

std::string Vector2::ToString() const {
  return "(" + detail::FormatFixed(x, 1) + ", " + detail::FormatFixed(y, 1) + ")";
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
  return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
  float dx = target.x - current.x;
  float dy = target.y - current.y;
  float sq = dx * dx + dy * dy;
  // The zero test also prevents a division by zero below. A negative maxDistanceDelta never counts
  // as arrival and moves away from the target.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  float dist = Mathf::Sqrt(sq);
  // From (0, 0) towards (3, 4) with a step of 1, dist is 5 and the result is (0.6, 0.8).
  return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1E-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where the arc cosine is
  // undefined.
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // The z part of the cross product gives the side: (1, 0) to (0, 1) is +90, the reverse is -90.
  float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
  return Angle(from, to) * sign;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  // (3, 4) with maxLength 2.5 compares 25 with 6.25 and becomes (1.5, 2). maxLength should not be
  // negative: squaring hides the sign, but the product would flip the vector.
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
  // Expects a unit normal: (1, -1) against (0, 1) has dot -1 and gives (1, 1).
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

// A step of a critically damped spring. The caller must keep currentVelocity between calls, as it
// is both read and updated.
Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without an exponential call: x = 1 gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector2 change = current - target;
  // Saved because target is about to be moved closer when the speed limit shortens change.
  Vector2 original_to = target;
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector2 output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(original_to - current, output - original_to) > 0.0f) {
    // Snapping first makes the difference on the next line zero, so the motion stops at the
    // target.
    output = original_to;
    currentVelocity = (output - original_to) / deltaTime;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
  return os << v.ToString();
}

}  // namespace engine
