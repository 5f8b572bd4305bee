// The formula conditions: one base for the chance, value-equality and comparison kinds, made by
// the one condition factory of the fight definitions.
#include <gtest/gtest.h>

#include <memory>

#include "content/fight/definition_names.h"
#include "content/fight/rule_conditions.h"
#include "device/build_config.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::FakeOwner;

// The factory chooses the class from the element name; the cast proves that the three results
// share the formula base, and the kind code tells them apart.
TEST(FormulaConditionTest, TheFactoryMakesTheThreeFormulaKinds) {
  struct Case {
    std::string_view element;
    int kind;
  };
  // Names are taken from the tables by index. For the two condition elements the kind is the index
  // plus one, 0 to 1 and 8 to 9; the operator at index 1 is kind 17.
  const Case cases[] = {
      {fight_names::kConditionElements[0], 1},
      {fight_names::kConditionElements[8], 9},
      {fight_names::kOperatorElements[1], 17},
  };
  for (const Case& c : cases) {
    auto condition = std::dynamic_pointer_cast<FormulaCondition>(RuleCondition::Create(c.element));
    ASSERT_TRUE(condition) << c.element;
    EXPECT_EQ(condition->GetKindCode(), c.kind) << c.element;
    EXPECT_TRUE(condition->Formula()) << "every kind starts with an empty formula";
  }
  // The others of the family are not formula conditions.
  EXPECT_FALSE(std::dynamic_pointer_cast<FormulaCondition>(RuleCondition::Create(fight_names::kConditionElements[13])));
}

TEST(FormulaConditionTest, BindSelectsTheSubjectAndGivesTheFormulaTheOwnersValues) {
  FakeFighter self, other;
  self.opponent = &other;
  FakeFighter alone;
  struct Case {
    int subject;
    const FakeFighter* fighter;
    bool bound;
  };
  // Subject 1 is the fighter itself and 2 its opponent. Bind fails when there is no opponent, when
  // the subject is 0 and when no fighter is given.
  const Case cases[] = {
      {1, &self, true}, {2, &self, true}, {2, &alone, false}, {0, &self, false}, {1, nullptr, false},
  };
  for (const Case& c : cases) {
    // Declared before the condition, which is given only its address, and new in each round so the
    // count starts at 0.
    FakeOwner owner;
    ChanceCondition condition;
    condition.SetOwner(&owner);
    condition.targetSide = c.subject;
    EXPECT_EQ(condition.Bind(c.fighter), c.bound) << c.subject;
    EXPECT_EQ(owner.bound, 1) << "the owner's sources are set even without a subject";
  }
  // An owner is optional: without one, Bind still finds its subject and succeeds.
  ValueEqualsCondition ownerless;
  EXPECT_TRUE(ownerless.Bind(&self));
}

TEST(FormulaConditionTest, TheDebugTemplateIsThereOnlyInADebugBuild) {
  ComparisonCondition condition;
  // The debug mode is global, so the value found here is put back at the end for the tests that
  // follow.
  const bool saved = BuildConfig::IsDebugMode();
  BuildConfig::SetDebugMode(false);
  EXPECT_EQ(condition.GetDebugTemplate(), nullptr);
  BuildConfig::SetDebugMode(true);
  // The same condition now answers differently, so the mode is looked up at each call and not
  // fixed at construction. The pointer leads to the condition's own template and is not a copy.
  EXPECT_EQ(condition.GetDebugTemplate(), condition.comparison.get());
  BuildConfig::SetDebugMode(saved);
}

}  // namespace
}  // namespace riposte
