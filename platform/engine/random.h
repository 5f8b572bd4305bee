#pragma once
// The engine's global random generator (xorshift128), with an injectable source for tests.
// Main thread only, like the engine's.
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace engine {

// Where Random draws its 32-bit words from.
class RandomSourceBase {
 public:
  virtual ~RandomSourceBase() = default;
  virtual uint32_t NextUInt() = 0;
};

// Marsaglia's xorshift128.
class Xorshift128 : public RandomSourceBase {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  explicit Xorshift128(int32_t seed) { Seed(seed); }
  // Each word is the previous one times 1812433253 plus 1, starting from the seed.
  void Seed(int32_t seed);
  uint32_t NextUInt() override;
  const State& state() const { return state_; }
  // An all-zero state would only ever give zeros; it is replaced by the seed-0 state.
  void set_state(const State& s);

 private:
  State state_;
};

// The engine's draws (value, Range) over a generator of its own instead of the global one: for
// code that must not share its chance with anything else. Seeded like InitState.
class RandomStream {
 public:
  explicit RandomStream(int seed = 0) : builtin_(seed) {}
  void InitState(int seed) { builtin_.Seed(seed); }
  Xorshift128::State state() const { return builtin_.state(); }
  void set_state(const Xorshift128::State& s) { builtin_.set_state(s); }

  float value();
  int Range(int min, int max);
  float Range(float min, float max);

  // Draws come from `source` until null is set (tests script the words).
  void SetSource(std::shared_ptr<RandomSourceBase> source) { injected_ = std::move(source); }

 private:
  uint32_t Next() { return injected_ ? injected_->NextUInt() : builtin_.NextUInt(); }

  Xorshift128 builtin_;
  std::shared_ptr<RandomSourceBase> injected_;
};

class Random {
 public:
  using State = Xorshift128::State;

  // Reseeds the built-in generator. The process starts as if InitState(0) had been called,
  // so runs are reproducible; the runner may seed from the clock.
  static void InitState(int seed);
  // The built-in generator's state (an injected source has none).
  static State state();
  static void set_state(const State& s);

  // A float in [0, 1], both ends included (23 random bits over 2^23 - 1).
  static float value();
  // min <= result < max. min == max gives min without a draw. Reversed bounds give
  // max < result <= min, mirrored. The span is taken unsigned, so any two ints work.
  static int Range(int min, int max);
  // Between min and max, both ends included (also with min > max).
  static float Range(float min, float max);
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Vector3 insideUnitSphere();

  // Draws come from `source` until ResetSource (null also resets).
  static void SetSource(std::shared_ptr<RandomSourceBase> source);
  // Back to the built-in generator, its state as it was.
  static void ResetSource();

 private:
  static uint32_t Next();
};

}  // namespace engine
