/*
 * Covers the loadout's health rules, its copying, its slots and the rating rules read from XML.
 * Health tests set the public fields directly and then go through the methods that keep the value
 * between 0 and the maximum. A loadout belongs to its test, but the rating rules are static and
 * shared by all loadouts, so the tests that load them clear them again. The last test reads the
 * project's own master.xml instead of an inline fragment.
 */
#include "fight/loadout/fighter_loadout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "data/config_sections.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"
#include "content/items/shop_item.h"

namespace riposte {
namespace {

// One call of SetHealth: the state before it, the value passed and the health expected after it.
struct HealthCase {
  const char* name;
  float start;
  float maxHealth;
  bool godMode;
  float set;
  float expected;
};

TEST(FighterLoadoutTest, SetHealthClampsToTheRange) {
  const HealthCase cases[] = {
      {"negative", 50, 100, false, -5, 0},
      {"above the maximum", 50, 100, false, 101, 100},
      {"inside", 50, 100, false, 42.5f, 42.5f},
      {"god mode keeps it full", 50, 100, true, 0, 100},
      {"not a number keeps the old value", 50, 100, false, std::numeric_limits<float>::quiet_NaN(), 50},
  };
  for (const auto& c : cases) {
    FighterLoadout loadout;
    loadout.maxHealth = c.maxHealth;
    loadout.health = c.start;
    // Start health and maximum are set before the mode, and the tested call comes last, so the
    // result shows how SetHealth treats the mode: a request for 0 ends at the full 100.
    loadout.SetGodMode(c.godMode);
    loadout.SetHealth(c.set);
    EXPECT_EQ(loadout.GetHealth(), c.expected) << c.name;
  }
}

TEST(FighterLoadoutTest, DefeatStaysOnceReached) {
  FighterLoadout loadout;
  loadout.maxHealth = 100;
  loadout.ResetHealth();
  // Leaves 70. The next change takes off exactly what is left, so reaching 0 already counts as
  // defeat.
  EXPECT_FALSE(loadout.ApplyHealthChange(-30));
  EXPECT_TRUE(loadout.ApplyHealthChange(-loadout.GetHealth()));
  EXPECT_TRUE(loadout.defeated);
  // Healing does not bring it back within the fight.
  EXPECT_TRUE(loadout.ApplyHealthChange(10));
  EXPECT_EQ(loadout.GetHealth(), 10);
}

TEST(FighterLoadoutTest, AddHealthNeverLeavesTheRange) {
  FighterLoadout loadout;
  loadout.maxHealth = 80;
  loadout.health = 70;
  // 70 + 25 would be 95 and stops at the maximum of 80.
  loadout.AddHealth(25);
  EXPECT_EQ(loadout.GetHealth(), 80);
  loadout.AddHealthClamped(-1000);
  EXPECT_EQ(loadout.GetHealth(), 0);
}

TEST(FighterLoadoutTest, HealthFractionIsZeroWithoutAMaximum) {
  FighterLoadout loadout;
  loadout.health = 0;
  // A maximum of 0 or below must be caught before the division, since 0 / 0 would give
  // not-a-number. With a real maximum the result is 50 / 200 = 0.25.
  loadout.maxHealth = 0;
  EXPECT_EQ(loadout.GetHealthFraction(), 0.0f);
  loadout.maxHealth = -5;
  EXPECT_EQ(loadout.GetHealthFraction(), 0.0f);
  loadout.maxHealth = 200;
  loadout.health = 50;
  EXPECT_EQ(loadout.GetHealthFraction(), 0.25f);
}

TEST(FighterLoadoutTest, CopyLeavesOutTheFieldsThatStayWithTheOriginal) {
  FighterLoadout source;
  source.maxHealth = 120;
  source.health = 90;
  source.isPlayer = true;
  source.counter = 2;
  source.homePoint = Point3(1, 2, 3);
  // The tag, the excluded effect, textB and the god mode are filled in so that their absence from
  // the copy is a result and not just a default.
  source.tags.push_back({"t", true, false});
  source.excludedEffects.push_back("x");
  source.textB = "b";
  source.SetGodMode(true);
  auto copy = source.Clone();
  EXPECT_EQ(copy->health, 90);
  EXPECT_EQ(copy->maxHealth, 120);
  EXPECT_TRUE(copy->isPlayer);
  EXPECT_EQ(copy->counter, 2);
  EXPECT_EQ(copy->homePoint.z, 3);
  EXPECT_FALSE(copy->GetGodMode());
  EXPECT_TRUE(copy->tags.empty());
  EXPECT_TRUE(copy->excludedEffects.empty());
  EXPECT_TRUE(copy->textB.empty());
  // The home point is a point of its own.
  copy->homePoint.x = 50;
  EXPECT_EQ(source.homePoint.x, 1);
}

TEST(FighterLoadoutTest, AFightCopyKeepsTheDefinitionsLevelRulesAndRecords) {
  FighterLoadout source;
  LevelRule rule;
  rule.level = 3;
  rule.offset = 2.0f;
  source.levelRules.push_back(rule);
  source.team = std::make_shared<LoadoutRecord>(LoadoutRecord{"home"});
  source.nameText = "Ken";
  auto copy = source.Clone();
  // Without its level rules no hit of the copy would count.
  ASSERT_EQ(copy->levelRules.size(), 1u);
  EXPECT_EQ(copy->levelRules[0].level, 3);
  EXPECT_EQ(copy->levelRules[0].offset, 2.0f);
  // The record is reached through a pointer, so this has to hold before its name is read.
  ASSERT_TRUE(copy->team);
  EXPECT_EQ(copy->team->name, "home");
  EXPECT_EQ(copy->nameText, "Ken");
}

TEST(FighterLoadoutTest, SlotsAreSavedAndRestoredAsTheyWere) {
  FighterLoadout loadout;
  auto item = std::make_shared<ShopItem>();
  loadout.SetSlotItem(loadout_names::kSlotE, item);
  SlotRecord record;
  // The record is taken while the item is in place. The slot is then emptied, so what comes back
  // can only come from the record.
  loadout.SaveSlots(record);
  loadout.SetSlotItem(loadout_names::kSlotE, nullptr);
  // An unknown slot name is ignored: the item lands nowhere, and the count that follows stays 0.
  loadout.SetSlotItem("no such slot", item);
  EXPECT_EQ(loadout.GetItems().size(), 0u);
  loadout.RestoreSlots(record);
  // The same shared item returns, not a copy of it.
  EXPECT_EQ(loadout.GetSlotItem(loadout_names::kSlotE, {}), item);
  EXPECT_EQ(loadout.GetNamedSlotItems().size(), 1u);
}

TEST(FighterLoadoutTest, UnknownStatAnswersTheLowestFloatAndLogs) {
  engine::LogCapture log;
  FighterLoadout loadout;
  // The answer for a missing stat is a marker value. A caller that calculates with it unchecked
  // gets a huge negative number.
  EXPECT_EQ(loadout.GetStat("speed"), FighterLoadout::kLowestFloat);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "speed"));
}

