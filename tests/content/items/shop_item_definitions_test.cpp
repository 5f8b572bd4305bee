// A catalogue item's definition lists: references resolved to shared or derived definitions,
// added perks replaced as a whole, and the registry cap of the save tree's perks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"

namespace riposte {
namespace {

// RecordList and ObjectRegistry are shared instances, so what one test loads would be visible to
// the next. SetUp therefore clears the list before filling it, and TearDown empties both.
class ShopItemDefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordList::Instance().Clear();
    // The id burn appears twice on purpose, with the titles Burn and Second burn. Lookups by id
    // must keep giving the first entry, which the title checks in the tests rely on.
    ASSERT_TRUE(base_.load_string(
        "<defs>"
        "<item name='burn' title='Burn'><vars power='1' level='1'/></item>"
        "<item name='guard' title='Guard'/>"
        "<item name='burn' title='Second burn'/>"
        "</defs>"));
    RecordList::Instance().LoadDefinitions(base_.document_element());
  }
  void TearDown() override {
    RecordList::Instance().Clear();
    ObjectRegistry::Instance().Clear();
  }
  // Returns a handle into doc, so doc must outlive the node, and parsing into the same doc again
  // ends every node taken from it before. Comments are kept in the tree so that the list tests
  // meet a child that is not an element. A failed parse is reported with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  static pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_comments)) << text;
    return doc.document_element();
  }
  ItemDefinitionPtr Base(const char* id) { return RecordList::Instance().FindById(id); }

  pugi::xml_document base_;
};

