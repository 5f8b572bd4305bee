#pragma once
// Numbers 0..32766 handed out in random order, none twice until all have been drawn, and
// mapped onto integer ranges. Draws come from the engine's global generator (engine::Random),
// so a seeded engine gives a fixed sequence. The bag is filled on first use as if reset with 0.
// Main thread.
#include <cstdint>
#include <vector>

namespace riposte {

class ShuffleBag {
 public:
  static constexpr int32_t kSize = 32767;

  // Seed := seed mod 32767 (the remainder keeps the seed's sign); the pool is refilled in
  // order, shuffled, and its first Seed numbers move to the used list (none for a negative
  // seed).
  static void Reset(int32_t seed);
  // Resets when the value cut to 16 bits differs from the seed.
  static void SetSeed(int32_t value);
  // Resets when the value mod 32767 differs from the seed.
  static void SetSeedModulo(int32_t value);
  static int16_t Seed();

  // A number not drawn since the last refill; an empty pool first takes back the used numbers
  // in the order they were drawn.
  static int32_t Next();
  // Bounds put in order; equal bounds give 0, else smaller + Next() mod (larger - smaller).
  static int32_t Range(int32_t a, int32_t b);
  // -1 or 0.
  static int32_t RandomSign();

  static const std::vector<int16_t>& Pool();
  static const std::vector<int16_t>& Used();
};

}  // namespace riposte
