// Named value definitions: reading, look-up, shown values and the curved stats' entries.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/rules/named_values.h"
#include "content/rules/rule_state.h"

namespace riposte {
namespace {

TEST(NamedValueDefTest, FormatValueWithImpliedDecimals) {
  NamedValueDef def;
  def.Decimals = 2;
  // With two decimals 12345 reads as 123.45, and trailing zeros go, then the point: 12340 gives
  // 123.4 and 12300 gives 123. A number with no more digits than decimals is shown as it is, so 45
  // stays "45". INT32_MIN is included because its positive counterpart does not fit 32 bits.
  const std::pair<int32_t, const char*> cases[] = {
      {12345, "123.45"}, {12340, "123.4"}, {12300, "123"}, {-12345, "-123.45"},
      {100, "1"},        {5, "5"},         {45, "45"},     {-5, "-5"},
      {INT32_MIN, "-21474836.48"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(def.FormatValue(value), text) << value;
  def.Decimals = 0;
  def.Suffix = "%";
  EXPECT_EQ(def.FormatValue(12), "12%");
}

TEST(NamedValueRegistryTest, LoadSkipsCommentsAndKeepsTheFirstName) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<values><v id='power' icon='fist' decimals='1' unit='percent' hidden='true'/>"
      "<!-- note --><v id='power' caption='again'/><v icon='nameless'/></values>",
      pugi::parse_default | pugi::parse_comments));
  NamedValueRegistry registry;
  registry.Load(doc.document_element());
  // All three elements are stored, the repeated and the nameless one too. Only Find settles the
  // repeat, by returning the first.
  ASSERT_EQ(registry.All.size(), 3u);
  const NamedValueDef* power = registry.Find("power");
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(*power->IconName, "fist");
  EXPECT_FALSE(power->CaptionAlias.has_value());
  EXPECT_EQ(*power->Suffix, "%");
  EXPECT_TRUE(power->Hidden);
  // One implied decimal turns 125 into 12.5, and the unit "percent" supplies the sign.
  EXPECT_EQ(power->FormatValue(125), "12.5%");
  EXPECT_EQ(registry.Find("speed"), nullptr);
  EXPECT_EQ(registry.Find("Power"), nullptr);
}

TEST(NamedValueRegistryTest, CurvedStatsAreListedHiddenOnly) {
  RuleState::RegisterStatValues();
  // Without stat definitions there is nothing to register.
  EXPECT_TRUE(RuleState::ValueRegistry().All.empty());
  RuleState::SetStatDefinitions({{"focus", "power", 1.0f}});
  RuleState::RegisterStatValues();
  ASSERT_EQ(RuleState::ValueRegistry().All.size(), 1u);
  const NamedValueDef& def = *RuleState::ValueRegistry().All[0];
  EXPECT_TRUE(def.Hidden && def.SecondFlag && def.ThirdFlag && def.FourthFlag);
  // The entry is in All but cannot be found by the stat's name.
  EXPECT_EQ(RuleState::ValueRegistry().Find("focus"), nullptr);
  RuleState::RegisterStatValues();  // a reload
  // Registering again must not add a second entry for the same stat.
  EXPECT_EQ(RuleState::ValueRegistry().All.size(), 1u);
  // RuleState is shared by all tests in the process, so the definitions set here are removed.
  RuleState::ResetForTests();
}

}  // namespace
}  // namespace riposte
