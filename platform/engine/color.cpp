/*
 * Converts colours between float channels and bytes, and indexes, blends and prints them.
 * Conversion to Color32 clamps each channel, while unclamped byte blending wraps, so each goes
 * through its own helper. Both Lerp functions only limit t and then hand over to their unclamped
 * forms.
 */
#include "platform/engine/color.h"

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/mathf.h"

namespace engine {
namespace {

uint8_t ChannelToByte(float c) {
  float v = Mathf::Clamp01(c) * 255.0f;
  // Casting a NaN to int is undefined behaviour, so a NaN channel becomes 0 before the cast.
  if (std::isnan(v)) return 0;
  return static_cast<uint8_t>(static_cast<int>(v));
}

// An unchecked (byte) cast of a float: truncate, then keep the low eight bits.
uint8_t WrapToByte(float v) {
  // Going through uint32_t makes negative values wrap from the top: -10 ends up as 246.
  return static_cast<uint8_t>(static_cast<uint32_t>(detail::SaturatingToInt(v)) & 0xFFu);
}

}  // namespace

float& Color::operator[](int index) {
  switch (index) {
    case 0:
      return r;
    case 1:
      return g;
    case 2:
      return b;
    case 3:
      return a;
  }
  throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
}

float Color::operator[](int index) const {
  // Nothing is written through the cast: the mutable overload picks the channel or throws, and the
  // value is copied out.
  return const_cast<Color&>(*this)[index];
}

float Color::maxColorComponent() const {
  return Mathf::Max(Mathf::Max(r, g), b);
}

std::string Color::ToString() const {
  return "RGBA(" + detail::FormatFixed(r, 3) + ", " + detail::FormatFixed(g, 3) + ", " +
         detail::FormatFixed(b, 3) + ", " + detail::FormatFixed(a, 3) + ")";
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32::Color32(const Color& c)
    : r(ChannelToByte(c.r)), g(ChannelToByte(c.g)), b(ChannelToByte(c.b)), a(ChannelToByte(c.a)) {}

Color32::operator Color() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

uint8_t& Color32::operator[](int index) {
  switch (index) {
    case 0:
      return r;
    case 1:
      return g;
    case 2:
      return b;
    case 3:
      return a;
  }
  throw std::out_of_range("Invalid Color32 index(" + std::to_string(index) + ")!");
}

uint8_t Color32::operator[](int index) const {
  return const_cast<Color32&>(*this)[index];
}

std::string Color32::ToString() const {
  return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
         std::to_string(a) + ")";
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
  auto channel = [t](uint8_t from, uint8_t to) {
    // The difference is taken as int, so it may be negative: 200 to 100 at t = 0.5 gives 150. From
    // 100 to 200 at t = 2 the sum is 300, which wraps to 44.
    return WrapToByte(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

std::ostream& operator<<(std::ostream& os, const Color& v) {
  return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Color32& v) {
  return os << v.ToString();
}

}  // namespace engine
