// The rules' held pair of lists: the soft caps and the match rules the lookups read.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/rules/rule_state.h"

namespace riposte {
namespace {

class HeldListsTest : public ::testing::Test {
 protected:
  void SetUp() override { RuleState::ResetForTests(); }
  void TearDown() override { RuleState::ResetForTests(); }
};

TEST_F(HeldListsTest, TheLookupsReadThePairAndAResetEmptiesBothLists) {
  RulesListPair& pair = RuleState::HeldLists();
  EXPECT_TRUE(pair.FirstList.empty());
  EXPECT_TRUE(pair.SecondList.empty());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<rules><match text='blade' value='3'/><match text='shield' value='5'/></rules>"));
  RuleState::LoadValueMatchRules(doc.first_child());
  pair.FirstList.push_back({"power", 2.0f, 0.5f, 3.0f, "player"});
  struct Case {
    const char* text;
    int32_t value;
  };
  // A text no rule names takes the first rule's value.
  for (const Case c : {Case{"shield", 5}, Case{"blade", 3}, Case{"boots", 3}}) {
    EXPECT_EQ(RuleState::MatchValue(c.text), c.value) << c.text;
  }
  ASSERT_EQ(pair.SecondList.size(), 2u);
  EXPECT_EQ(RuleState::FindSoftCap("power"), &pair.FirstList.front());
  EXPECT_EQ(RuleState::FindSoftCap("speed"), nullptr);

  RuleState::ResetForTests();
  EXPECT_TRUE(RuleState::HeldLists().FirstList.empty());
  EXPECT_TRUE(RuleState::HeldLists().SecondList.empty());
  EXPECT_EQ(RuleState::MatchValue("blade"), 0);
  EXPECT_EQ(RuleState::FindSoftCap("power"), nullptr);
}

}  // namespace
}  // namespace riposte
