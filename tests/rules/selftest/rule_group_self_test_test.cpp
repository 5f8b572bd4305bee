// The shared rule groups' reference check: each group's first rule names groups that exist; a
// group is broken once, at its first unknown name; the shipped groups pass.
#include "rules/selftest/rule_group_self_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/engine_fixture.h"
#include "support/source_files.h"

namespace riposte {
namespace {

class RuleGroupSelfTestTest : public engine::testing::EngineTest {
 protected:
  // A failed expectation in here does not end the test: the caller goes on with whatever groups
  // were filled in.
  static std::vector<SharedRuleGroup> Read(const pugi::xml_document& doc) {
    std::vector<SharedRuleGroup> groups;
    EXPECT_TRUE(RuleGroupSelfTest::ReadGroups(doc, groups));
    return groups;
  }
};

TEST_F(RuleGroupSelfTestTest, AGroupIsBrokenOnceAtItsFirstUnknownReference) {
  // The number in brackets counts groups, not references: x|y holds two unknown names and still
  // gives 1. The brackets are left out when no group is broken.
  const struct {
    const char* name;
    const char* groups;
    int broken;
    const char* result;
  } rows[] = {
      {"all known", "<group id='a'><rule uses='b|c'/></group><group id='b'><rule/></group><group id='c'><rule uses='b'/></group>",
       0, "Rule group references: 3 groups"},
      {"empty reference", "<group id='a'><rule uses=''/></group><group id='b'/>", 0, "Rule group references: 2 groups"},
      {"two unknown, counted once", "<group id='a'><rule uses='x|y'/></group>", 1,
       "Rule group references: 1 groups (1 broken)"},
      {"unknown after a known one", "<group id='a'><rule uses='b|x'/></group><group id='b'><rule uses='a'/></group>", 1,
       "Rule group references: 2 groups (1 broken)"},
      {"only the first child is read", "<group id='a'><rule/><rule uses='x'/></group>", 0,
       "Rule group references: 1 groups"},
  };
  for (const auto& row : rows) {
    pugi::xml_document doc;
    // The rows hold sibling groups, so the single root is added here. The parse is asserted so
    // that a mistyped row stops the test instead of being checked as some other input.
    ASSERT_TRUE(doc.load_string((std::string("<ruleGroups>") + row.groups + "</ruleGroups>").c_str())) << row.name;
    // A new checker for each row, so Broken() can only hold what this row added.
    RuleGroupSelfTest test;
    EXPECT_EQ(test.Check(Read(doc)), row.result) << row.name;
    EXPECT_EQ(test.Broken(), row.broken) << row.name;
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<ruleGroups><group id='a'><rule uses='x|y'/></group></ruleGroups>"));
  RuleGroupSelfTest test;
  // Takes the two unknown names again to show which one is reported: x, the first, and not y.
  test.Check(Read(doc));
  EXPECT_NE(test.Report().find("broken rule group a: no group x\n"), std::string::npos) << test.Report();
  EXPECT_EQ(test.Report().find("no group y"), std::string::npos) << test.Report();
}

TEST_F(RuleGroupSelfTestTest, TheShippedGroupsReferenceOnlyShippedGroups) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(testing::ReadSourceFile("assets/data/rule_groups.xml").c_str()));
  RuleGroupSelfTest test;
  // The count is pinned to the data file, so adding or removing a shipped group means changing
  // this text as well.
  EXPECT_EQ(test.Check(Read(doc)), "Rule group references: 3 groups");
  // A document without a root is refused. ReadGroups is called directly because Read expects
  // success.
  pugi::xml_document none;
  std::vector<SharedRuleGroup> groups;
  EXPECT_FALSE(RuleGroupSelfTest::ReadGroups(none, groups));
}

}  // namespace
}  // namespace riposte
