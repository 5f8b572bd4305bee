// The rules' held pair of lists: the soft caps and the match rules the lookups read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The configuration's keyed values: an entry holds every key of its '|'-split text and a
// float value; the first entry holding a key wins, a key none holds takes the first entry's
// value, and an empty table gives 0.
TEST_F(HeldListsTest, KeyedValuesSplitTheirKeysAndTheFirstHolderWins) {
  EXPECT_EQ(RuleState::MatchValue("a"), 0.0f) << "an empty table";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<rules><match text='a|b' value='2.5'/><match text='c' value='4'/>"
                              "<match text='b' value='9'/></rules>"));
  RuleState::LoadValueMatchRules(doc.first_child());
  struct Case {
    const char* key;
    float value;
  } const cases[] = {{"c", 4.0f}, {"b", 2.5f}, {"a", 2.5f}, {"a|b", 2.5f}, {"d", 2.5f}, {"", 2.5f}};
  for (const Case& c : cases) EXPECT_EQ(RuleState::MatchValue(c.key), c.value) << c.key;
  ASSERT_EQ(RuleState::ValueMatchRules().size(), 3u);
  EXPECT_EQ(RuleState::ValueMatchRules()[0].names, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace riposte
