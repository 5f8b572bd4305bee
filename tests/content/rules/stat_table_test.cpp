// Stat tables: aliases, the stat curve and the base stat, and the rules' section readers.
#include <gtest/gtest.h>

#include <utility>

#include <pugixml.hpp>

#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "data/config_sections.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Covers StatTable, which maps stat names to integers, together with the stat definitions in
// RuleState that give a name its base name and curve centre. Apply looks a name up and may follow
// the base names, run the value through the curve and add the base stat. The last tests fill the
// same state from XML, where InstallSections must run before ConfigSections::Hand can pass a node
// to its reader. All of this state except the tables built locally is static, so the fixture sets
// it before each test and resets it afterwards.
class StatTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 5 and the curve settings decide the numbers in the curve test: the centre is 5 * 10 =
    // 50 and the scale is 20.
    hooks->level = 5;
    RuleState::GetStatCurveSettings() = {20.0f, 10};
    // "focus" has the base "power", which has no definition of its own, so its chain ends there.
    // "a" and "b" name each other to form a loop.
    RuleState::SetStatDefinitions({{"focus", "power", 100.0f}, {"a", "b", 1.0f}, {"b", "a", 1.0f}});
  }
  void TearDown() override { RuleState::ResetForTests(); }
  testing::ScopedRuleHooks hooks;
};

