/*
 * Compares the static random functions with separate generator objects given the same seed. The
 * static functions share one generator, so each test reseeds it before relying on a value. Both
 * sides must make the same calls in the same order, because a draw moves the sequence on for
 * whatever follows.
 */
#include "foundation/random/random_utils.h"

#include <gtest/gtest.h>

#include "foundation/date_time.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

// Seed whose first core value makes Value() exactly 1.0.
constexpr int32_t kSeedValueOne = -839070397;

TEST(RandomUtilsTest, ReseededFacadeRepeatsAFreshGenerator) {
  for (int32_t seed : {0, 1, 42}) {
    RandomUtils::SetSeed(seed);
    SeededRandom fresh(seed);
    EXPECT_EQ(RandomUtils::Value(), fresh.Value());
    EXPECT_EQ(RandomUtils::Next(10), static_cast<int32_t>(fresh.Next(10)));
    // The object returns unsigned results, where -5 is held as 4294967291; the cast brings the
    // wrapped sum back to the signed value.
    EXPECT_EQ(RandomUtils::Range(-5, 5), static_cast<int32_t>(fresh.Range(-5, 5)));
    EXPECT_EQ(RandomUtils::RangeFloat(1, 2), fresh.RangeFloat(1, 2));
    EXPECT_EQ(RandomUtils::Scaled(3), fresh.Scaled(3));
    EXPECT_EQ(RandomUtils::Next2(7), static_cast<int32_t>(fresh.Next(7)));
    EXPECT_EQ(RandomUtils::Range2(0, 3), static_cast<int32_t>(fresh.Range(0, 3)));
  }
  // The second seeding function acts on the same shared generator, as the first raw value for seed
  // 0 shows.
  RandomUtils::SetSeed2(0);
  EXPECT_EQ(RandomUtils::Generator().NextRaw(), 12345);
  EXPECT_EQ(RandomUtils::RawRange(), 2147483648u);
}

TEST(RandomUtilsTest, ChancesAndTheirDraws) {
  RandomUtils::SetSeed(0);
  EXPECT_TRUE(RandomUtils::Chance(1.0f));          // one draw
  EXPECT_TRUE(RandomUtils::ChanceOf(5.0f, 3.0f));  // no draw
  SeededRandom mirror(0);
  // Skipping one value brings the mirror level with the two calls above. A further draw by
  // ChanceOf would make the next comparison fail.
  mirror.Value();
  EXPECT_EQ(RandomUtils::Value(), mirror.Value());

  RandomUtils::SetSeed(0);
  EXPECT_FALSE(RandomUtils::ChanceOf(0.0f, 3.0f));  // Value * 3 is never below 0
  // The first value of seed 0 is not 0, so Chance(0) fails.
  EXPECT_FALSE(RandomUtils::Chance(0.0f));
}

TEST(RandomUtilsTest, RangesAtTheirEdges) {
  RandomUtils::SetSeed(9);
  EXPECT_EQ(RandomUtils::Range(4, 4), 4);
  RandomUtils::SetSeed(kSeedValueOne);
  // A draw of 1.0 times the bound 1 truncates to 1, the bound itself; a smaller draw, as from seed
  // 3, gives 0.
  EXPECT_EQ(RandomUtils::Next(1), 1);  // the rare draw of exactly 1.0
  RandomUtils::SetSeed(3);
  EXPECT_EQ(RandomUtils::Next(1), 0);
}

TEST(RandomUtilsTest, SeedFromClockUsesTheUtcTicks) {
  const int64_t ticks = DateTime(2021, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc).Ticks();
  engine::DeviceClock::SetFixedUtcTicks(ticks);
  EXPECT_EQ(RandomUtils::SeedFromClock(), ticks);
  // The call returns all 64 bits of the ticks, but the generator keeps just the low 32 as its
  // seed.
  EXPECT_EQ(RandomUtils::Generator().Seed(), static_cast<int32_t>(ticks));
  SeededRandom fromClock = SeededRandom::FromClock();
  EXPECT_EQ(fromClock.Seed(), static_cast<int32_t>(ticks));
  // The fixed time applies to the whole process and would otherwise stay in force for later tests.
  engine::DeviceClock::UseSystem();
}

}  // namespace
}  // namespace riposte
