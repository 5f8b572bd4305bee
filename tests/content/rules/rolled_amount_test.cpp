/*
 * Checks how a RolledAmount turns its value, spread and shape into whole amounts. Most tests build
 * one with a ready value and seed the shared random source, so that both results and the number of
 * draws can be repeated. The fixture at the end covers deferred amounts, which look their value up
 * in a level table on first use, need a player for it and then keep what they found.
 */
#include "content/rules/rolled_amount.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/internal/config/level_tables.h"
#include "foundation/random/random_utils.h"
#include "foundation/random/seeded_random.h"
#include "platform/engine/debug.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Deferred is cleared so that Value is used as given, with no table lookup and no need for a
// player.
RolledAmount Make(float value, float spread, float shape) {
  RolledAmount amount;
  amount.Deferred = false;
  amount.Value = value;
  amount.Spread = spread;
  amount.Shape = shape;
  return amount;
}

// The next draw of the shared source, as a fresh source of the seed gives it after `skip` draws.
float DrawAfter(int32_t seed, int skip) {
  SeededRandom fresh(seed);
  for (int i = 0; i < skip; ++i) (void)fresh.RangeFloat(0.0f, 1.0f);
  return fresh.RangeFloat(0.0f, 1.0f);
}

// 175 has 17 in front, which becomes 15 and gives 150; 999 carries over to 1000. Zero and negative
// input give 1.
TEST(RolledAmountTest, RoundNiceKeepsOneOrTwoLeadingDigitsTheSecondAMultipleOfFive) {
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 1},     {1, 1},     {-4, 1},     {2, 2},       {7, 7},       {12, 10},
      {13, 15},   {95, 95},   {99, 100},   {175, 150},   {999, 1000},  {1234, 1000},
      {1380, 1500},
  };
  for (auto [in, out] : cases) EXPECT_EQ(RolledAmount::RoundNice(in), out) << in;
  EXPECT_GT(RolledAmount::RoundNice(INT64_MAX), 0) << "capped, not wrapped";
}

// Shape 0 ignores the spread of 0.5: 37.9 is floored to 37 and then rounded to 35 each time.
TEST(RolledAmountTest, NoSpreadShapeGivesTheRoundedFloorWithoutADraw) {
  RandomUtils::SetSeed(5);
  RolledAmount amount = Make(37.9f, 0.5f, 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(amount.Roll(), 35);
  EXPECT_EQ(RandomUtils::RangeFloat(0.0f, 1.0f), DrawAfter(5, 0)) << "no draw was made";
}

TEST(RolledAmountTest, EveryOtherShapeMakesTwoDrawsPerRoll) {
  for (float shape : {1.0f, 0.5f, 3.0f}) {
    RandomUtils::SetSeed(9);
    RolledAmount amount = Make(140.0f, 0.3f, shape);
    (void)amount.Roll();
    (void)amount.Roll();
    // Two rolls of two draws use up four numbers, so the next one must be the fifth of the seed.
    EXPECT_EQ(RandomUtils::RangeFloat(0.0f, 1.0f), DrawAfter(9, 4)) << shape;
  }
}

// 5.25 becomes 6 a quarter of the time and 5 otherwise, which keeps the mean: 0.75 x 5 + 0.25 x 6
// = 5.25. RoundNice leaves both numbers alone, so they can be counted directly.
TEST(RolledAmountTest, WithoutSpreadTheEvenShapeRoundsStochasticallyKeepingTheMean) {
  RandomUtils::SetSeed(11);
  RolledAmount amount = Make(5.25f, 0.0f, 1.0f);
  int fives = 0, sixes = 0;
  constexpr int kRolls = 4000;
  for (int i = 0; i < kRolls; ++i) {
    const int64_t got = amount.Roll();
    fives += got == 5;
    sixes += got == 6;
  }
  EXPECT_EQ(fives + sixes, kRolls);
  EXPECT_NEAR(fives / double(kRolls), 0.75, 0.03);
}

TEST(RolledAmountTest, RollsStayAtOrAboveZeroAndKeepTheirMeanInEachShape) {
  struct Case {
    float value, spread, shape;
    int64_t lowest, highest;  // before RoundNice
  };
  // For 200 the reach is 200 x 0.25 = 50, giving 150 to 250, and rounding up a fraction may add
  // one more, hence 251.
  const Case cases[] = {
      {1.5f, 1.0f, 1.0f, 0, 4},      // the lower reach capped at floor(a)
      {1.5f, 1.0f, 0.5f, 0, 4},
      {200.0f, 0.25f, 1.0f, 150, 251},
      {200.0f, 0.25f, 0.2f, 150, 251},
  };
  for (const Case& c : cases) {
    RandomUtils::SetSeed(3);
    RolledAmount amount = Make(c.value, c.spread, c.shape);
    for (int i = 0; i < 2000; ++i) {
      const int64_t got = amount.Roll();
      // Rolls come back already rounded, so the bounds are rounded as well; a lowest of 0
      // therefore demands at least 1.
      EXPECT_GE(got, RolledAmount::RoundNice(c.lowest)) << c.value << " " << c.shape;
      EXPECT_LE(got, RolledAmount::RoundNice(c.highest)) << c.value << " " << c.shape;
    }
  }
}

TEST(RolledAmountTest, TheMinimumIsTheLowerReachNotRounded) {
  struct Case {
    float value, spread;
    int64_t minimum;
  };
  // A reach above the value is capped: 100 with spread 2 gives 0, not -100. For 101 the reach of
  // 10.1 counts as 10, which leaves 91; RoundNice would have made that 90.
  const Case cases[] = {{100.0f, 0.25f, 75}, {100.0f, 2.0f, 0}, {37.9f, 0.0f, 37}, {101.0f, 0.1f, 91}};
  for (const Case& c : cases) EXPECT_EQ(Make(c.value, c.spread, 1.0f).GetMinimum(), c.minimum) << c.value;
}

class DeferredAmountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.load_string(R"(<s>
      <table name="coins"><range min="0" max="4" value="40"/><range min="5" max="9" value="120"/></table>
    </s>)"));
    LevelTableSet::Instance().Load(doc_.first_child());
  }
  // The table set is a singleton, so the coins table must not outlast the test.
  void TearDown() override { LevelTableSet::Instance().Clear(); }
  RolledAmount Read(const char* xml) {
    // This document is gone when Read returns, so the table name needed by a later lookup must not
    // depend on it.
    pugi::xml_document element;
    EXPECT_TRUE(element.load_string(xml));
    return RolledAmount(element.first_child());
  }
  pugi::xml_document doc_;
  testing::ScopedRuleHooks hooks_;
};