TEST_F(StatTableTest, AddMissingKeepsOwnValuesAndTakesOnlyWhatPassesTheTest) {
  StatTable table;
  table.Set("a", 1, false);
  table.Set("c", 3, false);
  StatTable source;
  // The source overlaps the table at "a" and adds names before, between and after the existing
  // ones; "0" sorts ahead of "a". That exercises each position of the merge.
  for (const auto& [name, value] : {std::pair{"a", 9}, {"b", 2}, {"d", 4}, {"e", 5}, {"0", 6}}) {
    source.Set(name, value, false);
  }
  table.AddMissing(source, [](std::string_view name) { return name != "d"; });
  struct Case {
    const char* name;
    bool found;
    int32_t value;
  } cases[] = {{"0", true, 6}, {"a", true, 1}, {"b", true, 2}, {"c", true, 3}, {"d", false, 0}, {"e", true, 5}};
  for (const Case& c : cases) {
    // Apply leaves the output alone when the name is not found, so the rejected "d" is expected to
    // read the 0 set here.
    int32_t value = 0;
    EXPECT_EQ(table.Apply(c.name, value, false, false), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  EXPECT_EQ(table.Count(), 5u);
  // The merged block stays sorted: a later set finds and replaces, not repeats.
  table.Set("b", 7, false);
  EXPECT_EQ(table.Count(), 5u);
}

TEST_F(StatTableTest, SetAllMergesAsASetPerEntryWould) {
  StatTable table;
  table.Set("b", 1, false);
  table.Set("d", 2, false);
  // "c" occurs twice in the batch and the later 6 wins; "b" replaces the stored 1 with 4. The
  // table ends as a=5, b=4, c=6, d=2.
  table.SetAll({{"c", 3}, {"b", 4}, {"a", 5}, {"c", 6}});
  StatTable expected;
  for (auto [name, value] : {std::pair{"b", 1}, {"d", 2}, {"c", 3}, {"b", 4}, {"a", 5}, {"c", 6}}) {
    expected.Set(name, value, false);
  }
  ASSERT_EQ(table.Count(), expected.Count());
  for (const char* name : {"a", "b", "c", "d"}) {
    // Different starting values keep two failed lookups from comparing as equal.
    int32_t got = -1, want = -2;
    EXPECT_TRUE(table.Apply(name, got, false, false));
    expected.Apply(name, want, false, false);
    EXPECT_EQ(got, want) << name;
  }
}

TEST_F(StatTableTest, StatDefinitionsAreFoundByNameFirstOfANameWinning) {
  RuleState::SetStatDefinitions({{"x", "first", 1.0f}, {"y", "", 1.0f}, {"x", "second", 1.0f}});
  ASSERT_NE(RuleState::FindStat("x"), nullptr);
  EXPECT_EQ(RuleState::FindStat("x")->BaseName, "first");
  EXPECT_EQ(RuleState::FindStat("focus"), nullptr);  // the list before is gone with its index
  // An empty list must clear the name index as well, or the lookup would still lead to an entry
  // that is gone.
  RuleState::SetStatDefinitions({});
  EXPECT_EQ(RuleState::FindStat("x"), nullptr);
}

TEST_F(StatTableTest, CurvedReadsAroundTheLevel) {
  struct Case {
    int32_t stored;
    // With centre 50 and scale 20, a stored 90 is (90 - 50) / 20 = 2 scales above, giving 100 * (2
    // - 2^-2) = 175. A stored 10 is 2 scales below, giving 100 * 2^-2 = 25.
    int32_t expected;
  } cases[] = {{50, 100}, {90, 175}, {10, 25}};
  for (const Case& c : cases) {
    StatTable table;
    table.Set("focus", c.stored, false);
    int32_t value = -1;
    ASSERT_TRUE(table.Apply("focus", value, true, false));
    EXPECT_EQ(value, c.expected) << c.stored;
    ASSERT_TRUE(table.Apply("focus", value, false, false));
    EXPECT_EQ(value, c.stored);
    table.Set("power", 7, false);
    ASSERT_TRUE(table.Apply("focus", value, true, false));
    // The base stat is added after the curve: a stored 50 gives 100 + 7 = 107, not a curve over
    // 57.
    EXPECT_EQ(value, c.expected + 7) << "with the base stat";
  }
}

TEST_F(StatTableTest, CurveEdges) {
  StatDef def{"s", "", 10.0f};
  EXPECT_EQ(def.StatCurve(0, 0, 0, 1.0f), 10);
  EXPECT_EQ(def.StatCurve(0, 0, 1, 1.0f), 15);
  EXPECT_EQ(def.StatCurve(0, 0, -1, 1.0f), 5);
  // Above the centre the curve approaches twice the factor without passing it. Here 10 * (2 -
  // 2^-20) is just under 20, and dropping the fraction gives 19.
  EXPECT_EQ(def.StatCurve(0, 0, 20, 1.0f), 19);
  StatDef negative{"s", "", -2.5f};
  // The fraction is dropped toward zero, so -2.5 becomes -2 and not -3.
  EXPECT_EQ(negative.StatCurve(0, 0, 0, 1.0f), -2);
  // Without a scale every value sits at the centre.
  EXPECT_EQ(def.StatCurve(3, 10, 1000, 0.0f), 10);
  EXPECT_EQ(def.StatCurve(3, 10, -1000, -5.0f), 10);
}

TEST_F(StatTableTest, AliasesAndMissingNames) {
  StatTable table;
  table.Set("focus", 30, true);  // stored under the base name
  int32_t value = -1;
  EXPECT_FALSE(table.Apply("focus", value, false, false));
  EXPECT_EQ(value, -1);
  ASSERT_TRUE(table.Apply("power", value, false, false));
  EXPECT_EQ(value, 30);
  // The last argument takes precedence over the curve flag: the lookup goes to "power" and returns
  // the stored 30 without curve or base stat.
  ASSERT_TRUE(table.Apply("focus", value, true, true));  // the chain's last name, raw
  EXPECT_EQ(value, 30);
  // A looping chain ends at one of its names instead of spinning.
  table.Set("a", 4, false);
  // Both lookups run before the check, because which name of the loop the chain stops at is left
  // open. A failed lookup leaves the 4 from a successful one in place.
  const bool fromA = table.Apply("a", value, false, true);
  const bool fromB = table.Apply("b", value, false, true);
  EXPECT_TRUE(fromA || fromB);
  EXPECT_EQ(value, 4);
  StatTable copy;
  copy.Set("other", 1, false);
  copy.CopyFrom(table);
  // CopyFrom adds to what is there: "other" stays beside "power" and "a", which makes three.
  EXPECT_EQ(copy.Count(), 3u);
}

TEST_F(StatTableTest, SectionReadersSkipOtherChildren) {
  RuleState::InstallSections();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<m><groups><group name='g'/><!-- c --><stat name='x' base='y' factor='2'/>"
      "<stat name='x' base='z'/></groups>"
      "<defaultItems><defaultItem category='weapon' item='stick'/><entry/>"
      "<defaultItem category='weapon' item='club'/></defaultItems>"
      "<triple a='1' b='2.5'/><lifeSteal stat='leech' factor='0.25'/></m>",
      pugi::parse_default | pugi::parse_comments));
  pugi::xml_node root = doc.document_element();
  ConfigSections::Hand(ConfigSection::GroupList, root.child("groups"));
  ConfigSections::Hand(ConfigSection::DefaultItems, root.child("defaultItems"));
  ConfigSections::Hand(ConfigSection::Triple, root.child("triple"));
  ConfigSections::Hand(ConfigSection::LifeStealRule, root.child("lifeSteal"));
  // Both definitions of "x" stay in the list and only the lookup prefers the first. The group
  // element and the comment add no entry.
  ASSERT_EQ(RuleState::StatDefinitions().size(), 2u);
  EXPECT_EQ(RuleState::FindStat("x")->BaseName, "y");
  EXPECT_EQ(RuleState::FindStat("y"), nullptr);
  EXPECT_EQ(RuleState::GetDefaultItem("weapon"), "stick");
  EXPECT_EQ(RuleState::GeneratorParameters()[1], 2.5f);
  // The triple element has just two attributes, so the third parameter reads as 0.
  EXPECT_EQ(RuleState::GeneratorParameters()[2], 0.0f);
  EXPECT_EQ(RuleState::GetLifeStealRule().stat, "leech");
  EXPECT_EQ(RuleState::GetLifeStealRule().factor, 0.25f);
}

