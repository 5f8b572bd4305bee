/*
 * Holds the shared generator, which is seeded in place, so references handed out earlier keep
 * following it.
 */
#include "foundation/random/random_utils.h"

#include "foundation/date_time.h"

namespace riposte {

SeededRandom& RandomUtils::Generator() {
  static SeededRandom generator = SeededRandom::FromClock();
  return generator;
}

int64_t RandomUtils::SeedFromClock() {
  const int64_t ticks = DateTime::UtcNow().Ticks();
  SetSeed(ticks);
  return ticks;
}

}  // namespace riposte
