// The built-in item documents: definitions (bodies.xml), the catalogue's active entries
// (tables.xml) and the patch, through the configuration's hand-over, and the catalogue itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/content_sections.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/record_inheritance.h"
#include "content/content_hosts.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/rule_records.h"
#include "content/items/record_list.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "data/config_loader.h"
#include "data/config_sections.h"
#include "data/data_hosts.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Loads the shipped XML files from the source tree and checks what the record list and the
// catalogue make of them. The fixture installs the section readers, loads the master document,
// then hands over the definitions and after them the active entries. The first test reads all
// three layers, adding the patch itself; the second checks that the catalogue refers to known
// definitions. The record list and the hosts are shared by the process, so they are cleared around
// each test.
std::string DataPath(const char* name) {
  return ::riposte::testing::SourceRoot().string() + "/assets/data/" + name;
}

class ItemAssetsTest : public ::testing::Test {
 protected:
  // The order matters. Section readers and hosts go in before the master document is loaded, and
  // definitions are handed over before the active entries, because an entry names a definition
  // that must already be in the list.
  void SetUp() override {
    RecordList::Instance().Clear();
    ContentSections::Install();
    DataHosts::Modify(&ContentSections::FillDataHosts);
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
    ASSERT_TRUE(master_.load_file(DataPath("master.xml").c_str()));
    ConfigLoader::Load(master_.document_element());
    ASSERT_TRUE(bodies_.load_file(DataPath("bodies.xml").c_str()));
    // Inheritance between records is expanded in the document itself, so it has to happen before
    // the items element is handed on.
    RecordInheritance::Expand(bodies_);
    ConfigSections::Hand(ConfigSection::ItemRecords, bodies_.document_element().child("items"));
    ASSERT_TRUE(tables_.load_file(DataPath("tables.xml").c_str()));
    ConfigSections::Hand(ConfigSection::ItemEntries, tables_.document_element().child("items"));
  }
  // Empty hosts are installed so that later tests do not run with the readers set up here.
  void TearDown() override {
    DataHosts::Install({});
    ContentHosts::Install({});
    RecordList::Instance().Clear();
  }

  // The documents are members because a definition keeps the element it was read from, and a
  // pugixml node is valid only as long as its document.
  pugi::xml_document master_, bodies_, tables_;
  // Capturing starts when the fixture is constructed, before SetUp, so errors logged while loading
  // are caught as well.
  engine::LogCapture log_;
};

TEST_F(ItemAssetsTest, DefinitionsAndEntriesOfTheBuiltInData) {
  const RecordList& list = RecordList::Instance();
  const ItemDefinitionPtr edge = list.FindById("ironEdge");
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->level, 1);
  EXPECT_TRUE(edge->plainPerk);
  ASSERT_EQ(edge->GetRules().size(), 1u);
  // The at call throws on an empty condition list, and the cast gives null if the first condition
  // is of another kind, which the next line catches.
  auto chance = std::dynamic_pointer_cast<ChanceCondition>(edge->GetRules()[0]->GetConditions().at(0));
  ASSERT_NE(chance, nullptr);
  EXPECT_EQ(chance->probability->Render(false).text.value_or(""), "0.25");
  ASSERT_EQ(edge->entries.size(), 1u);
  EXPECT_EQ(*edge->entries[0].Find("amount"), "3");

  const ItemDefinitionPtr steel = list.FindById("steelEdge");
  ASSERT_NE(steel, nullptr);
  EXPECT_TRUE(steel->IsA("ironEdge"));
  EXPECT_EQ(steel->level, 2);
  const ItemDefinitionPtr bond = list.FindById("duellistBond");
  ASSERT_NE(bond, nullptr);
  EXPECT_FALSE(bond->plainPerk);
  EXPECT_FLOAT_EQ(bond->GetSetFactor(), 0.5f);  // no set worn without a game state

  // Plain entries offer the definition itself, the overridden one a derived copy, the variant
  // entry only its variants.
  EXPECT_EQ(list.FindActive("paddedGuard", -1), list.FindById("paddedGuard"));
  EXPECT_EQ(list.FindById("fieldTonic")->amount, 3);
  const ItemDefinitionPtr tempered = list.FindActive("steelEdge", -1);
  ASSERT_NE(tempered, nullptr);
  // The entry overrides something, so a separate derived object is offered, at level 3 with its
  // own title, while the base definition stays at level 2.
  EXPECT_NE(tempered, steel);
  EXPECT_EQ(tempered->text2, "Steel edge (tempered)");
  EXPECT_EQ(tempered->level, 3);
  const std::vector<ItemDefinitionPtr> edges = list.FindAllActive("ironEdge");
  // The base is not offered beside its variants, which is why there are two results and not three;
  // they keep document order.
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0]->variant, 1);
  EXPECT_EQ(edges[1]->variant, 2);
  EXPECT_EQ(edges[1]->level, 2);
  EXPECT_EQ(edges[1]->GetVariable("rate"), "0.3");
  EXPECT_EQ(edge->level, 1) << "variants leave their base alone";

  pugi::xml_document patch;
  ASSERT_TRUE(patch.load_file(DataPath("item_patch.xml").c_str()));
  // The override list is emptied first and entries then stack without replacing one another.
  // FindProduct prefers an override, so ironEdge shows the patched bonus, while paddedGuard has
  // none and falls back to its base object.
  RecordList::Instance().LoadOverrides(patch.document_element(), true, false);
  ASSERT_EQ(list.GetOverrides().size(), 2u);
  EXPECT_EQ(list.FindProduct("ironEdge")->GetVariable("bonus"), "4");
  EXPECT_EQ(list.FindProduct("paddedGuard"), list.FindById("paddedGuard"));
  // This covers the whole log since construction, including the hand-over in SetUp.
  for (const auto& entry : log_.entries()) EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

TEST_F(ItemAssetsTest, TheCatalogueHoldsTheSetsPiecesAndTheDefaults) {
  pugi::xml_document catalogue;
  ASSERT_TRUE(catalogue.load_file(DataPath("catalogue.xml").c_str()));
  std::vector<ShopItem> items;
  // Only the item children become shop items; the set element in the same document is read
  // separately below.
  for (pugi::xml_node element : catalogue.document_element().children("item")) {
    items.emplace_back(element);
  }
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].Id, "ironEdge");
  EXPECT_EQ(items[1].ItemLevel, 2);
  EXPECT_EQ(items[1].PlayerLevel, 5);
  EXPECT_TRUE(items[5].Consumable);
  // Id and category must match on the same catalogue item; a default whose id is listed under
  // another category fails.
  for (const auto& [category, id] : RuleState::DefaultItems()) {
    bool found = false;
    for (const ShopItem& item : items) found = found || (item.Id == id && item.Category == category);
    EXPECT_TRUE(found) << category << " " << id;
  }
  // Every piece of the set and every catalogue item has its definition.
  for (pugi::xml_node piece : catalogue.document_element().child("set").children("piece")) {
    EXPECT_NE(RecordList::Instance().FindProduct(piece.attribute("id").value()), nullptr);
  }
  // The set's perk is looked up among the base definitions, not through the overrides.
  EXPECT_NE(RecordList::Instance().FindById(
                catalogue.document_element().child("set").attribute("perk").value()),
            nullptr);
}

}  // namespace
}  // namespace riposte
