// A loadout's level rules as data gives them: ranges repeated per level, weights kept in 0..1,
// and a list that cannot grow without bound.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/rules/rule_state.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

std::vector<LevelRule> LevelRulesRead(const char* text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text));
  return LevelRule::ReadList(doc.document_element());
}

TEST(LevelRulesTest, RangesRepeatAndWeightsStayInRange) {
  engine::LogCapture log;
  const auto rules = LevelRulesRead(
      "<fighter><levelRule weight='0.25' offset='-3' level='2' toLevel='4' mode='1'/>"
      "<levelRule weight='7' level='9' toLevel='1'/><levelRule weight='-1' offset='nan'/>"
      "<other level='5'/></fighter>");
  ASSERT_EQ(rules.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rules[i].level, 2 + i);
    EXPECT_FLOAT_EQ(rules[i].weight, 0.25f);
    EXPECT_FLOAT_EQ(rules[i].offset, -3.0f);
    EXPECT_EQ(rules[i].mode, 1);
  }
  // A range ending below its start is the one level; weights are clamped.
  EXPECT_EQ(rules[3].level, 9);
  EXPECT_FLOAT_EQ(rules[3].weight, 1.0f);
  EXPECT_EQ(rules[3].mode, 2);
  EXPECT_FLOAT_EQ(rules[4].weight, 0.0f);
  EXPECT_FLOAT_EQ(rules[4].offset, 0.0f);
  EXPECT_TRUE(log.Contains("outside 0..1"));
}

TEST(LevelRulesTest, AHugeRangeIsCut) {
  engine::LogCapture log;
  const auto rules = LevelRulesRead("<f><levelRule level='-2147483648' toLevel='2147483647'/></f>");
  EXPECT_EQ(rules.size(), LevelRule::kMaxRules);
  EXPECT_TRUE(log.Contains("more level rules"));
}

}  // namespace
}  // namespace riposte
