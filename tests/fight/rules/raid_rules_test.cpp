// Raid fights take the effects the definitions mark as raid-excluded away from the player.
#include "fight/internal/rules/raid_rules.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/items/record_list.h"

namespace riposte {
namespace {

class RaidRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordList::Instance().Clear();
    // guard has no raidExcluded attribute, calm says false outright, and rage has no mark of its
    // own but names berserk as its lineage, so the mark can reach it only through its ancestor.
    ASSERT_TRUE(base_.load_string("<items><item name='berserk' raidExcluded='true'><vars lvl='1'/></item>"
                                  "<item name='guard'/><item name='calm' raidExcluded='false'/>"
                                  "<item name='rage' lineage='berserk'/></items>"));
    RecordList::Instance().LoadDefinitions(base_.document_element());
  }
  // The shared list is emptied before base_ is destroyed, because pugixml nodes are handles into
  // their document and dangle once it is gone.
  void TearDown() override { RecordList::Instance().Clear(); }
  static EffectPtr Find(const char* id) { return RecordList::Instance().FindById(id); }

  pugi::xml_document base_;
};

TEST_F(RaidRulesTest, MarkedDefinitionsTheirDescendantsAndDerivedCopiesGo) {
  const EffectPtr berserk = Find("berserk");
  ASSERT_TRUE(berserk);
  // The empty node leaves the copy without an element to read the mark from, so its exclusion has
  // to be found by another way than its own attributes.
  const EffectPtr derived = berserk->ApplyTemplateValues({{"lvl", "3"}}, pugi::xml_node());
  ASSERT_TRUE(derived);
  ASSERT_FALSE(derived->GetElement()) << "a derived copy keeps no element of its own";

  struct Case {
    EffectPtr effect;
    bool excluded;
  };
  const Case cases[] = {
      {berserk, true}, {derived, true}, {Find("rage"), true}, {Find("guard"), false}, {Find("calm"), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.effect);
    EXPECT_EQ(RaidRules::IsExcluded(*c.effect), c.excluded) << c.effect->GetId();
  }

  FighterLoadout loadout;
  loadout.effectsA = {Find("guard"), berserk, nullptr};
  loadout.effectsB = {derived};
  loadout.effectsC = {Find("calm"), Find("rage")};
  // The three taken are berserk, derived and rage. The null entry in effectsA is neither counted
  // nor removed.
  EXPECT_EQ(RaidRules::FilterEffects(loadout), 3u);
  EXPECT_EQ(loadout.effectsA, (std::vector<EffectPtr>{Find("guard"), nullptr}));
  EXPECT_TRUE(loadout.effectsB.empty());
  EXPECT_EQ(loadout.effectsC, std::vector<EffectPtr>{Find("calm")});
}

TEST_F(RaidRulesTest, WithoutMarksNothingIsTaken) {
  // This drops the definitions SetUp loaded, so an item with the id berserk finds no marked
  // definition and the id alone excludes nothing.
  RecordList::Instance().Clear();
  ItemDefinition plain;
  plain.id = "berserk";
  FighterLoadout loadout;
  loadout.effectsA = {std::make_shared<ItemDefinition>()};
  EXPECT_FALSE(RaidRules::IsExcluded(plain));
  EXPECT_EQ(RaidRules::FilterEffects(loadout), 0u);
  EXPECT_EQ(loadout.effectsA.size(), 1u);
}

}  // namespace
}  // namespace riposte