// Level 6 falls in the range 5 to 9, so the value is 120 x 0.5 = 60. A second lookup at level 1
// would give 40 x 0.5 = 20.
TEST_F(DeferredAmountTest, ATableValueIsTakenOnceAtThePlayersLevelTimesTheScale) {
  hooks_->level = 6;
  RolledAmount amount = Read(R"(<rolledAmount name="coins" scale="0.5"/>)");
  EXPECT_EQ(amount.GetKindCode(), RolledAmount::kKind);
  EXPECT_TRUE(amount.Deferred);
  EXPECT_EQ(amount.Roll(), 60);
  hooks_->level = 1;
  EXPECT_EQ(amount.Roll(), 60) << "the value is kept";
  EXPECT_FALSE(amount.Deferred);
  // An empty base defers too; an unknown table gives 0 and keeps it.
  RolledAmount unknown = Read(R"(<rolledAmount name="nosuch" base="" scale="2"/>)");
  EXPECT_EQ(unknown.GetMinimum(), 0);
  EXPECT_FALSE(unknown.Deferred);
  EXPECT_EQ(unknown.Value, 0.0f);
  RolledAmount fixed = Read(R"(<rolledAmount base="12.5" spread="0.2" shape="0.5"/>)");
  EXPECT_FALSE(fixed.Deferred);
  EXPECT_EQ(fixed.Spread, 0.2f);
  EXPECT_EQ(fixed.Shape, 0.5f);
}

// A missing player leaves the amount deferred, unlike an unknown table, which settles it at 0.
// Once there is a player, GetMinimum does the lookup just as Roll does: level 2 gives 40 x 1 = 40.
TEST_F(DeferredAmountTest, WithoutAPlayerTheLookupFailsAndTriesAgainNextTime) {
  engine::LogCapture log;
  hooks_->hasPlayer = false;
  RolledAmount amount = Read(R"(<rolledAmount name="coins" scale="1"/>)");
  EXPECT_EQ(amount.Roll(), 0);
  EXPECT_TRUE(amount.Deferred);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "coins"));
  hooks_->hasPlayer = true;
  hooks_->level = 2;
  EXPECT_EQ(amount.GetMinimum(), 40);
  EXPECT_FALSE(amount.Deferred);
}

}  // namespace
}  // namespace riposte
