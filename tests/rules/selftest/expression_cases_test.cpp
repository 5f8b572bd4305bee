// The template self-test's expression cases: worked arguments against their expected values,
// the template texts against the expression engine, and the draws repeating.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/selftest/expression_cases.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Checks each case along two paths: the value ComputeExpected works out in C++ and the text the
// template engine gives for the same arguments.
class ExpressionCasesTest : public engine::testing::EngineTest {
 protected:
  // The case's text with its arguments, evaluated as the template's expression.
  static std::string Rendered(TemplateTestCase& c) {
    // The expansion must come first, because it writes the arguments into the text that is
    // evaluated next. It changes the case, so the parameter is not const.
    c.ExpandPlaceholders();
    return TextTemplate::Evaluate(c.text());
  }
  static void Set(TemplateTestCase& c, const std::vector<double>& values) {
    // Values are appended, so a case used for several rows has to drop the old ones first.
    c.ClearValues();
    for (double v : values) c.AddValue(v);
  }
};

TEST_F(ExpressionCasesTest, TheEqualityCaseHoldsOnEqualFirstsOrUnequalSeconds) {
  struct Row {
    std::vector<double> args;
    int32_t expected;
  };
  EqualityCase c;
  // The result is 1 when the first two are equal or the last two differ. In 0, 1, 1, 1 neither
  // holds, which gives 0; in 0, 1, 0, 1 the second pair differs, which gives 1.
  for (const Row& row : {Row{{1, 1, 0, 0}, 1}, Row{{0, 1, 1, 1}, 0}, Row{{0, 1, 0, 1}, 1}}) {
    Set(c, row.args);
    EXPECT_EQ(std::get<int32_t>(c.ComputeExpected()), row.expected);
    EXPECT_TRUE(TemplateTestCase::ResultsMatch(Rendered(c), std::to_string(row.expected))) << c.text();
  }
}

TEST_F(ExpressionCasesTest, TheMixedCaseLosesItsLogTermWhenTheFifthIsOne) {
  MixedFunctionCase c;
  Set(c, {16, 2, 3, 100, 1, 2, 2});
  // The log term is left out here. With cos 2 near -0.416 and sin 3 near 0.141 the value is about
  // 2 + 3.443 = 5.443.
  const double expected = 2 + std::fabs(4 + std::cos(2.0) - std::sin(3.0));
  EXPECT_NEAR(std::get<double>(c.ComputeExpected()), expected, 1e-12);
  EXPECT_TRUE(TemplateTestCase::ResultsMatch(Rendered(c), TestValueText(c.ComputeExpected()))) << c.text();
}

TEST_F(ExpressionCasesTest, EveryCaseRendersItsExpectedValueAndDrawsTheSameOnEveryRun) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<User/>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
  GameData::Profile()->SetLevel(7);
  auto cases = [] {
    std::vector<std::unique_ptr<TemplateTestCase>> list;
    list.push_back(std::make_unique<ProductSumCase>());
    list.push_back(std::make_unique<EqualityCase>());
    list.push_back(std::make_unique<MixedFunctionCase>());
    list.push_back(std::make_unique<AbsoluteSumCase>());
    return list;
  };
  // Two separate sets draw in turn, so equal draws in each round show that they do not share one
  // running generator.
  auto first = cases();
  auto second = cases();
  for (size_t i = 0; i < first.size(); ++i) {
    for (int round = 0; round < 50; ++round) {
      first[i]->ClearValues();
      second[i]->ClearValues();
      first[i]->GenerateArguments();
      second[i]->GenerateArguments();
      ASSERT_EQ(TestValueText(first[i]->values().front()), TestValueText(second[i]->values().front())) << i;
      const TestValue expected = first[i]->ComputeExpected();
      EXPECT_TRUE(TemplateTestCase::ResultsMatch(Rendered(*first[i]), first[i]->ConvertResult(expected)))
          << first[i]->text();
    }
  }
  // The level product: the level comes from the profile.
  LevelProductCase product;
  Set(product, {});
  // The values go in as int32_t rather than through Set, which adds doubles, because the result is
  // read back as an int32_t: 12 - 30 - 14 = -32.
  for (int v : {3, 4, 5, 6, 2}) product.AddValue(int32_t{v});
  EXPECT_EQ(std::get<int32_t>(product.ComputeExpected()), 3 * 4 - 5 * 6 - 2 * 7);
  // The level difference: a1 L - a2 - a3 + a4 (a5 - a6), the last four draws left out.
  LevelDifferenceCase difference;
  // With level 7 this is 14 - 3 - 4 + 25 = 32. The 900 and -900 are among the unused draws and
  // would shift the result plainly if one of them were read.
  Set(difference, {2, 3, 4, 5, 6, 1, 900, -900, 1, 1});
  EXPECT_DOUBLE_EQ(std::get<double>(difference.ComputeExpected()), 2.0 * 7 - 3 - 4 + 5 * (6 - 1));
}

}  // namespace
}  // namespace riposte
