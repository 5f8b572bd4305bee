// The chance condition of the rule parts: above 1 without a draw, at 1 a draw that always passes.
#include <gtest/gtest.h>

#include "content/fight/definition_names.h"
#include "content/fight/rule_conditions.h"
#include "foundation/random/random_utils.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

TEST(ChanceConditionTest, CertainAndImpossibleChances) {
  struct Case {
    const char* chance;
    bool draws;
    bool passes;
  } cases[] = {{"1.5", false, true}, {"1", true, true}, {"0", true, false}};
  testing::FakeFighter fighter;
  for (const Case& c : cases) {
    testing::Xml xml((std::string("<c ") + fight_names::kProbability + "='" + c.chance + "'/>").c_str());
    ChanceCondition condition;
    condition.Load(xml.root());
    for (int round = 0; round < 50; ++round) {
      // Seeding twice with the same number makes the first value known. If the next value after
      // Check still equals it, Check took no draw; if it differs, Check used one up. This is how
      // "1.5" and "1" are told apart, since both pass.
      RandomUtils::SetSeed(round);
      const float first = RandomUtils::Value();
      RandomUtils::SetSeed(round);
      EXPECT_EQ(condition.Check(&fighter, nullptr), c.passes) << c.chance;
      EXPECT_EQ(RandomUtils::Value() != first, c.draws) << c.chance;
    }
  }
  ChanceCondition condition;
  // Without a fighter the condition fails.
  EXPECT_FALSE(condition.Check(nullptr, nullptr));
}

}  // namespace
}  // namespace riposte
