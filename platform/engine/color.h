#pragma once
// The engine's colours: Color (four float channels, 0..1) and Color32 (four bytes).
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/engine/vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
  // Implicit both ways like the engine: (r, g, b, a) is (x, y, z, w).
  constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT
  constexpr operator Vector4() const { return {r, g, b, a}; }            // NOLINT

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The engine's yellow is slightly warm, not (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // 0 r, 1 g, 2 b, 3 a; throws std::out_of_range otherwise.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;
  constexpr bool Equals(const Color& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  // "RGBA(1.000, 1.000, 1.000, 1.000)"
  std::string ToString() const;

  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
  }
  friend constexpr Color operator*(float d, const Color& x) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
  }
  friend constexpr Color operator/(const Color& x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
  }
  // The engine compares colours as Vector4s: approximately. Equals() is exact.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return Vector4(x) == Vector4(y);
  }
};

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1, times 255, truncated (0.999 gives 254, not 255).
  Color32(const Color& c);  // NOLINT: implicit like the engine
  // Each channel divided by 255.
  operator Color() const;  // NOLINT

  // 0 r, 1 g, 2 b, 3 a; throws std::out_of_range otherwise.
  uint8_t& operator[](int index);
  uint8_t operator[](int index) const;

  // "RGBA(255, 255, 255, 255)"
  std::string ToString() const;

  // Each channel a + (b - a) * t, truncated to a byte; t clamped to 0..1.
  static Color32 Lerp(const Color32& a, const Color32& b, float t);
  // Out-of-range channels wrap modulo 256 like an unchecked byte cast.
  static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Color& v);
std::ostream& operator<<(std::ostream& os, const Color32& v);

}  // namespace engine
