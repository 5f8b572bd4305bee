/*
 * Checks a static bag of numbers that hands out each of 0 to kSize - 1 once before it refills.
 * Drawing moves a number from the pool to the used list, and a seed decides how many start out as
 * used. Since the bag is static, tests reset it before looking at its contents.
 */
#include "device/internal/shuffle_bag.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/random.h"

namespace riposte {
namespace {

class ShuffleBagTest : public ::testing::Test {
 protected:
  // The engine's generator is global, so it is put into a known state before each test and set
  // back to 0 afterwards.
  void SetUp() override { engine::Random::InitState(7); }
  void TearDown() override {
    ShuffleBag::Reset(0);
    engine::Random::InitState(0);
  }
};

TEST_F(ShuffleBagTest, OneRoundDrawsEveryNumberOnce) {
  ShuffleBag::Reset(0);
  std::set<int> seen;
  for (int i = 0; i < ShuffleBag::kSize; ++i) {
    const int n = ShuffleBag::Next();
    ASSERT_GE(n, 0);
    ASSERT_LT(n, ShuffleBag::kSize);
    seen.insert(n);
  }
  // kSize draws giving kSize different values means that none was repeated.
  EXPECT_EQ(seen.size(), static_cast<size_t>(ShuffleBag::kSize));
  EXPECT_TRUE(ShuffleBag::Pool().empty());
}

TEST_F(ShuffleBagTest, ASeedSetsNumbersAsideUntilTheRefill) {
  ShuffleBag::Reset(100);
  EXPECT_EQ(ShuffleBag::Seed(), 100);
  const std::set<int16_t> aside(ShuffleBag::Used().begin(), ShuffleBag::Used().end());
  ASSERT_EQ(aside.size(), 100u);
  // With 100 numbers set aside, kSize - 100 draws empty the pool without meeting one of them.
  for (int i = 0; i < ShuffleBag::kSize - 100; ++i) {
    ASSERT_EQ(aside.count(static_cast<int16_t>(ShuffleBag::Next())), 0u) << "draw " << i;
  }
  EXPECT_TRUE(ShuffleBag::Pool().empty());
  ShuffleBag::Next();  // refills from the used list
  EXPECT_EQ(ShuffleBag::Pool().size() + ShuffleBag::Used().size(), static_cast<size_t>(ShuffleBag::kSize));
  // The refill clears the used list, and the draw that caused it then adds its own number.
  EXPECT_EQ(ShuffleBag::Used().size(), 1u);
}

TEST_F(ShuffleBagTest, SeedsKeepTheirSignedRemainder) {
  struct Case {
    int seed;
    int16_t stored;
    size_t aside;
  };
  // The remainder by 32767 takes the sign of the seed: 32770 gives 3 and -32769 gives -2. A
  // negative result sets nothing aside.
  const Case cases[] = {{-5, -5, 0}, {32767 + 3, 3, 3}, {-32767 - 2, -2, 0}};
  for (const Case& c : cases) {
    ShuffleBag::Reset(c.seed);
    EXPECT_EQ(ShuffleBag::Seed(), c.stored) << c.seed;
    EXPECT_EQ(ShuffleBag::Used().size(), c.aside) << c.seed;
  }
  // Setting the seed it holds does not reset.
  ShuffleBag::Reset(3);
  ShuffleBag::Next();
  ShuffleBag::SetSeedModulo(32767 + 3);
  ShuffleBag::SetSeed(3);
  // Three set aside plus one drawn make 4; a reset would have brought this back to 3.
  EXPECT_EQ(ShuffleBag::Used().size(), 4u);
  // Cut to 16 bits 65540 is 4, not the seed: the bag resets with the whole value.
  ShuffleBag::SetSeed(65536 + 4);
  // 65540 - 2 * 32767 = 6.
  EXPECT_EQ(ShuffleBag::Seed(), 6);
}

TEST_F(ShuffleBagTest, RangesPutTheirBoundsInOrder) {
  // An empty range yields 0, not its bound.
  EXPECT_EQ(ShuffleBag::Range(5, 5), 0);
  for (int i = 0; i < 200; ++i) {
    const int forward = ShuffleBag::Range(3, 10);
    const int reversed = ShuffleBag::Range(10, 3);
    EXPECT_GE(forward, 3);
    EXPECT_LT(forward, 10);
    EXPECT_GE(reversed, 3);
    EXPECT_LT(reversed, 10);
    const int sign = ShuffleBag::RandomSign();
    EXPECT_TRUE(sign == -1 || sign == 0);
  }
}

}  // namespace
}  // namespace riposte