TEST_F(ShopItemDefinitionsTest, AReferenceWithoutChildrenIsTheSharedBaseAndKeepsItsTitle) {
  pugi::xml_document doc;
  ItemDefinitionPtr d = ShopItem::CreateDefinition(Parse(doc, "<ref id='burn' name='Renamed'/>"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, Base("burn")) << "the first base of the id, not a copy";
  EXPECT_EQ(d->text2, "Burn");
}

// A variables child is what turns a reference into a definition of its own. The new one takes the
// element's name and the given power 7, while the shared base must keep power 1, since other items
// point to the same object.
TEST_F(ShopItemDefinitionsTest, AReferenceWithVariablesIsANewDefinitionNamedByItsElement) {
  pugi::xml_document doc;
  ItemDefinitionPtr d = ShopItem::CreateDefinition(
      Parse(doc, "<ref id='burn' name='Hot burn'><vars power='7'/></ref>"));
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d, Base("burn"));
  EXPECT_EQ(d->text2, "Hot burn");
  EXPECT_EQ(d->GetVariable("power"), "7");
  EXPECT_EQ(Base("burn")->GetVariable("power"), "1") << "the catalogue definition is untouched";

  pugi::xml_document unnamed;
  ItemDefinitionPtr plain = ShopItem::CreateDefinition(Parse(unnamed, "<ref id='burn' name=''><vars power='2'/></ref>"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->text2, "Burn") << "an empty name keeps the base's title";
}

TEST_F(ShopItemDefinitionsTest, ListsSkipUnknownIdsAndNonElements) {
  ShopItem item;
  pugi::xml_document doc;
  // Five children go in and two definitions come out: the comment, the unknown id and the
  // reference without an id are passed over without leaving an empty slot, and the order of the
  // rest is kept.
  item.LoadDefinitions(Parse(doc, "<definitions><ref id='guard'/><!-- note --><ref id='missing'/>"
                                  "<ref id='burn'/><ref/></definitions>"));
  ASSERT_EQ(item.FightDefinitions.size(), 2u);
  EXPECT_EQ(item.FightDefinitions[0], Base("guard"));
  EXPECT_EQ(item.FightDefinitions[1], Base("burn"));

  item.LoadDefinitions(Parse(doc, "<definitions><ref id='burn'/></definitions>"));
  EXPECT_EQ(item.FightDefinitions.size(), 1u) << "a second load replaces the list";

  // The same reference twice gives two entries, so the list is not made unique. Perks are held
  // apart from FightDefinitions, whose size stays 1.
  item.LoadPerks(Parse(doc, "<perks><ref id='guard'/><ref id='guard'/></perks>"));
  EXPECT_EQ(item.Perks.size(), 2u);
  EXPECT_EQ(item.FightDefinitions.size(), 1u);
}

TEST_F(ShopItemDefinitionsTest, AddedPerksReplaceTheEarlierOnesAndLeaveTheRest) {
  ShopItem item;
  pugi::xml_document own, first, second;
  item.LoadDefinitions(Parse(own, "<definitions><ref id='guard'/></definitions>"));
  // An added perk is entered in two lists. The unknown id is dropped, so AddedPerks holds 1 and
  // FightDefinitions holds guard plus burn, 2 in total.
  item.AddPerks(Parse(first, "<perks><ref id='burn'><vars power='3'/></ref><ref id='missing'/></perks>"));
  ASSERT_EQ(item.AddedPerks.size(), 1u);
  ASSERT_EQ(item.FightDefinitions.size(), 2u);
  // Holding this pointer keeps the old perk alive. Without it the second perk could be allocated
  // at the same address, and the comparison below would prove nothing.
  const ItemDefinitionPtr firstPerk = item.AddedPerks[0];

  item.AddPerks(Parse(second, "<perks><ref id='burn'><vars power='5'/></ref></perks>"));
  ASSERT_EQ(item.FightDefinitions.size(), 2u);
  EXPECT_EQ(item.FightDefinitions[0], Base("guard"));
  EXPECT_NE(item.FightDefinitions[1], firstPerk) << "the first call's perk is gone";
  EXPECT_EQ(item.FightDefinitions[1]->GetVariable("power"), "5");

  // An empty node adds nothing but still removes the perks added before, so the item falls back to
  // its own guard definition.
  item.AddPerks(pugi::xml_node());
  EXPECT_TRUE(item.AddedPerks.empty());
  ASSERT_EQ(item.FightDefinitions.size(), 1u);
  EXPECT_EQ(item.FightDefinitions[0], Base("guard"));
}

TEST_F(ShopItemDefinitionsTest, TheCappedVariableTakesTheSmallerOfItsValueAndTheLevelsLimit) {
  // The limit at level 3 is the base plus the level's value, 4 + 6 = 10. Level 5 has no row, and
  // its limit is then 0, not the base of 4.
  pugi::xml_document registry;
  ASSERT_TRUE(registry.load_string("<registry base='4'><levels><r level='3' value='6'/></levels></registry>"));
  ObjectRegistry::Instance().Load(&registry);
  struct Case {
    const char* element;
    int level;
    const char* expected;
  };
  // At level 3 a value of 12 is cut to 10 and 8 passes unchanged. At level 5 the limit 0 cuts 12
  // to 0, while -2 is already smaller and stays. The power of 9 in the first row is not taken over
  // either, so power is 1 in every row.
  const Case cases[] = {
      {"<ref id='burn'><vars level='12' power='9'/></ref>", 3, "10"},
      {"<ref id='burn'><vars level='8'/></ref>", 3, "8"},
      {"<ref id='burn'><vars level='12'/></ref>", 5, "0"},
      {"<ref id='burn'><vars level='-2'/></ref>", 5, "-2"},
      // Without the capped attribute nothing of the variables child is handed over.
      {"<ref id='burn'><vars power='9'/></ref>", 3, "1"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ItemDefinitionPtr d = ShopItem::CreateDefinitionCapped(Parse(doc, c.element), c.level);
    ASSERT_NE(d, nullptr) << c.element;
    EXPECT_NE(d, Base("burn")) << c.element;
    EXPECT_EQ(d->GetVariable("level"), c.expected) << c.element << " at level " << c.level;
    EXPECT_EQ(d->GetVariable("power"), "1") << c.element;
  }
}

TEST_F(ShopItemDefinitionsTest, ACatalogueEntryReadsItsDefinitionAndPerkChildren) {
  pugi::xml_document doc;
  ShopItem item(Parse(doc, "<product id='sword'><definitions><ref id='guard'/></definitions>"
                           "<perks><ref id='burn'/><ref id='guard'/></perks></product>"));
  ASSERT_EQ(item.FightDefinitions.size(), 1u);
  EXPECT_EQ(item.Perks.size(), 2u);
  ASSERT_EQ(item.PerkRecords.size(), 2u) << "one perk record per perk element";
  EXPECT_EQ(item.PerkRecords[0].GetId(), "burn");
  EXPECT_EQ(item.PerkRecords[1].GetId(), "guard");
  // The clone points to the same definition objects, which is why the two lists compare equal. The
  // perk records are not carried over and start empty.
  std::shared_ptr<ShopItem> clone = item.Clone();
  EXPECT_EQ(clone->FightDefinitions, item.FightDefinitions);
  EXPECT_TRUE(clone->PerkRecords.empty());
}

}  // namespace
}  // namespace riposte
