#pragma once
// The 31-bit linear congruential generator behind the game's seeded random numbers.
// Its sequence is part of saved and replayed data, so the recurrence must never change.
#include <cstdint>

namespace riposte {

class LcgGenerator {
 public:
  explicit LcgGenerator(int32_t seed) : state_(seed), seed_(seed) {}

  void Reset(int32_t seed) {
    state_ = seed;
    seed_ = seed;
  }

  // Advances the state and returns it: 0 .. 2^31 - 1.
  int32_t Next() {
    state_ = Step(state_);
    return state_;
  }

  // One step of the recurrence on x; touches no generator.
  static int32_t Step(int32_t x) {
    uint32_t next = static_cast<uint32_t>(x) * 1103515245u + 12345u;
    return static_cast<int32_t>(next & 0x7FFFFFFFu);
  }

  int32_t Seed() const { return seed_; }
  // The value the next step starts from; a replay sets it to continue a recorded sequence.
  int32_t State() const { return state_; }
  void SetState(int32_t state) { state_ = state; }

  // Size of the value range, 2^31.
  static uint32_t Modulus() { return 0x80000000u; }

  // The names the seeded random helper uses.
  void SetSeed(int32_t seed) { Reset(seed); }
  static uint32_t MaxValue() { return Modulus(); }

 private:
  int32_t state_;
  int32_t seed_;
};

// Other code knows the same generator under these names.
using Lcg31 = LcgGenerator;
using SimpleRandom = LcgGenerator;

}  // namespace riposte