TEST(FighterLoadoutTest, TaggedDamageFactorAppliesOnlyToTaggedMoves) {
  FighterLoadout loadout;
  loadout.taggedDamageFactor = 1.5f;
  // The tag is second in the list, so the whole list has to be searched. 10 * 1.5 = 15, and a null
  // list counts as untagged.
  std::vector<std::string> tagged{"x", loadout_names::kDamageTag};
  std::vector<std::string> plain{"x"};
  EXPECT_EQ(loadout.ApplyTaggedDamageFactor(&tagged, 10), 15);
  EXPECT_EQ(loadout.ApplyTaggedDamageFactor(&plain, 10), 10);
  EXPECT_EQ(loadout.ApplyTaggedDamageFactor(nullptr, 10), 10);
}

// The rules outlive a single loadout, so they are cleared after each test to keep one test's rules
// out of the next.
class RatingRulesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FighterLoadout::ClearRatingRules();
  }

  // The returned node points into doc, which is why the caller owns the document and keeps it
  // alive. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  static pugi::xml_node Load(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
  }
};

TEST_F(RatingRulesTest, ReadsRulesTermsAndPairs) {
  pugi::xml_document doc;
  FighterLoadout::LoadRatingRules(Load(doc, R"(
    <ratings scale="2.5" offset="-1" valueKey="bonus">
      <rating id="main" weight="0.5" scale="1" pairs="power:1,luck:0.5">
        <term id="hit" weight="2" pairs="power:3"/>
        <term id="block" weight="1" excluded="shield" pairs="defence:1"/>
      </rating>
      <!-- a comment -->
      <ring id="r" pairs="focus:2"/>
    </ratings>)"));
  EXPECT_EQ(FighterLoadout::GetRatingScale(), 2.5f);
  EXPECT_EQ(FighterLoadout::GetRatingOffset(), -1.0f);
  const auto& rules = FighterLoadout::GetRatingRules();
  // The XML comment between the elements is not counted as a rule.
  ASSERT_EQ(rules.size(), 2u);
  // The rule's name is the element's tag, not its id attribute.
  EXPECT_EQ(rules[0].name, "rating");
  EXPECT_EQ(rules[0].weight, 0.5f);
  ASSERT_EQ(rules[0].basePairs.size(), 2u);
  EXPECT_EQ(rules[0].basePairs[1].First, "luck");
  EXPECT_EQ(rules[0].basePairs[1].Second, 0.5f);
  ASSERT_EQ(rules[0].terms.size(), 2u);
  EXPECT_EQ(rules[0].terms[1].excludedItem, "shield");

  // The list starts with power, and each call returns how many keys it added. Keys already present
  // are skipped, so the power pair of the hit term adds nothing.
  std::vector<std::string> keys{"power"};
  EXPECT_EQ(FighterLoadout::CollectRulePairKeys("rating", keys), 1);  // luck only
  EXPECT_EQ(FighterLoadout::CollectRuleTermKeys("rating", keys), 1);  // defence only
  EXPECT_EQ(keys, (std::vector<std::string>{"power", "luck", "defence"}));
}

TEST_F(RatingRulesTest, BadPairsAndNumbersAreLoggedAndSkipped) {
  engine::LogCapture log;
  pugi::xml_document doc;
  FighterLoadout::LoadRatingRules(Load(doc, R"(
    <ratings scale="wide"><rating weight="1e" pairs="power:x,:2,luck:1,,guard"/></ratings>)"));
  const auto& rules = FighterLoadout::GetRatingRules();
  ASSERT_EQ(rules.size(), 1u);
  // Text that is not a complete number gives 0, for the scale as for the weight 1e. Of the five
  // pieces in the pair list just luck:1 has both a key and a number.
  EXPECT_EQ(FighterLoadout::GetRatingScale(), 0.0f);
  EXPECT_EQ(rules[0].weight, 0.0f);
  ASSERT_EQ(rules[0].basePairs.size(), 1u);
  EXPECT_EQ(rules[0].basePairs[0].First, "luck");
  // A lower bound, so further messages for the same input do not break the test.
  EXPECT_GE(log.Count(engine::LogType::Error), 4u);
}

TEST_F(RatingRulesTest, ReloadReplacesAndTheSectionLoaderRegisters) {
  FighterLoadout::InstallSectionLoader();
  pugi::xml_document doc;
  ConfigSections::Hand(ConfigSection::FighterLoadout, Load(doc, R"(<r><a/><b/></r>)"));
  // Any element becomes a rule, whatever its tag.
  EXPECT_EQ(FighterLoadout::GetRatingRules().size(), 2u);
  // A null node still replaces the earlier rules, leaving none. A loader that returned early would
  // keep the two from before.
  ConfigSections::Hand(ConfigSection::FighterLoadout, pugi::xml_node());
  EXPECT_TRUE(FighterLoadout::GetRatingRules().empty());
}

TEST_F(RatingRulesTest, WithoutTheRatingRuleTheRatingIsZero) {
  pugi::xml_document doc;
  // The term has a weight and a pair, but it belongs to a rule named ring, which the sum does not
  // use.
  FighterLoadout::LoadRatingRules(Load(doc, R"(<r><ring weight="1"><term weight="1" pairs="a:1"/></ring></r>)"));
  FighterLoadout player, opponent;
  EXPECT_EQ(player.SumOpponentStats(opponent, {}), 0.0f);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST(BuiltInRatingRulesTest, TheConfigurationCarriesTheRatingRule) {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((base / "assets" / "data" / "master.xml").c_str()));
  // In pugixml a missing child is a null node and not an error, so a renamed section would show up
  // as missing rules in the checks that follow.
  FighterLoadout::LoadRatingRules(doc.child("config").child("loadouts"));
  std::vector<std::string> keys;
  EXPECT_EQ(FighterLoadout::CollectRuleTermKeys(loadout_names::kRuleN1, keys), 2);
  EXPECT_GT(FighterLoadout::GetRatingScale(), 0.0f);
  // This test has no fixture to do the clearing, so it removes the shared rules itself.
  FighterLoadout::ClearRatingRules();
}

}  // namespace
}  // namespace riposte
