// The rule formula self-test over its built-in definition and over broken ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content_hosts.h"
#include "content/rules/rule_hooks.h"
#include "rules/selftest/check_texts.h"
#include "rules/selftest/rule_formula_self_test.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

namespace ct = check_texts;

// Fixes the level the formula reads, so the rendered number shows which factor was applied: 15 * 7
// = 105 for the built-in rule, 14 * 7 = 98 for the altered one.
struct LevelSeven : RuleHooks {
  int GetLevel() const override { return 7; }
};

class RuleFormulaSelfTestTest : public engine::testing::EngineTest {
 protected:
  // The hooks go in once the engine fixture is up and come out before it goes down. The hosts are
  // shared by the whole process, so hooks left behind would answer in later tests.
  void SetUp() override {
    EngineTest::SetUp();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<LevelSeven>(); });
  }
  void TearDown() override {
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    EngineTest::TearDown();
  }
};

const std::string kPassed = std::string(ct::kRuleFormulaResult) + std::string(ct::kRuleFormulaPassed);
const std::string kFailed = std::string(ct::kRuleFormulaResult) + std::string(ct::kRuleFormulaFailed);

TEST_F(RuleFormulaSelfTestTest, TheBuiltInRuleGivesFifteenTimesTheLevel) {
  RuleFormulaSelfTest test;
  EXPECT_EQ(test.Run(), kPassed);
  EXPECT_EQ(RuleFormulaSelfTest::LastRendered(), "105");
}

TEST_F(RuleFormulaSelfTestTest, BrokenBuiltInDataFails) {
  // Wraps the rules in one item; an empty string gives an item without rules.
  auto item = [](const std::string& rules) {
    return "<selftest><items><item name='x'>" + rules + "</item></items></selftest>";
  };
  // Rule c is complete by itself, so the rows that append it fail because of rule a alone: its
  // first action is a marker, or its perk names a rule that is not there.
  const std::string clamped = "<rule id='c'><actions><triple value='15*?level[].player'/></actions></rule>";
  const struct {
    const char* name;
    std::string xml;
  } cases[] = {
      {"not xml", "<selftest"},
      {"no item", "<selftest><items/></selftest>"},
      {"no rules", item("")},
      {"first action not a run", item("<rule id='a'><actions><marker id='m'/></actions></rule>" + clamped)},
      {"the run names no rule", item("<rule id='a'><actions><perk name='missing'/></actions></rule>" + clamped)},
      {"the named rule has no clamped value",
       item("<rule id='a'><actions><perk name='c'/></actions></rule><rule id='c'><actions><marker id='m'/></actions></rule>")},
      {"another formula", item("<rule id='a'><actions><perk name='c'/></actions></rule>"
                               "<rule id='c'><actions><triple value='14*?level[].player'/></actions></rule>")},
  };
  for (const auto& c : cases) EXPECT_EQ(RuleFormulaSelfTest::RunOver(c.xml), kFailed) << c.name;
  // The row with the other formula runs last and leaves this number: rule a led to rule c and 14 *
  // 7 = 98 was rendered, so that row failed on the value and not on a missing rule.
  EXPECT_EQ(RuleFormulaSelfTest::LastRendered(), "98");
  // The run may also name a later rule than the second.
  EXPECT_EQ(RuleFormulaSelfTest::RunOver(item("<rule id='a'><actions><perk name='c'/></actions></rule>"
                                              "<rule id='b'/>" + clamped)),
            kPassed);
}

}  // namespace
}  // namespace riposte