// The two value tables come from the attributes of their sections, under the names as they stand
// (no alias: "focus" stays "focus" though its definition's base is "power"); a value is read up to
// its decimal point, one that does not read as an integer is 0, and reloading an empty section
// empties the table.
TEST_F(StatTableTest, ValueTablesReadTheirSectionsAttributes) {
  RuleState::InstallSections();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<t><a level='1' focus='3.7' luck='many'/><b power='-4'/><empty/></t>"));
  pugi::xml_node root = doc.document_element();
  ConfigSections::Hand(ConfigSection::StatStepValues, root.child("a"));
  ConfigSections::Hand(ConfigSection::StatBaseValues, root.child("b"));
  struct Case {
    const StatTable& table;
    const char* name;
    bool found;
    int32_t value;
  } cases[] = {
      {RuleState::GetPerLevelStatTable(), "level", true, 1},
      {RuleState::GetPerLevelStatTable(), "focus", true, 3},
      {RuleState::GetPerLevelStatTable(), "luck", true, 0},
      {RuleState::GetPerLevelStatTable(), "power", false, -1},
      {RuleState::GetFlatStatTable(), "power", true, -4},
  };
  for (const Case& c : cases) {
    // Starting at -1 separates a name that is missing from one stored as 0, such as "luck", whose
    // text is not a number.
    int32_t value = -1;
    EXPECT_EQ(c.table.Apply(c.name, value, false, false), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  EXPECT_TRUE(RuleState::HasStatBaseValue("power"));
  EXPECT_EQ(RuleState::GetStatBaseValue("power"), -4.0f);
  EXPECT_FALSE(RuleState::HasStatBaseValue("level"));
  // An absent base value also reads as 0, so HasStatBaseValue is the way to tell it from a stored
  // 0.
  EXPECT_EQ(RuleState::GetStatBaseValue("level"), 0.0f);

  ConfigSections::Hand(ConfigSection::StatBaseValues, root.child("empty"));
  EXPECT_FALSE(RuleState::HasStatBaseValue("power"));
  EXPECT_EQ(RuleState::GetFlatStatTable().Count(), 0u);
}

}  // namespace
}  // namespace riposte
