// Reward tiers and product groups.
#include <gtest/gtest.h>

#include <climits>

#include "content/internal/config/reward_tiers.h"

namespace riposte {
namespace {

// Loads reward tiers and product groups from small documents and checks the level ranges, numbers,
// grants and texts they yield. Which attributes of a tier count as grants is decided by a callback
// that the test passes to Load.
TEST(RewardTiersTest, RangesNumbersAndGrantsOfKnownDefinitions) {
  const RewardDefinitionCheck known = [](const std::string& name) { return name == "gem" || name == "key"; };
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<g name="daily">
      <tier level="5" gem="3" ghost="9"/>
      <!-- comment -->
      <tier number="2" amount="10000000000" key="x"/>
      <tier levelMin="3" levelMax="8" gem="1" key="2"/></g>)"));
  RewardTierGroup group;
  group.Load(doc.document_element(), known);
  // The XML comment between the tiers is not counted as one.
  ASSERT_EQ(group.tiers.size(), 3u);
  EXPECT_EQ(group.name, "daily");
  const RewardTier& only5 = group.tiers[0];
  EXPECT_TRUE(only5.Covers(5));
  EXPECT_FALSE(only5.Covers(4));
  EXPECT_FALSE(only5.Covers(6));
  // The callback does not know ghost, so that attribute gives no grant and gem is the one left.
  ASSERT_EQ(only5.grants.size(), 1u);
  EXPECT_EQ(only5.grants[0].definition, "gem");
  EXPECT_EQ(only5.grants[0].count, 3);
  const RewardTier& open = group.tiers[1];
  // Without any level attribute a tier is open on both sides.
  EXPECT_TRUE(open.Covers(0));
  EXPECT_TRUE(open.Covers(INT_MAX));
  // Ten billion does not fit in 32 bits, so the amount has to be read as a 64-bit number.
  EXPECT_EQ(open.amount, 10000000000LL);
  EXPECT_EQ(open.number, 2);
  ASSERT_EQ(open.grants.size(), 1u);
  EXPECT_EQ(open.grants[0].count, 0);  // unparsable: 0
  EXPECT_EQ(group.tiers[2].minimum, 3);
  EXPECT_EQ(group.tiers[2].grants.size(), 2u);
}

TEST(RewardTiersTest, ProductGroupReadsItsTextsAndProducts) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<p name="starter" title="T" tag="new"><e product="a"/><e product="b"/></p>)"));
  ProductGroup group;
  group.Load(doc.document_element());
  EXPECT_EQ(group.firstText, "T");
  // The markup has no attribute for this text, and a missing one reads as empty.
  EXPECT_EQ(group.secondText, "");
  EXPECT_EQ(group.thirdText, "new");
  EXPECT_EQ(group.products, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace riposte
