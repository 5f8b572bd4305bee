/*
 * Tests three small helpers: FormulaValue, which holds a constant or a formula text;
 * ConsoleCommand; and the shared event map instance. The formula tests turn on when evaluation
 * happens, so the fixture adds a variable that counts its own reads. Variables, functions, marked
 * commands and the map's attachment are shared state, and the tests that change them put them
 * back.
 */
#include "generic/internal/formula_value.h"

#include <gtest/gtest.h>

#include <string>

#include "generic/internal/console_command.h"
#include "generic/internal/event_map_singleton.h"

namespace riposte {
namespace {

class FormulaValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each read yields the next number, 1, 2, 3 and so on, so both the results and reads_ reveal
    // how often a formula ran. The lambda captures the fixture, which is why TearDown must erase
    // the variable: left in place, it would point to a destroyed object.
    ExpressionEngine::Variables()["reads"] = [this] { return ExprValue(static_cast<double>(++reads_)); };
  }
  void TearDown() override { ExpressionEngine::Variables().erase("reads"); }
  int reads_ = 0;
};

TEST_F(FormulaValueTest, AConstantReadsAsItIs) {
  const FormulaValue<int32_t> value(5);
  EXPECT_TRUE(value.HasValue);
  EXPECT_EQ(value.Value(), 5);
  EXPECT_EQ(static_cast<int32_t>(value), 5);
}

TEST_F(FormulaValueTest, AFormulaWithoutTheVaryingMarkerIsEvaluatedOnce) {
  const FormulaValue<int32_t> sum("2+3*4");
  EXPECT_TRUE(sum.HasValue);
  EXPECT_EQ(sum.Value(), 14);
  const FormulaValue<float> half("1/2");
  EXPECT_FLOAT_EQ(half.Value(), 0.5f);
  const FormulaValue<std::string> word("word");
  EXPECT_EQ(word.Value(), "word");
}

TEST_F(FormulaValueTest, TheVaryingMarkerEvaluatesOnEveryRead) {
  const FormulaValue<int32_t> live("$reads*10");
  EXPECT_FALSE(live.HasValue);
  // Making the value does not evaluate it. The first read gives 1 * 10 and the second 2 * 10.
  EXPECT_EQ(reads_, 0);
  EXPECT_EQ(live.Value(), 10);
  EXPECT_EQ(live.Value(), 20);
  EXPECT_EQ(reads_, 2);
}

TEST_F(FormulaValueTest, TheConstantMarkerFixesEvenAVaryingFormula) {
  ExpressionEngine::Functions()["twice"] = [](const std::vector<ExprValue>& a) {
    return ExprValue(2.0 * std::get<double>(a.at(0)));
  };
  // Evaluated once, at construction: reads gives 1, twice makes it 2, and adding 1 gives 3.
  const FormulaValue<int32_t> fixed("?twice[$reads]+1");
  // The function can go before the value is read because the result is already fixed.
  ExpressionEngine::Functions().erase("twice");
  EXPECT_TRUE(fixed.HasValue);
  EXPECT_EQ(reads_, 1);
  EXPECT_EQ(fixed.Value(), 3);
  EXPECT_EQ(fixed.Value(), 3);
  EXPECT_EQ(reads_, 1);
}

TEST_F(FormulaValueTest, BadTextsFailWhenTheValueIsMade) {
  EXPECT_THROW(FormulaValue<int32_t>(""), ExpressionError);
  EXPECT_THROW(FormulaValue<int32_t>("word"), std::exception);  // no integer
  // The result 0.5 is not an integer, so construction fails instead of rounding.
  EXPECT_THROW(FormulaValue<int32_t>("1/2"), std::exception);
}

TEST_F(FormulaValueTest, TruthIgnoresCaseOnlyForTheWord) {
  struct Case {
    std::string_view text;
    bool expected;
  };
  const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"1", true},
                        {"1.0", false}, {"yes", false}, {"", false},    {"0", false}};
  // IsTrue compares text and does not evaluate it, so "1" is true and "1.0" is not. Comparisons
  // such as "2>1" go through the constructor instead.
  for (const Case& c : cases) EXPECT_EQ(FormulaValue<bool>::IsTrue(c.text), c.expected) << c.text;
  EXPECT_TRUE(FormulaValue<bool>("2>1").Value());
  EXPECT_FALSE(FormulaValue<bool>("2<1").Value());
}

TEST(ConsoleCommandTest, BothHandlerKindsRunWithTheArgumentList) {
  ConsoleCommand listed("give", std::string("give an item"), 3);
  ConsoleCommand plain("reset", {}, 0);
  std::vector<std::string> heard;
  int plainRuns = 0;
  EXPECT_FALSE(listed.Run({"x"}));  // no handler yet
  listed.SetHandler(ConsoleCommand::Handler([&](const ConsoleCommand::Arguments& a) { heard = a; }));
  plain.SetHandler(ConsoleCommand::PlainHandler([&] { ++plainRuns; }));
  EXPECT_TRUE(listed.Run({"sword", "2"}));
  EXPECT_TRUE(plain.Run({"ignored"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"sword", "2"}));
  EXPECT_EQ(plainRuns, 1);
  EXPECT_EQ(std::any_cast<std::string>(listed.Help()), "give an item");
  EXPECT_EQ(listed.Flags(), 3);

  ConsoleCommand::Mark(listed);
  ConsoleCommand::Mark(plain);
  // The marked list is static, so the count of 2 relies on no earlier test leaving commands
  // behind; the reset below does the same for later tests.
  ASSERT_EQ(ConsoleCommand::Marked().size(), 2u);
  EXPECT_EQ(ConsoleCommand::Marked()[1].Name(), "reset");
  ConsoleCommand::ResetForTests();
}

TEST(EventMapSingletonTest, OneInstanceWithoutAnAttachment) {
  auto& map = EventMapSingleton<int>::Instance();
  EXPECT_EQ(&map, &SharedHeldValueMap<int>::Instance());
  EXPECT_FALSE(map.HasAttachment());
  EXPECT_FALSE(map.HasValue());
  map.SetAttachment(std::make_shared<int>(1));
  EXPECT_TRUE(map.HasAttachment());
  // The instance outlives this test, so the attachment is taken off again.
  map.SetAttachment(nullptr);
}

}  // namespace
}  // namespace riposte
