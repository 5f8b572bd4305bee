// The pure formulas of the rule state: roundings, level factor, chance, frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "content/rules/amount_math.h"
#include "content/rules/rule_state.h"
#include "data/master_settings.h"
#include "foundation/random/random_utils.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Checks the arithmetic of RuleState and the amounts helpers by calling static functions on tables
// of inputs and comparing exact results. The fixture's hooks object supplies the price exponent
// that RoundToPrecision reads, so a test sets it before the call. Level scale, frame divisor and
// default items are static state instead, set through RuleState itself. The last test needs
// neither and runs without the fixture.
class RuleFormulasTest : public ::testing::Test {
 protected:
  testing::ScopedRuleHooks hooks;
};

TEST_F(RuleFormulasTest, RoundToPrecisionKeepsDigitsRoundingUp) {
  struct Case {
    int exponent;
    int64_t amount;
    int digits;
    int64_t expected;
  } cases[] = {
      {4, 12345, 2, 124},   // 123.45 up
      {4, 12300, 2, 123},   // exact stays
      {0, 77, 0, 77},       // no precision: unchanged
      {2, -150, 0, -1},     // -1.5 rounds toward +infinity
      {0, 5, 2, 500},       // a negative exponent scales up
  };
  // The amount is divided by ten to the power of exponent minus digits, then rounded up. 12345
  // with exponent 4 and 2 digits is 12345 / 100 = 123.45, giving 124; 5 with exponent 0 and 2
  // digits is 5 * 100 = 500.
  for (const Case& c : cases) {
    hooks->priceExponent = c.exponent;
    EXPECT_EQ(RuleState::RoundToPrecision(c.amount, c.digits), c.expected)
        << c.amount << " e" << c.exponent << " d" << c.digits;
  }
}

TEST_F(RuleFormulasTest, RoundToPrecisionCapsInsteadOfWrapping) {
  hooks->priceExponent = 0;
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(RuleState::RoundToPrecision(max, 3), max);
  // The negative side caps at the type's minimum, which is one below -max, so the result is not
  // the input handed back.
  EXPECT_EQ(RuleState::RoundToPrecision(-max, 3), std::numeric_limits<int64_t>::min());
}

TEST_F(RuleFormulasTest, RoundToFiveAndMultiple) {
  // Values go to the nearest multiple of five, on both sides of zero: 12 is two away from 10 and
  // three from 15, so it gives 10, while 13 gives 15.
  const std::pair<int, int> five[] = {{5, 5},   {-5, -5}, {6, 5},   {8, 10},
                                      {12, 10}, {13, 15}, {-8, -10}, {0, 0}};
  for (auto [in, out] : five) EXPECT_EQ(RuleState::RoundToFive(in), out) << in;
  // 14 lies halfway between 12 and 16 and goes to 16. A multiple of 0 has nothing to round to, so
  // the value comes back as it is.
  EXPECT_EQ(RuleState::RoundToMultiple(14, 4), 16);
  EXPECT_EQ(RuleState::RoundToMultiple(13, 4), 12);
  EXPECT_EQ(RuleState::RoundToMultiple(13, 0), 13);
}

TEST_F(RuleFormulasTest, LevelFactorWithAndWithoutScale) {
  // The factor doubles for each full scale of levels: 10 / 10 gives 2^1 = 2 and -20 / 10 gives
  // 2^-2 = 0.25. A scale that is zero, negative or NaN switches the effect off with a factor of
  // exactly 1.
  RuleState::SetLevelScale(10.0f);
  EXPECT_FLOAT_EQ(RuleState::LevelFactor(10.0f), 2.0f);
  EXPECT_FLOAT_EQ(RuleState::LevelFactor(-20.0f), 0.25f);
  for (float scale : {0.0f, -3.0f, std::nanf("")}) {
    RuleState::SetLevelScale(scale);
    EXPECT_EQ(RuleState::LevelFactor(5.0f), 1.0f) << scale;
  }
}

