/*
 * Holds the seeded generator to exact values, from its raw integers up to floats, ranges, shuffles
 * and strings. Values are compared bit for bit, since results must repeat for a given seed. Many
 * tests take a draw from a probe with the same seed and compute the expected result from it.
 */
#include "foundation/random/seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace riposte {
namespace {

// Seeds whose first core value is 2147483584 (first value rounding to 2^31) and 2147483583.
constexpr int32_t kSeededRandomSeedValueOne = -839070397;
// Floats just under 2^31 are 128 apart. 2147483583 therefore rounds down to 2147483520, and
// divided by 2^31 gives 0.99999994, the largest float below 1.
constexpr int32_t kSeedValueBelowOne = -549264930;

TEST(SeededRandomTest, FirstValuesForKnownSeeds) {
  struct Case {
    int32_t seed;
    float value;
  };
  const Case cases[] = {{0, 0x1.81cd3ep-18f}, {1, 0x1.0719fap-1f}, {42, 0x1.2a2438p-1f}};
  for (const Case& c : cases) {
    SeededRandom r(c.seed);
    EXPECT_EQ(r.Value(), c.value) << "seed " << c.seed;
  }
  SeededRandom raw(1);
  EXPECT_EQ(raw.NextRaw(), 1103527590);
  EXPECT_EQ(raw.NextRaw(), 377401575);
  EXPECT_EQ(raw.NextRaw(), 662824084);
  EXPECT_EQ(raw.NextRaw(), 1147902781);
}

TEST(SeededRandomTest, NextTenFromSeedZero) {
  SeededRandom r(0);
  std::vector<uint32_t> got;
  for (int i = 0; i < 5; ++i) got.push_back(r.Next(10));
  // The first core value 12345 scales to about 0.00006 and gives 0. Each draw uses up two core
  // values, so the second result comes from the third one: 654583775 / 2^31 * 10 is about 3.05,
  // giving 3.
  EXPECT_EQ(got, (std::vector<uint32_t>{0, 3, 1, 4, 3}));
}

TEST(SeededRandomTest, ValueReachesOneAndTheDrawsReachTheirUpperBound) {
  EXPECT_EQ(SeededRandom(kSeededRandomSeedValueOne).Value(), 1.0f);
  EXPECT_EQ(SeededRandom(kSeedValueBelowOne).Value(), 0.99999994f);
  EXPECT_EQ(SeededRandom(kSeededRandomSeedValueOne).Next(7), 7u);
  // The span is 6, so a draw of 1.0 gives 3 + 6 = 9. Callers must expect the upper bound, however
  // rare it is.
  EXPECT_EQ(SeededRandom(kSeededRandomSeedValueOne).Range(3, 9), 9u);
  // An index built from such a draw stays inside the alphabet.
  EXPECT_EQ(SeededRandom(kSeededRandomSeedValueOne).RandomString(1, "abc"), "c");
}

TEST(SeededRandomTest, SetSeedReplaysAndBit31DoesNotMatter) {
  SeededRandom a(5);
  const float first = a.Value();
  a.Value();
  a.SetSeed(5);
  EXPECT_EQ(a.Value(), first);

  SeededRandom low(12345);
  // Core values are taken modulo 2^31, and carries in sums and products move only upward, so the
  // top bit of the seed cannot affect a result.
  SeededRandom high(static_cast<int32_t>(12345u | 0x80000000u));
  EXPECT_LT(high.Seed(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(low.Value(), high.Value());

  SeededRandom wide(0);
  wide.SetSeed(0x100000005LL);  // cut to its low 32 bits
  EXPECT_EQ(wide.Seed(), 5);
}

TEST(SeededRandomTest, DegenerateAndWrappedRanges) {
  SeededRandom r(42);
  EXPECT_EQ(r.Next(0), 0u);
  EXPECT_EQ(r.Range(5, 5), 5u);
  // Range(10, 5) draws from the wrapped span 2^32 - 5 and wraps the sum.
  SeededRandom probe(9);
  const float v = probe.Value();
  // The unsigned difference 5 - 10 is 4294967291. Both this sum and the one inside Range wrap
  // modulo 2^32.
  const uint32_t expected = 10u + SeededRandom::TruncateToUnsigned(v * 4294967291.0f);
  SeededRandom wrapped(9);
  EXPECT_EQ(wrapped.Range(10, 5), expected);
}

TEST(SeededRandomTest, FloatDerivedDrawsFollowTheirFormulas) {
  SeededRandom probe(3);
  const float v = probe.Value();
  SeededRandom r(3);
  EXPECT_EQ(r.RangeFloat(2.0f, 5.0f), 3.0f * v + 2.0f);
  r.SetSeed(3);
  EXPECT_EQ(r.Scaled(4.0f), v * 4.0f);
  r.SetSeed(3);
  // The threshold equals the scaled draw exactly, so the comparison fails on equality.
  EXPECT_EQ(r.ChanceOf(v * 2.0f, 2.0f), false);  // strictly less is needed
}

TEST(SeededRandomTest, TruncationToUnsignedSaturates) {
  EXPECT_EQ(SeededRandom::TruncateToUnsigned(-3.5f), 0u);
  EXPECT_EQ(SeededRandom::TruncateToUnsigned(std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(SeededRandom::TruncateToUnsigned(2.9f), 2u);
  // 2^32 is one above the largest unsigned value, and a plain C++ cast of it would be undefined.
  EXPECT_EQ(SeededRandom::TruncateToUnsigned(4294967296.0f), 0xFFFFFFFFu);
}

TEST(SeededRandomTest, ShuffleMovesEveryItemOfASmallList) {
  for (int32_t seed : {0, 1, 42, 1000, -77}) {
    SeededRandom r(seed);
    std::vector<std::string> two{"A", "B"};
    r.Shuffle(two);
    // No item may keep its place, so two items have to swap. With three, only the two rotations
    // BCA and CAB qualify.
    EXPECT_EQ(two, (std::vector<std::string>{"B", "A"}));
    std::array<char, 3> three{'A', 'B', 'C'};
    r.Shuffle(three);
    EXPECT_NE(three[0], 'A');
    EXPECT_NE(three[1], 'B');
    EXPECT_NE(three[2], 'C');
  }
  std::vector<int> one{1};
  SeededRandom r(0);
  r.Shuffle(one);
  EXPECT_EQ(r.NextRaw(), 12345);  // nothing was drawn
}

TEST(SeededRandomTest, RandomStringDrawsTwoCoreValuesPerCharacter) {
  SeededRandom r(0);
  EXPECT_EQ(r.RandomString(0, "xyz"), "");
  EXPECT_EQ(r.NextRaw(), 12345);  // nothing consumed

  SeededRandom probe(0);
  const std::string alphabet = "0123456789";
  std::string expected;
  // Indexes 0, 3, 1, 4, 3 from seed 0 spell "03143".
  for (int i = 0; i < 5; ++i) expected += alphabet[probe.Next(10)];
  SeededRandom s(0);
  EXPECT_EQ(s.RandomString(5, alphabet), expected);
  // Characters are code points, never parts of one.
  SeededRandom u(1);
  const std::string text = u.RandomString(4, "\xC3\xA9\xE2\x82\xAC");  // é€
  // The characters take two and three bytes, so four of them need 8 to 12 bytes.
  EXPECT_TRUE(text.size() >= 8 && text.size() <= 12);
  EXPECT_THROW(SeededRandom(0).RandomString(1, ""), std::invalid_argument);
}

}  // namespace
}  // namespace riposte
