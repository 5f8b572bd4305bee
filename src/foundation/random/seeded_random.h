#pragma once
// The game's reproducible random generator: every draw is fixed integer arithmetic on the
// LCG core followed by single-precision float steps, so a seed replays the same values on
// every machine.
//
// Value() lies in [0, 1]: 64 of the 2^31 core values round up to exactly 1.0. Next(n) and
// Range(min, max) then return n and max; code that turns a draw into an index must clamp.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/random/lcg.h"

namespace riposte {

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed) : core_(seed) {}
  // Seeded from the low 32 bits of the current UTC time in 100 ns ticks since 0001-01-01.
  static SeededRandom FromClock();

  // A wider seed is cut to its low 32 bits.
  void SetSeed(int64_t seed) { core_.SetSeed(static_cast<int32_t>(seed)); }
  int32_t Seed() const { return core_.Seed(); }
  // The core's current value (the seed until the first draw).
  int32_t State() const { return core_.State(); }
  void SetState(int32_t state) { core_.SetState(state); }
  // Exclusive bound of NextRaw, 2^31.
  static uint32_t MaxValue() { return LcgGenerator::MaxValue(); }

  // One core value, 0 .. 2^31 - 1.
  int32_t NextRaw() { return core_.Next(); }

  // Two core values: round32(a) * 2^-31 + round32(b) * 2^-62, in [0, 1].
  float Value() {
    const float a = static_cast<float>(NextRaw());
    const float b = static_cast<float>(NextRaw());
    const float x = a / 2147483648.0f;
    const float y = (b / 2147483648.0f) / 2147483648.0f;
    return x + y;
  }

  float Scaled(float x) { return Value() * x; }
  float RangeFloat(float min, float max) {
    const float d = max - min;
    return d * Value() + min;
  }
  // Normally 0 .. n - 1; n when Value() is 1.0.
  uint32_t Next(uint32_t n) { return TruncateToUnsigned(Value() * static_cast<float>(n)); }
  // Normally min .. max - 1; the span wraps when max < min, and so does the sum.
  uint32_t Range(uint32_t min, uint32_t max) {
    const uint32_t span = max - min;
    return min + TruncateToUnsigned(Value() * static_cast<float>(span));
  }
  bool ChanceOf(float part, float whole) { return Value() * whole < part; }

  // count characters (code points) of the alphabet; 0 or less gives the empty text. A draw of
  // 1.0 takes the last character, so every character comes from the alphabet.
  std::string RandomString(int32_t count, std::string_view alphabet);

  // Reorders in place: for i from n - 1 down to 1 exchange i with Range(0, i). Works on any
  // container with size() and operator[] (vector, array, span).
  template <class Items>
  void Shuffle(Items& items) {
    const size_t n = std::size(items);
    for (size_t i = n; i-- > 1;) {
      const size_t j = Range(0, static_cast<uint32_t>(i));
      auto held = std::move(items[j]);
      items[j] = std::move(items[i]);
      items[i] = std::move(held);
    }
  }

  // The float-to-unsigned conversion of the draws: toward zero, negative and NaN give 0,
  // 2^32 and above give the largest value.
  static uint32_t TruncateToUnsigned(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(v);
  }

 private:
  LcgGenerator core_;
};

}  // namespace riposte