TEST_F(RuleFormulasTest, ChanceDrawsExceptAboveOne) {
  RandomUtils::SetSeed(1234);
  const float first = RandomUtils::Value();
  RandomUtils::SetSeed(1234);
  EXPECT_TRUE(RuleState::Chance(1.5f));  // no draw
  // Seeing the first value of the seed again proves that the call consumed nothing from the shared
  // random sequence. An added or dropped draw would shift every later result of a seeded run.
  EXPECT_EQ(RandomUtils::Value(), first);

  RandomUtils::SetSeed(1234);
  EXPECT_TRUE(RuleState::Chance(1.0f));  // draws
  EXPECT_NE(RandomUtils::Value(), first);

  int passed = 0;
  for (int i = 0; i < 200; ++i) passed += RuleState::Chance(0.0f) ? 1 : 0;
  EXPECT_EQ(passed, 0);
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(RuleState::Chance(1.0f));
}

TEST_F(RuleFormulasTest, DoubleSpeedFrameRate) {
  // The rate is 60 divided by the divisor, so 3 gives 20. Divisors below 1 count as 1, which also
  // avoids a division by zero.
  const std::pair<int, int> cases[] = {{2, 30}, {1, 60}, {3, 20}, {0, 60}, {-1, 60}};
  for (auto [divisor, rate] : cases) {
    RuleState::SetDoubleSpeedFrameDivisor(divisor);
    EXPECT_EQ(RuleState::GetDoubleSpeedFrameRate(), rate) << divisor;
  }
}

TEST_F(RuleFormulasTest, InitialValuesWithoutADocument) {
  EXPECT_EQ(RuleState::GetTimeDivisor(), 1);
  EXPECT_EQ(RuleState::GetSlowMotionDivisor(), 10);
  EXPECT_EQ(RuleState::GetSlowMotionDuration(), 100.0f);
  EXPECT_EQ(RuleState::GetMaxEnergy(), 5);
  EXPECT_EQ(RuleState::GetTargetFrameRate(), 60);
  // This is static state that the test above changes, so the check relies on RuleState being back
  // at its initial values between tests.
  EXPECT_EQ(RuleState::GetDoubleSpeedFrameDivisor(), 2);
  EXPECT_EQ(RuleState::GetDamageLevelCap(), 20000.0f);
  EXPECT_EQ(RuleState::GetPriceFactor(), 1.0f);
  EXPECT_EQ(RuleState::GetNotificationDelaySeconds(), 172800);
  EXPECT_EQ(RuleState::GetValueCap(), 30000000u);
  EXPECT_EQ(RuleState::GetComboWindowTicks(), 0);
  EXPECT_TRUE(RuleState::GetNewsPending());
}

TEST_F(RuleFormulasTest, DefaultItemsFirstPairWins) {
  // The list keeps both weapon entries and the lookup stops at the first. A category without an
  // entry gives an empty string, not an error.
  RuleState::DefaultItems() = {{"weapon", "stick"}, {"armour", "vest"}, {"weapon", "club"}};
  EXPECT_EQ(RuleState::GetDefaultItem("weapon"), "stick");
  EXPECT_EQ(RuleState::GetDefaultItem("shield"), "");
}

TEST(AmountMathTest, ConversionsRefuseNonFiniteAndCap) {
  const double inf = std::numeric_limits<double>::infinity();
  // NaN and infinity become 0, while a finite value outside the 64-bit range goes to the nearer
  // end of it.
  EXPECT_EQ(amounts::Truncate(std::nan(""), "t"), 0);
  EXPECT_EQ(amounts::Ceiling(inf, "t"), 0);
  EXPECT_EQ(amounts::Truncate(1e30, "t"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(amounts::Truncate(-1e30, "t"), std::numeric_limits<int64_t>::min());
  // Ties go to the even neighbour, so 37.5 rises to 38 but 36.5 falls to 36; other values go to
  // the nearest integer.
  const std::pair<double, int64_t> even[] = {{37.5, 38}, {36.5, 36}, {-2.5, -2}, {2.4, 2}, {2.6, 3}};
  for (auto [in, out] : even) EXPECT_EQ(amounts::RoundHalfEven(in, "t"), out) << in;
  EXPECT_EQ(amounts::Add(std::numeric_limits<int64_t>::max(), 1, "t"),
            std::numeric_limits<int64_t>::max());
  EXPECT_EQ(amounts::Multiply(-4, std::numeric_limits<int64_t>::max(), "t"),
            std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace riposte
