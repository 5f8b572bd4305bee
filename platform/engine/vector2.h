#pragma once
// The engine's 2D vector: 32-bit floats, approximate equality.
#include <iosfwd>
#include <string>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Vectors shorter than this normalize to zero.
  static constexpr float kEpsilon = 1E-05f;
  // Squared distance under which two vectors compare equal.
  static constexpr float kEqualSqrDistance = 9.99999944E-11f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static Vector2 positiveInfinity();
  static Vector2 negativeInfinity();

  // Throws std::out_of_range for an index other than 0 or 1.
  float& operator[](int index);
  float operator[](int index) const;

  void Set(float new_x, float new_y) {
    x = new_x;
    y = new_y;
  }

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  void Normalize();
  // Component-wise product, in place.
  void Scale(const Vector2& scale) {
    x *= scale.x;
    y *= scale.y;
  }
  // Exact component comparison (the operators compare approximately).
  constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }
  // "(x.x, y.y)", one decimal like the engine.
  std::string ToString() const;

  static float Magnitude(const Vector2& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to);
  static float SignedAngle(const Vector2& from, const Vector2& to);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
  static constexpr Vector2 Perpendicular(const Vector2& d) { return {-d.y, d.x}; }
  static Vector2 Min(const Vector2& a, const Vector2& b);
  static Vector2 Max(const Vector2& a, const Vector2& b);
  // deltaTime is the engine's Time.deltaTime by default; callers here pass it.
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
  }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < kEqualSqrDistance;
  }
};

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
