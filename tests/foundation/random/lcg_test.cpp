/*
 * Fixes the integer sequence of the generator for known seeds, since a change in it would change
 * the values drawn from any stored seed.
 */
#include "foundation/random/lcg.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(LcgGeneratorTest, SeedZeroSequenceAppliesTheRecurrenceToThePreviousValue) {
  LcgGenerator lcg(0);
  // From seed 0 only the increment 12345 remains. Seed 1 in the next test adds the multiplier
  // once: 1103515245 + 12345 = 1103527590.
  EXPECT_EQ(lcg.Next(), 12345);
  EXPECT_EQ(lcg.Next(), 1406932606);
  EXPECT_EQ(lcg.Next(), 654583775);
  EXPECT_EQ(lcg.Next(), 1449466924);
  EXPECT_EQ(LcgGenerator::Step(1406932606), 654583775);
  EXPECT_EQ(lcg.Seed(), 0);
}

TEST(LcgGeneratorTest, ResetReplaysAndSeedReturnsTheLastSeed) {
  LcgGenerator lcg(1);
  const int32_t first = lcg.Next();
  const int32_t second = lcg.Next();
  EXPECT_EQ(first, 1103527590);
  EXPECT_EQ(second, 377401575);
  lcg.Reset(7);
  EXPECT_EQ(lcg.Seed(), 7);
  lcg.Reset(1);
  EXPECT_EQ(lcg.Next(), first);
  EXPECT_EQ(lcg.Next(), second);
}

TEST(LcgGeneratorTest, NegativeSeedGivesNonNegativeValues) {
  Lcg31 lcg(-123456789);
  EXPECT_EQ(lcg.Seed(), -123456789);
  for (int i = 0; i < 100; ++i) EXPECT_GE(lcg.Next(), 0);
  // This is 2^31, one above the largest possible draw, and so needs an unsigned type.
  EXPECT_EQ(Lcg31::MaxValue(), 0x80000000u);
  EXPECT_EQ(LcgGenerator::Modulus(), 2147483648u);
}

}  // namespace
}  // namespace riposte
