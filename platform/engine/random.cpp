/*
 * Turns 32-bit words into floats, ints and points, for one global generator and for separate
 * streams. Random::Next takes a word from the injected source if there is one, else from the
 * built-in generator, whose state stands still meanwhile. Both classes share the ValueOf and
 * RangeOf helpers, so equal words give equal draws. The number and order of draws in each method
 * decide what a seed reproduces.
 */
#include "platform/engine/random.h"

#include <utility>

#include "platform/engine/mathf.h"

namespace engine {

void Xorshift128::Seed(int32_t seed) {
  state_.s0 = static_cast<uint32_t>(seed);
  // Unsigned arithmetic wraps, so any seed works. Seed 0 gives 0, 1, 1812433254 and so on; the 1
  // keeps the state from being all zero.
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

uint32_t Xorshift128::NextUInt() {
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ (t ^ (t >> 8));
  return state_.s3;
}

void Xorshift128::set_state(const State& s) {
  if (s == State{}) {
    Seed(0);
  } else {
    state_ = s;
  }
}

namespace {

struct Globals {
  Xorshift128 builtin{0};
  std::shared_ptr<RandomSourceBase> injected;
};

Globals& G() {
  static Globals g;
  return g;
}

}  // namespace

uint32_t Random::Next() {
  Globals& g = G();
  return g.injected ? g.injected->NextUInt() : g.builtin.NextUInt();
}

void Random::InitState(int seed) {
  G().builtin.Seed(seed);
}
Random::State Random::state() {
  return G().builtin.state();
}
void Random::set_state(const State& s) {
  G().builtin.set_state(s);
}

void Random::SetSource(std::shared_ptr<RandomSourceBase> source) {
  G().injected = std::move(source);
}
void Random::ResetSource() {
  G().injected.reset();
}

namespace {

// One mapping of words to draws for the global generator and the streams.
float ValueOf(uint32_t word) { return static_cast<float>(word & 0x007FFFFFu) / 8388607.0f; }

// For min -2 and max 3 the span is 5, so word 7 gives -2 + 2 = 0; with the bounds swapped it gives
// 3 - 2 = 1.
template <typename NextWord>
int RangeOf(int min, int max, NextWord next) {
  uint32_t umin = static_cast<uint32_t>(min);
  uint32_t umax = static_cast<uint32_t>(max);
  if (min < max) return static_cast<int>(umin + next() % (umax - umin));
  if (min > max) return static_cast<int>(umin - next() % (umin - umax));
  return min;
}

float RangeOf(float min, float max, float t) {
  float r = min + (max - min) * t;
  // Rounding must not step outside the bounds.
  float lo = Mathf::Min(min, max);
  float hi = Mathf::Max(min, max);
  return Mathf::Clamp(r, lo, hi);
}

}  // namespace

float Random::value() { return ValueOf(Next()); }

int Random::Range(int min, int max) {
  return RangeOf(min, max, [] { return Next(); });
}

// Takes a word even when min equals max, unlike the int version.
float Random::Range(float min, float max) { return RangeOf(min, max, value()); }

float RandomStream::value() { return ValueOf(Next()); }

int RandomStream::Range(int min, int max) {
  return RangeOf(min, max, [this] { return Next(); });
}

float RandomStream::Range(float min, float max) { return RangeOf(min, max, value()); }

Vector2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  // The square root spreads the points evenly over the disc's area.
  float radius = Mathf::Sqrt(value());
  return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Vector3 Random::onUnitSphere() {
  // Equal steps in z cut bands of equal area from a sphere, so a uniform z does not crowd the
  // poles.
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * Mathf::Cos(angle), r * Mathf::Sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 dir = onUnitSphere();
  // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5, which encloses an
  // eighth of the ball.
  return dir * Mathf::Pow(value(), 1.0f / 3.0f);
}

}  // namespace engine
