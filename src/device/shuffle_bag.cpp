/*
 * Hands out the numbers from 0 to kSize - 1 in random order, without a repeat until the pool is
 * empty. One bag is shared by all callers: Next moves a number from pool to used and swaps the two
 * lists when the pool has run out. The seed doesn't drive the random generator; it only sets how
 * many numbers start out as used.
 */
#include "device/internal/shuffle_bag.h"

#include <utility>

#include "device/debug_log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

struct Bag {
  int16_t seed = 0;
  std::vector<int16_t> pool;
  std::vector<int16_t> used;
  bool filled = false;
};

// Reset takes the bag from here, since TheBag would first fill an unfilled one with seed 0.
Bag& RawBag() {
  static Bag bag;
  return bag;
}

void Fill(Bag& bag, int32_t seed) {
  bag.filled = true;
  bag.seed = static_cast<int16_t>(seed % ShuffleBag::kSize);
  bag.pool.clear();
  bag.used.clear();
  bag.pool.reserve(ShuffleBag::kSize);
  for (int32_t i = 0; i < ShuffleBag::kSize; ++i) bag.pool.push_back(static_cast<int16_t>(i));
  // Each place swaps with a random one up to and including itself; the upper bound is exclusive,
  // hence i + 1.
  for (int32_t i = ShuffleBag::kSize - 1; i > 0; --i) {
    std::swap(bag.pool[static_cast<size_t>(i)],
              bag.pool[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  }
  // Seed 3 puts three shuffled numbers aside until the next refill; a seed of 0 or below puts none
  // aside.
  if (bag.seed > 0) {
    const auto moved = static_cast<std::ptrdiff_t>(bag.seed);
    bag.used.assign(bag.pool.begin(), bag.pool.begin() + moved);
    bag.pool.erase(bag.pool.begin(), bag.pool.begin() + moved);
  }
}

Bag& TheBag() {
  Bag& bag = RawBag();
  if (!bag.filled) Fill(bag, 0);
  return bag;
}

}  // namespace

void ShuffleBag::Reset(int32_t seed) { Fill(RawBag(), seed); }

void ShuffleBag::SetSeed(int32_t value) {
  // An unchanged seed leaves the bag alone, so the draws go on where they were.
  if (static_cast<int16_t>(value) != TheBag().seed) Reset(value);
}

void ShuffleBag::SetSeedModulo(int32_t value) {
  if (value % kSize != TheBag().seed) Reset(value);
}

int16_t ShuffleBag::Seed() { return TheBag().seed; }

int32_t ShuffleBag::Next() {
  Bag& bag = TheBag();
  if (bag.pool.empty()) {
    std::swap(bag.pool, bag.used);
    DebugLog::Log("ShuffleBag: refilled, pool " + engine::FormatInt(static_cast<int64_t>(bag.pool.size())) +
                  ", used " + engine::FormatInt(static_cast<int64_t>(bag.used.size())));
  }
  const int32_t index = engine::Random::Range(0, static_cast<int32_t>(bag.pool.size()));
  const int16_t number = bag.pool[static_cast<size_t>(index)];
  bag.pool.erase(bag.pool.begin() + index);
  bag.used.push_back(number);
  return number;
}

int32_t ShuffleBag::Range(int32_t a, int32_t b) {
  const int32_t low = a < b ? a : b;
  const int32_t high = a < b ? b : a;
  // Equal bounds have to leave here, as the modulo below would divide by zero.
  if (low == high) return 0;
  // Bounds 2 and 5 with 4 drawn give 2 + 4 % 3 = 3; the high bound is never returned.
  return low + Next() % (high - low);
}

int32_t ShuffleBag::RandomSign() { return engine::Random::Range(-1, 1); }

const std::vector<int16_t>& ShuffleBag::Pool() { return TheBag().pool; }
const std::vector<int16_t>& ShuffleBag::Used() { return TheBag().used; }

}  // namespace riposte
