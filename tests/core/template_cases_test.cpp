/*
 * Checks the individual template cases without rendering a template. GenerateArguments fills a
 * case's value list and ComputeExpected works out the answer from it, so the tests either draw
 * values and repeat the calculation or add fixed values themselves. Values are read by an index
 * that starts at one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/selftest/template_test_case.h"

namespace riposte {
namespace {

TEST(TemplateCasesTest, ArithmeticValuesLieBetweenOneAnd254) {
  ArithmeticTemplateTest arithmetic;
  for (int round = 0; round < 1000; ++round) {
    // Each round must begin with an empty list, since exactly four values are expected and indices
    // 1 to 4 must read the new ones.
    arithmetic.ClearValues();
    arithmetic.GenerateArguments();
    ASSERT_EQ(arithmetic.values().size(), 4u);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_GE(arithmetic.GetValue(i), 1.0);
      EXPECT_LE(arithmetic.GetValue(i), 254.0);
    }
    const double expected = std::get<double>(arithmetic.ComputeExpected());
    EXPECT_NEAR(expected, arithmetic.GetValue(1) * arithmetic.GetValue(2) + arithmetic.GetValue(3) -
                              arithmetic.GetValue(4),
                1e-9);
  }
}

TEST(TemplateCasesTest, AbsoluteCompareFallsThroughOnEqualMagnitudes) {
  const struct {
    double x1, x2, x3, x4;
    int32_t expected;
  } cases[] = {
      {-5, 3, 100, 1, 1},  // |x1| > |x2|
      {-5, 5, 4, 9, 1},    // equal: the roots decide, 2 < 3
      {5, -5, 9, 4, 0},
      {2, 7, 9, 9, 0},
  };
  for (const auto& c : cases) {
    AbsoluteCompareTemplateTest compare;
    // The order of adding decides the index. In the first row 100 against 1 would give 0 by roots,
    // so the result 1 shows that the second pair was not consulted.
    for (double x : {c.x1, c.x2, c.x3, c.x4}) compare.AddValue(x);
    EXPECT_EQ(std::get<int32_t>(compare.ComputeExpected()), c.expected) << c.x1 << " " << c.x2;
  }
  AbsoluteCompareTemplateTest drawn;
  drawn.GenerateArguments();
  ASSERT_EQ(drawn.values().size(), 10u);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_GE(drawn.GetValue(i), -1000.0);
    EXPECT_LE(drawn.GetValue(i), 999.0);
  }
}

TEST(TemplateCasesTest, TextsCycleAndTheFirstComesAgainFifth) {
  EXPECT_EQ(TextCycleTemplateTest::Texts[0], TextCycleTemplateTest::Texts[4]);
  TextCycleTemplateTest cycle;
  std::set<std::string> seen;
  // One draw more than there are texts takes the cycle past its end and back to the first text,
  // which leaves the index at 1. The set keeps repeated texts once.
  for (int i = 0; i < TextCycleTemplateTest::kTextCount + 1; ++i) {
    cycle.ClearValues();
    cycle.GenerateArguments();
    seen.insert(std::get<std::string>(cycle.ComputeExpected()));
  }
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_EQ(cycle.TextIndex, 1);
}

TEST(TemplateCasesTest, TheMixedCaseNamesAndScores) {
  MixedTemplateTest mixed;
  mixed.GenerateArguments();
  ASSERT_EQ(mixed.values().size(), 3u);
  const std::string name = *mixed.GetString(1);
  EXPECT_EQ(name.size(), 10u);
  // Widened before adding, because the sum of two 32-bit numbers, and four times that sum, may not
  // fit in 32 bits.
  const int64_t score = 4 * (int64_t{mixed.GetInt(2)} + mixed.GetInt(3));
  EXPECT_EQ(std::get<std::string>(mixed.ComputeExpected()), name + " scores " + std::to_string(score) + " points");
}

}  // namespace
}  // namespace riposte
