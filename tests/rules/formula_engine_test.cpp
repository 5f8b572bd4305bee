/*
 * Calls the built-in formulas by name through the process-wide FormulaEngine and compares the
 * answers with values worked out by hand. The fixture empties and refills the engine for each
 * test, since the functions in it keep state such as the generator behind the random triple. Bad
 * arithmetic and missing arguments throw, while the range test answers 0 instead. The sampling
 * helper builds function objects directly and bypasses the engine.
 */
#include "rules/formula_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using riposte::FormulaEngine;
using riposte::FormulaNames;
using riposte::FormulaResult;

// Sample arguments: `count` whole draws in [low, high), the same on every new function.
template <class Function>
void ExpectRepeatableWholeSamples(size_t count, double low, double high) {
  // Two separate objects are sampled once each, so equal values show that the draws depend on no
  // state shared between instances. GetValue counts from 1.
  Function a;
  Function b;
  a.SampleArguments();
  b.SampleArguments();
  ASSERT_EQ(a.values().size(), count);
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    EXPECT_GE(a.GetValue(i), low);
    EXPECT_LT(a.GetValue(i), high);
    EXPECT_EQ(a.GetValue(i), std::floor(a.GetValue(i)));
    EXPECT_EQ(a.GetValue(i), b.GetValue(i));
  }
}

class FormulaEngineTest : public ::testing::Test {
 protected:
  // Clear has to come first: InstallBuiltIns keeps functions that are already there, and a kept
  // generator would not start again at its first draws.
  void SetUp() override {
    FormulaEngine::Clear();
    FormulaEngine::InstallBuiltIns();
  }
  void TearDown() override { FormulaEngine::Clear(); }

  static FormulaResult Call(std::string_view name, std::vector<double> args) {
    return FormulaEngine::Call(name, args);
  }
};

TEST_F(FormulaEngineTest, SubtractQuotientIsCheckedAgainstTheFloatRange) {
  struct Row {
    double a, b, c;
    double result;
  };
  // The formula is a - b / c: 10 - 6 / 3 = 8, 1 - 1 / 4 = 0.75 and -2 - 9 / -3 = 1.
  const Row rows[] = {{10, 6, 3, 8}, {1, 1, 4, 0.75}, {-2, 9, -3, 1}};
  for (const Row& row : rows) {
    const FormulaResult v = Call(FormulaNames::kSubtractQuotient, {row.a, row.b, row.c});
    EXPECT_EQ(std::get<double>(v), row.result) << row.a << " " << row.b << " " << row.c;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In order: a division by zero, 0 / 0, a NaN argument, and 1e39, which a double holds but which
  // lies above the largest float, about 3.4e38.
  const std::array<std::array<double, 3>, 4> bad = {{{1, 1, 0}, {0, 0, 0}, {nan, 1, 1}, {1e39, 0, 1}}};
  for (const auto& args : bad) {
    EXPECT_THROW(FormulaEngine::Call(FormulaNames::kSubtractQuotient, args),
                 riposte::FormulaArithmeticError);
  }
  // Callers catch the engine's errors as one family.
  EXPECT_THROW(Call(FormulaNames::kSubtractQuotient, {1, 2}), riposte::FormulaError);
}

TEST_F(FormulaEngineTest, RandomTripleAppendsThreeWholeDrawsToTheArguments) {
  const auto first = std::get<std::vector<double>>(Call(FormulaNames::kRandomTriple, {0.5}));
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], 0.5);
  // The seed-42 generator's first draws, 1 + draw mod 254.
  EXPECT_EQ(first[1], 9.0);
  EXPECT_EQ(first[2], 78.0);
  EXPECT_EQ(first[3], 119.0);
  // The generator goes on between calls; the arguments do not pile up.
  for (int i = 0; i < 200; ++i) {
    const auto list = std::get<std::vector<double>>(Call(FormulaNames::kRandomTriple, {}));
    ASSERT_EQ(list.size(), 3u);
    for (double d : list) {
      // 1 + draw mod 254 lies between 1 and 254, so 255 is an exclusive bound.
      EXPECT_GE(d, 1.0);
      EXPECT_LT(d, 255.0);
      EXPECT_EQ(d, static_cast<double>(static_cast<int>(d)));
    }
  }
}

TEST_F(FormulaEngineTest, UnknownNamesFailAndInstallingAgainKeepsTheFunctions) {
  EXPECT_EQ(FormulaEngine::Find("nothing"), nullptr);
  EXPECT_THROW(Call("nothing", {}), riposte::FormulaError);
  riposte::FormulaFunction* triple = FormulaEngine::Find(FormulaNames::kRandomTriple);
  ASSERT_NE(triple, nullptr);
  FormulaEngine::InstallBuiltIns();
  // The same address means that a pointer obtained from Find stays valid over a second install.
  EXPECT_EQ(FormulaEngine::Find(FormulaNames::kRandomTriple), triple);
  EXPECT_THROW(riposte::MathUtils::CheckFinite(std::numeric_limits<double>::infinity()),
               riposte::FormulaArithmeticError);
}

TEST_F(FormulaEngineTest, TheLogFunctionAddsRootAndDecimalLogAndTakesTheNaturalLog) {
  const double e = std::exp(1.0);
  // sqrt(4) + log10(10) - ln(e) = 2 + 1 - 1 = 2, with a tolerance because e is rounded.
  EXPECT_NEAR(std::get<double>(Call(FormulaNames::kLog, {4, 10, e})), 2.0, 1e-12);
  // The absolute value: 1 + 0 - ln(e^3) = -2.
  EXPECT_NEAR(std::get<double>(Call(FormulaNames::kLog, {1, 1, e * e * e})), 2.0, 1e-12);
  // A log of 0 is not a number in the float range.
  EXPECT_THROW(Call(FormulaNames::kLog, {4, 0, e}), riposte::FormulaArithmeticError);
  ExpectRepeatableWholeSamples<riposte::LogFormulaFunction>(5, 10.0, 10000.0);
}

TEST_F(FormulaEngineTest, TheRangeTestComparesTwoPairsAndFailsOnWhatIsNoNumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    std::vector<double> args;
    double result;
  };
  // The answer is 1 when first <= second and third >= fourth, so {2, 1, 5, 0} fails on its first
  // pair and {1, 1, 0, 1} on its second.
  const Row rows[] = {{{1, 2, 3, 3}, 1}, {{2, 1, 5, 0}, 0}, {{1, 1, 0, 1}, 0}, {{-3, -3, 7, -7}, 1},
                      {{nan, 2, 3, 3}, 0}, {{1, 2, nan, 3}, 0}, {{1, 2, 3}, 0}, {{}, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(std::get<double>(Call(FormulaNames::kRangeTest, row.args)), row.result) << ::testing::PrintToString(row.args);
  }
  // A text in the second pair fails it.
  riposte::RangeTestFormula f;
  f.AddValue(1.0);
  f.AddValue(2.0);
  f.AddValue(std::string("x"));
  f.AddValue(0.0);
  EXPECT_EQ(std::get<double>(f.Evaluate()), 0.0);
  ExpectRepeatableWholeSamples<riposte::RangeTestFormula>(4, 0.0, 4.0);
}

}  // namespace
