#pragma once
// The game's everyday random draws, all from one shared SeededRandom so that a known seed makes
// a whole section replay the same way. Seeded from the clock on first use.
// Value() lies in [0, 1] (see SeededRandom): Next(n) can return n and Range(min, max) max.
#include <cstdint>

#include "foundation/random/seeded_random.h"

namespace riposte {

class RandomUtils {
 public:
  // The shared generator; reseeding changes its state, it is never replaced.
  static SeededRandom& Generator();

  static float Value() { return Generator().Value(); }
  static float Scaled(float x) { return Generator().Scaled(x); }
  static float RangeFloat(float min, float max) { return Generator().RangeFloat(min, max); }
  // n read as unsigned; normally 0 .. n - 1.
  static int32_t Next(int32_t n) {
    return static_cast<int32_t>(Generator().Next(static_cast<uint32_t>(n)));
  }
  static int32_t Next2(int32_t n) { return Next(n); }
  // The span read as unsigned; normally min .. max - 1.
  static int32_t Range(int32_t min, int32_t max) {
    return static_cast<int32_t>(
        Generator().Range(static_cast<uint32_t>(min), static_cast<uint32_t>(max)));
  }
  static int32_t Range2(int32_t min, int32_t max) { return Range(min, max); }
  // -1 or +1, one draw.
  static int32_t Element() { return Next(2) == 0 ? -1 : 1; }
  // True without a draw when part > whole; otherwise Value() * whole < part.
  static bool ChanceOf(float part, float whole) {
    if (part > whole) return true;
    return Generator().ChanceOf(part, whole);
  }
  // True when p >= one Value().
  static bool Chance(float p) { return p >= Value(); }
  // The generator restarts from the seed's low 32 bits.
  static void SetSeed(int64_t seed) { Generator().SetSeed(seed); }
  static void SetSeed2(int64_t seed) { SetSeed(seed); }
  // Reseeds from the current UTC time in 100 ns ticks since 0001-01-01 and returns that count.
  static int64_t SeedFromClock();
  // Exclusive bound of the raw core values, 2^31.
  static uint32_t RawRange() { return SeededRandom::MaxValue(); }
};

}  // namespace riposte
