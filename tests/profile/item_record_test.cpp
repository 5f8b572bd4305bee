/*
 * Loads small XML item elements into ItemRecord objects, drives them through their methods, and
 * checks both the getters and the XML they write back. The fixture builds a profile over an
 * in-memory document, and test elements are appended to its Items node, so each record works on a
 * live save tree. Perk definitions, the shop catalogue, the recipe registry, rule hooks, switch
 * flags and the clock are process-wide state, which set-up fills and tear-down resets. A test adds
 * its products, and its registry where it needs one, before loading a record, because construction
 * already looks up the product and selects the saved perks.
 */
#include "profile/item_record.h"

#include <gtest/gtest.h>

#include "content/content_hosts.h"
#include "base/switch_flags.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/rules/perk_reference.h"
#include "content/rules/perk_scheme.h"
#include "content/rules/rule_hooks.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/game_data.h"
#include "profile/item_process.h"
#include "profile/player_profile.h"
#include "profile/profile_rule_hooks.h"
#include "storage/stored_data.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Ordinary perks keen, stout, swift, loose; set perks bondA, bondB, bondC.
constexpr const char* kDefinitions = R"(<items>
  <item name="keen"/><item name="stout"/><item name="swift"/><item name="loose"/>
  <item name="bondA" kind="setPerk"/><item name="bondB" kind="setPerk"/><item name="bondC" kind="setPerk"/>
</items>)";

// Weapons can be honed to swift.
constexpr const char* kRegistry = R"(<registry><recipes>
  <recipe name="hone">
    <categories><category category="weapon" track="t" perks="1"/></categories>
    <tracks><track name="t"><entry dust="1"/></track></tracks>
    <rules><rule><offers><perk id="swift"/></offers></rule></rules>
  </recipe>
</recipes></registry>)";

// Raw formatting prints no indentation or line breaks, so the comparisons depend on content alone.
// Attribute order still counts.
std::string Text(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

class ItemRecordTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(document_.load_string("<User><Items/></User>"));
    // The profile and every record hold pugixml node handles into document_, not copies. The
    // document therefore has to stay loaded for as long as they are in use.
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    profile_ = GameData::Profile().get();
    items_ = document_.first_child().child("Items");
    ASSERT_TRUE(definitions_.load_string(kDefinitions));
    RecordList::Instance().LoadDefinitions(definitions_.child("items"));
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<ProfileRuleHooks>(); });
    // Job times are counted from this value: a job of duration 100 started now ends at 1100.
    GameData::SetClock(1000);
  }
  void TearDown() override {
    // The duration test leaves its last table value in this global flag. At -1 saved timers are
    // read unchanged.
    SwitchFlags::Mutable().shopDurationOverride = -1;
    ObjectRegistry::Instance().Clear();
    RecordList::Instance().Clear();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShopCatalog::ResetForTests();
    GameData::Reset();
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  // Registers the product under its id, so a record loaded afterwards with that id resolves to it.
  // The returned pointer is the registered object, which lets a test adjust fields after the call.
  // The default category matters: the recipe in kRegistry serves weapons, so a product of another
  // category gets no recipe offers.
  ShopItemPtr Product(const char* id, std::vector<ShopItemLevel> levels = {}, const char* category = "weapon") {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->Levels = std::move(levels);
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // The parsed document dies on return. append_copy makes a deep copy inside document_, and that
  // copy is the node handed back.
  pugi::xml_node Element(const char* xml) {
    pugi::xml_document parsed;
    EXPECT_TRUE(parsed.load_string(xml));
    return items_.append_copy(parsed.first_child());
  }
  // Without a level argument the record gets kNoLoadLevel, and saved perk levels are then read
  // without a cap.
  ItemRecordPtr Load(const char* xml, int32_t level = ItemRecord::kNoLoadLevel) {
    return std::make_shared<ItemRecord>(Element(xml), level);
  }
  // Turns each child of the root into a PerkReference; the root's own name is ignored. The source
  // document is gone once this returns, so the callers rely on the references holding their own
  // data.
  static std::vector<PerkReference> Entries(const char* xml) {
    pugi::xml_document parsed;
    EXPECT_TRUE(parsed.load_string(xml));
    std::vector<PerkReference> entries;
    for (pugi::xml_node child : parsed.first_child().children()) entries.emplace_back(child);
    return entries;
  }
  // Lists the ids in the save tree, in document order, each followed by a semicolon. Compare with
  // ChildIds, which lists the children held in memory: the two differ when a saved entry gave no
  // child or a removal left the tree alone.
  static std::string SavedIds(const ItemRecord& record) {
    std::string ids;
    for (pugi::xml_node saved : record.GetElement().child(ItemRecord::kPerkListElement).children()) {
      ids += std::string(saved.attribute(ItemRecord::kPerkIdAttribute).value()) + ";";
    }
    return ids;
  }
  static std::string ChildIds(const ItemRecord& record) {
    std::string ids;
    for (const std::string& id : record.GetChildren()) ids += id + ";";
    return ids;
  }

  pugi::xml_document document_;
  pugi::xml_document definitions_;
  // The registry is loaded through a pointer to this document, so it is a member that outlasts the
  // test body and is still alive when TearDown clears the registry.
  pugi::xml_document registry_;
  PlayerProfile* profile_ = nullptr;
  pugi::xml_node items_;
};

// Missing attributes are added with their defaults during construction, not at a later save. The
// expected text also fixes the order in which they are written after the id.
TEST_F(ItemRecordTest, LoadingAnElementWithOnlyItsIdWritesTheFullAttributeSet) {
  const auto record = Load("<Item id='sword'/>");
  EXPECT_EQ(record->GetId(), "sword");
  EXPECT_EQ(record->GetCount(), 0);
  EXPECT_FALSE(record->HasCount());
  EXPECT_EQ(record->GetGrade(), -1);
  EXPECT_EQ(record->GetTargetGrade(), -1);
  EXPECT_EQ(record->GetTimerEnd(), 0);
  EXPECT_FALSE(record->IsEquipped());
  EXPECT_TRUE(record->IsPersistent());
  EXPECT_EQ(record->GetKindText(), "Item") << "the plain kind is the element's name";
  EXPECT_FALSE(record->IsUpgraded());
  EXPECT_EQ(Text(record->GetElement()),
            R"(<Item id="sword" equipped="0" count="0" level="-1" timerEnd="0" targetLevel="-1" kind="Item"/>)");

  // Reading the written element again changes nothing.
  const std::string once = Text(record->GetElement());
  // A second record over the same element must find everything in place already. If loading were
  // not idempotent, each session would alter the save.
  ItemRecord again(record->GetElement());
  EXPECT_EQ(Text(again.GetElement()), once);
}

// When the old attribute is present it alone decides, whatever kind says: upgraded='0' with
// kind='upgraded' gives a plain item, and an unreadable 'x' counts as false instead of falling
// back to kind. Kind decides when the old attribute is absent. Either way the result is written to
// kind and the old attribute removed, so the next load can't see a contradiction.
TEST_F(ItemRecordTest, TheLegacyUpgradedMarkDecidesTheKindAndIsDropped) {
  struct Case {
    const char* xml;
    bool upgraded;
  };
  const Case cases[] = {
      {"<Item id='a' upgraded='1' kind='Item'/>", true},
      {"<Item id='a' upgraded='True'/>", true},
      {"<Item id='a' upgraded='0' kind='upgraded'/>", false},
      {"<Item id='a' upgraded='x' kind='upgraded'/>", false},
      {"<Item id='a' kind='upgraded'/>", true},
      {"<Item id='a' kind='Item'/>", false},
  };
  for (const Case& c : cases) {
    const auto record = Load(c.xml);
    EXPECT_EQ(record->IsUpgraded(), c.upgraded) << c.xml;
    EXPECT_FALSE(record->GetElement().attribute(ItemRecord::kLegacyUpgradedAttribute)) << c.xml;
    EXPECT_STREQ(record->GetElement().attribute(ItemRecord::kKindAttribute).value(), c.upgraded ? "upgraded" : "Item")
        << c.xml;
  }
}

// The override applies when both it and the saved timer are positive. It stands in for the end
// value itself and is not added to the clock: with the clock at 1000, an override of 5 gives 5,
// not 1005. Timers of 0 and -1 pass through untouched, and so does everything when the override is
// 0 or -1.
TEST_F(ItemRecordTest, TheDurationOverrideShortensOnlyRunningTimers) {
  struct Case {
    int32_t override;
    const char* xml;
    int64_t timerEnd;
  };
  const Case cases[] = {
      {5, "<Item id='a' timerEnd='1000000'/>", 5},
      {5, "<Item id='a' timerEnd='0'/>", 0},
      {5, "<Item id='a' timerEnd='-1'/>", -1},
      {-1, "<Item id='a' timerEnd='1000000'/>", 1000000},
      {0, "<Item id='a' timerEnd='1000000'/>", 1000000},
  };
  for (const Case& c : cases) {
    SwitchFlags::Mutable().shopDurationOverride = c.override;
    const auto record = Load(c.xml);
    EXPECT_EQ(record->GetTimerEnd(), c.timerEnd) << c.override << " " << c.xml;
    EXPECT_EQ(ItemRecord(record->GetElement()).GetTimerEnd(), c.timerEnd) << "written back";
  }
}

// A value has to parse as a whole. The timer '9x' gives 0 and not 9, as a prefix parse would, and
// '--1' and the empty string give the default too. Level and target level default to -1, meaning
// not set, while count and timer default to 0.
TEST_F(ItemRecordTest, BadNumbersReadAsTheirDefaults) {
  const auto record = Load("<Item id='a' count='x' level='' timerEnd='9x' targetLevel='--1' equipped='maybe'/>");
  EXPECT_EQ(record->GetCount(), 0);
  EXPECT_EQ(record->GetGrade(), -1);
  EXPECT_EQ(record->GetTimerEnd(), 0);
  EXPECT_EQ(record->GetTargetGrade(), -1);
  EXPECT_FALSE(record->IsEquipped());
}

// Looking up a product and binding it are separate steps. Construction finds the product by id
// without changing either side; SetDefinition may fill in the grade and mark the product
// available. Code that needs those effects has to call it explicitly.
TEST_F(ItemRecordTest, TheDefinitionIsTheCatalogueProductAndSetDefinitionKeepsAGivenGrade) {
  const auto product = Product("sword");
  product->ItemLevel = 4;
  product->Available = false;
  const auto fresh = Load("<Item id='sword'/>");
  EXPECT_EQ(fresh->GetDefinition(), product) << "looked up by id";
  EXPECT_FALSE(product->Available) << "construction does not bind";
  EXPECT_EQ(Load("<Item id='unknown'/>")->GetDefinition(), nullptr);

  fresh->SetDefinition(product);
  EXPECT_EQ(fresh->GetGrade(), 4) << "grade -1 takes the product's";
  EXPECT_TRUE(product->Available) << "a non-consumable product is marked owned";
  // A saved grade of 3 wins over the product's 4, since the product's grade fills in for -1 and
  // nothing else.
  const auto graded = Load("<Item id='sword' level='3'/>");
  graded->SetDefinition(product);
  EXPECT_EQ(graded->GetGrade(), 3);

  const auto potion = Product("potion");
  potion->Consumable = true;
  potion->Available = false;
  // Consumables are left out of the ownership mark, so binding one keeps Available false.
  Load("<Item id='potion'/>")->SetDefinition(potion);
  EXPECT_FALSE(potion->Available);
}

// Each ShopItemLevel pairs a grade with the player level it needs. The current variant is the step
// matching the record's grade; the next is the following step, provided the level passed to
// RefreshVariants reaches its requirement. At grade 2, level 4 finds step 3 closed and the record
// counts as being at its last grade; level 5 opens it. A product without steps is never at its
// last grade, although it has no next variant either.
TEST_F(ItemRecordTest, VariantsFollowTheGradeAndTheLevel) {
  // Steps 1 and 2 are open to everyone, step 3 from level 5.
  const auto graded = Product("sword", {ShopItemLevel(1, 0), ShopItemLevel(2, 0), ShopItemLevel(3, 5)});
  const auto flat = Product("club");
  struct Case {
    const char* name;
    ShopItemPtr product;
    int32_t grade;
    int32_t level;
    int32_t current;  // grade of the current variant, -1 none
    int32_t next;
    bool steps, hasCurrent, atLast, hasNext;
  };
  const Case cases[] = {
      {"first step", graded, 1, 9, 1, 2, true, true, false, true},
      {"below the level of the next step", graded, 2, 4, 2, -1, true, true, true, false},
      {"at the level of the next step", graded, 2, 5, 2, 3, true, true, false, true},
      {"last step", graded, 3, 9, 3, -1, true, true, true, false},
      {"a grade without a step", graded, 7, 9, -1, -1, true, false, true, false},
      {"no grade steps", flat, 0, 9, -1, -1, false, false, false, false},
  };
  for (const Case& c : cases) {
    const auto record = std::make_shared<ItemRecord>(Element("<Item/>"));
    record->SetId(c.product->Id);
    record->SetDefinition(c.product);
    // Set after SetDefinition, which may itself write a grade when the record has none, so the
    // row's value is the one the refresh sees.
    record->SetGrade(c.grade);
    record->RefreshVariants(c.level);
    const ShopItemPtr current = record->GetCurrentVariant();
    const ShopItemPtr next = record->GetNextVariant();
    EXPECT_EQ(current ? current->ItemLevel : -1, c.current) << c.name;
    EXPECT_EQ(next ? next->ItemLevel : -1, c.next) << c.name;
    EXPECT_EQ(record->HasGradeSteps(), c.steps) << c.name;
    EXPECT_EQ(record->HasCurrentVariant(), c.hasCurrent) << c.name;
    EXPECT_EQ(record->IsAtLastGrade(), c.atLast) << c.name;
    EXPECT_EQ(record->HasNextVariant(), c.hasNext) << c.name;
    // Display needs something to show, so it falls back to the product itself when no step
    // matches, as with grade 7.
    EXPECT_EQ(record->GetDisplayDefinition(), current ? current : c.product) << c.name;
  }

  // A later grade change is caught up at the last refresh's level.
  const auto record = std::make_shared<ItemRecord>(Element("<Item id='sword'/>"));
  record->SetDefinition(graded);
  record->SetGrade(1);
  record->RefreshVariants(4);
  EXPECT_FALSE(record->IsAtLastGrade());
  // No new refresh is made here: the record remembers level 4 and works out its variants again
  // from the new grade.
  record->SetGrade(2);
  EXPECT_TRUE(record->IsAtLastGrade()) << "step 3 needs level 5";
}

// The choice runs in order. The next variant is taken if it is asked for, the count is above 0 and
// such a variant exists. Failing that, an upgraded record gives its current variant, and a plain
// one the product. The second row shows the fall-through: count 0 rules out grade 2, and the
// upgraded mark then leads to grade 1.
TEST_F(ItemRecordTest, TheEffectiveAndShownDefinitions) {
  const auto graded = Product("sword", {ShopItemLevel(1, 0), ShopItemLevel(2, 0)});
  const auto flat = Product("club");
  struct Case {
    const char* name;
    ShopItemPtr product;
    int32_t count;
    bool upgraded;
    bool useNext;
    int32_t expected;  // grade of the answer; 0 for the product itself
  };
  const Case cases[] = {
      {"next for an owned graded item", graded, 1, false, true, 2},
      {"never next with count 0", graded, 0, true, true, 1},
      {"upgraded takes the current variant", graded, 1, true, false, 1},
      {"plain takes the product", graded, 1, false, false, 0},
      {"no steps, no next", flat, 1, false, true, 0},
  };
  for (const Case& c : cases) {
    const auto record = std::make_shared<ItemRecord>(Element("<Item/>"));
    record->SetId(c.product->Id);
    record->SetDefinition(c.product);
    record->SetGrade(c.product == graded ? 1 : 0);
    record->SetCount(c.count);
    record->SetUpgraded(c.upgraded);
    record->RefreshVariants(10);
    const ShopItemPtr answer = record->GetEffectiveDefinition(c.useNext);
    ASSERT_TRUE(answer) << c.name;
    // Variants are separate objects from the product, so pointer identity tells the product apart
    // from a step, and 0 can stand for it in the table.
    EXPECT_EQ(answer == c.product ? 0 : answer->ItemLevel, c.expected) << c.name;
  }

  const auto record = std::make_shared<ItemRecord>(Element("<Item id='sword' count='1' level='1'/>"));
  record->SetDefinition(graded);
  record->RefreshVariants(10);
  EXPECT_EQ(record->GetShownDefinition(), graded) << "show-upgrades off";
  // The profile's switch takes effect on the next call. The record is owned and at grade 1 with
  // step 2 open, so the answer moves from the product to grade 2 without another refresh.
  profile_->SetShowUpgrades(true);
  EXPECT_EQ(record->GetShownDefinition()->ItemLevel, 2);
  record->SetTargetGrade(1);
  EXPECT_EQ(record->GetShownDefinition()->ItemLevel, 1) << "a target grade wins";
  // A target grade is binding: if no step has it the answer is null, with no fallback to the
  // product or the next variant. Callers have to be ready for null.
  record->SetTargetGrade(5);
  EXPECT_EQ(record->GetShownDefinition(), nullptr) << "no step of that grade";
  EXPECT_EQ(Load("<Item id='nothing' targetLevel='3'/>")->GetShownDefinition(), nullptr);
}

// Ordinary and set perks are judged apart. The ordinary perks are kept together if each one is
// allowed by the product or offered by a recipe. One that is neither rejects the group, and then
// just the first recipe-offered perk is taken: loose, keen and swift give swift, even though keen
// is the product's own. Ids without a definition are skipped and do not spoil the group. Of the
// set perks, the first saved one is kept and placed last.
TEST_F(ItemRecordTest, SavedChildListsAreSelectedByKind) {
  const auto sword = Product("sword");
  sword->Perks = {RecordList::Instance().FindById("keen"), RecordList::Instance().FindById("stout")};
  struct Case {
    const char* name;
    const char* item;
    const char* perks;
    bool registry;
    const char* expected;
  };
  const Case cases[] = {
      {"allowed ordinary perks first, one set perk last", "sword",
       "<perk id='bondA'/><perk id='keen'/><perk id='stout'/>", false, "keen;stout;bondA;"},
      {"three set perks keep the first", "sword", "<perk id='bondB'/><perk id='bondA'/><perk id='bondC'/>", false,
       "bondB;"},
      {"one not allowed takes neither", "sword", "<perk id='keen'/><perk id='swift'/>", false, ""},
      {"what a recipe offers is allowed too", "sword", "<perk id='keen'/><perk id='swift'/>", true, "keen;swift;"},
      {"else the first a recipe offers", "sword", "<perk id='loose'/><perk id='keen'/><perk id='swift'/>", true,
       "swift;"},
      {"an unknown id is left out", "sword", "<perk id='stray'/><perk id='keen'/>", false, "keen;"},
      {"without a definition only the set perk", "nothing", "<perk id='keen'/><perk id='bondA'/>", true, "bondA;"},
  };
  for (const Case& c : cases) {
    // The registry outlives a row, so it is emptied first; otherwise a row without recipes would
    // still see the offers of an earlier one.
    ObjectRegistry::Instance().Clear();
    if (c.registry) {
      ASSERT_TRUE(registry_.load_string(kRegistry));
      ObjectRegistry::Instance().Load(&registry_);
    }
    const std::string xml = std::string("<Item id='") + c.item + "'><perks>" + c.perks + "</perks></Item>";
    const auto record = Load(xml.c_str());
    EXPECT_EQ(ChildIds(*record), c.expected) << c.name;
  }

  // Only unallowed and not offered: the registry's recipe gives swift only.
  ASSERT_TRUE(registry_.load_string(kRegistry));
  ObjectRegistry::Instance().Load(&registry_);
  // The recipe offers swift to weapons, so for armour it is neither allowed nor offered. Stout
  // already rejects the group, and the fallback finds no offer, which leaves even the allowed keen
  // out.
  Product("club", {}, "armor")->Perks = {RecordList::Instance().FindById("keen")};
  const auto club = Load("<Item id='club'><perks><perk id='stout'/><perk id='keen'/><perk id='swift'/></perks></Item>");
  EXPECT_EQ(ChildIds(*club), "") << "no recipe serves armour";
  // Selection affects the children in memory and does not prune the save, so the rejected entries
  // remain available to a later load under other rules.
  EXPECT_EQ(SavedIds(*club), "stout;keen;swift;") << "entries not taken stay saved";
}

// Load level 3 falls in the range 1 to 5, whose value is 10, so the saved 40 is read as 10. The
// cap touches the perk's level variable alone; power stays 7.
TEST_F(ItemRecordTest, TheLoadLevelCapsTheSavedLevelValue) {
  ASSERT_TRUE(registry_.load_string(
      R"(<registry base="0"><levels><range min="1" max="5" value="10"/></levels></registry>)"));
  ObjectRegistry::Instance().Load(&registry_);
  Product("sword")->Perks = {RecordList::Instance().FindById("keen")};
  const char* xml = "<Item id='sword'><perks><perk id='keen'><values level='40' power='7'/></perk></perks></Item>";
  const auto capped = Load(xml, 3);
  ASSERT_EQ(capped->GetChildRecords().size(), 1u);
  EXPECT_EQ(capped->GetChildRecords()[0]->GetVariable("level"), "10");
  EXPECT_EQ(capped->GetChildRecords()[0]->GetVariable("power"), "7");
  EXPECT_STREQ(capped->GetElement().child("perks").child("perk").child("values").attribute("level").value(), "40")
      << "the save tree keeps its value";
  const auto plain = Load(xml);
  ASSERT_EQ(plain->GetChildRecords().size(), 1u);
  EXPECT_EQ(plain->GetChildRecords()[0]->GetVariable("level"), "40") << "read without a level";
}

// The profile hands its level to every owned item it loads; the level comes from the user
// element, or from the fighter record when the element has none.
TEST_F(ItemRecordTest, TheProfileLoadCapsSavedPerkLevelsAtThePlayersLevel) {
  ASSERT_TRUE(registry_.load_string(
      R"(<registry base="0"><levels><range min="1" max="5" value="10"/><range min="6" max="9" value="20"/></levels></registry>)"));
  ObjectRegistry::Instance().Load(&registry_);
  Product("sword")->Perks = {RecordList::Instance().FindById("keen")};
  struct Case {
    const char* name;
    const char* levelAttribute;  // null: none saved
    int32_t loadoutLevel;
    const char* saved;
    const char* loaded;
  };
  const Case cases[] = {
      {"above the cap for the level", "3", 1, "40", "10"},
      {"below the cap", "3", 1, "7", "7"},
      {"at the cap", "3", 1, "10", "10"},
      {"a higher level has a higher cap", "7", 1, "40", "20"},
      {"no saved level: the fighter record's", nullptr, 8, "40", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document user;
    pugi::xml_node element = user.append_child("User");
    if (c.levelAttribute) element.append_attribute("level").set_value(c.levelAttribute);
    pugi::xml_node perk = element.append_child("Items").append_child("Item");
    perk.append_attribute("id").set_value("sword");
    // The variable now moves from the item to its perk node, which the last check of the loop
    // reads.
    perk = perk.append_child("perks").append_child("perk");
    perk.append_attribute("id").set_value("keen");
    perk.append_child("values").append_attribute("level").set_value(c.saved);
    auto loadout = std::make_shared<FighterLoadout>();
    loadout->level = c.loadoutLevel;
    // The constructor loads the inventory, so the tree has to be complete and the fighter record's
    // level set before this point.
    PlayerProfile profile(element, loadout);
    const ItemRecordPtr sword = profile.GetInventory().FindItem("sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->GetLoadLevel(), profile.GetLevel());
    ASSERT_EQ(sword->GetChildRecords().size(), 1u);
    EXPECT_EQ(sword->GetChildRecords()[0]->GetVariable("level"), c.loaded);
    EXPECT_STREQ(perk.child("values").attribute("level").value(), c.saved)
        << "the save tree keeps the saved value, so a later level brings it back";
  }
}

// New entries replace the children of their own kind and leave the other kind in place, then go to
// the end. Adding swift drops keen and stout but keeps bondA; adding bondC then drops bondA and
// keeps swift. Memory and save tree change together.
TEST_F(ItemRecordTest, AddChildRecordsRemovesTheKindAndPinsTheLevelWhileItBuilds) {
  const auto sword = Product("sword");
  sword->Perks = {RecordList::Instance().FindById("keen"), RecordList::Instance().FindById("stout")};
  const auto record = Load("<Item id='sword'><perks><perk id='keen'/><perk id='stout'/><perk id='bondA'/></perks></Item>");
  ASSERT_EQ(ChildIds(*record), "keen;stout;bondA;");
  const int32_t level = profile_->GetLevel();

  // The second argument stands in for the player's level while expressions are rendered, so the
  // saved attribute holds 7 and not the expression. Were the pin left in place, every later level
  // query on the profile would be wrong, hence the check afterwards.
  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='swift'><values at='?level[].player'/></perk></l>"), 7));
  EXPECT_EQ(ChildIds(*record), "bondA;swift;");
  EXPECT_EQ(SavedIds(*record), "bondA;swift;") << "the replaced entries left the save tree";
  EXPECT_STREQ(record->GetElement().child("perks").last_child().child("values").attribute("at").value(), "7")
      << "rendered at the pinned level";
  EXPECT_EQ(profile_->GetLevel(), level) << "the pin is released";

  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='bondC'/></l>"), 1));
  EXPECT_EQ(ChildIds(*record), "swift;bondC;");
  EXPECT_EQ(SavedIds(*record), "swift;bondC;");

  // An id without a definition gives no child but stays saved; nothing of a kind is replaced.
  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='ghost'/></l>"), 1));
  EXPECT_EQ(ChildIds(*record), "swift;bondC;");
  EXPECT_EQ(SavedIds(*record), "swift;bondC;ghost;");

  // The saved list reads back as it was built.
  EXPECT_EQ(ChildIds(ItemRecord(record->GetElement())), "bondC;") << "swift is not the sword's and no recipe offers it";
}

// ReplacePerks takes full entries, ApplyResults bare ids. Both follow the same replacement rule:
// the ordinary perks are swapped and the set perk stays in front.
TEST_F(ItemRecordTest, TheRegistryApplicationGoesThroughAddChildRecords) {
  const auto sword = Product("sword");
  const auto record = Load("<Item id='sword'/>");
  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='bondA'/></l>"), 1));
  // The mode of a registry application is the player level.
  ASSERT_TRUE(record->ReplacePerks(Entries("<l><perk id='keen'><values at='?level[].player'/></perk></l>"), 12));
  EXPECT_EQ(ChildIds(*record), "bondA;keen;") << "the set perk stays";
  EXPECT_STREQ(record->GetElement().child("perks").last_child().child("values").attribute("at").value(), "12");
  record->ApplyResults({"stout", "swift"}, 3);
  EXPECT_EQ(ChildIds(*record), "bondA;stout;swift;");
  EXPECT_TRUE(record->HasChild("stout"));
  EXPECT_TRUE(record->HasChild(*RecordList::Instance().FindById("swift")));
  EXPECT_FALSE(record->HasChild("keen"));
  // Kind zero is the kind of set perks, so the ordinary stout and swift are passed over.
  EXPECT_EQ(record->FirstKindZeroChild()->GetId(), "bondA");
}

TEST_F(ItemRecordTest, RemovingAndReplacingChildEntries) {
  Product("sword");
  const auto record = Load("<Item id='sword'/>");
  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='keen'/><perk id='stout'/><perk id='bondA'/></l>"), 1));
  const std::string before = Text(record->GetElement());
  // Swift is defined but not attached. The whole element is compared as text, so a stray rewrite
  // of another entry would show up as well.
  record->RemoveChildEntries(Entries("<l><perk id='swift'/></l>"));
  EXPECT_EQ(Text(record->GetElement()), before) << "an id that is not attached removes nothing";
  EXPECT_EQ(ChildIds(*record), "keen;stout;bondA;");

  record->RemoveChildEntries(Entries("<l><perk id='stout'/></l>"));
  EXPECT_EQ(ChildIds(*record), "keen;bondA;");
  EXPECT_EQ(SavedIds(*record), "keen;bondA;");

  // Keen replaces its earlier self with new values and moves behind bondA, since replacements are
  // appended instead of being put in the old position.
  record->ReplaceChildRecords(Entries("<l><perk id='keen'><values power='3'/></perk></l>"), 1);
  EXPECT_EQ(ChildIds(*record), "bondA;keen;");
  EXPECT_EQ(record->GetChildRecords().back()->GetVariable("power"), "3");

  record->RemoveChildRecords(false, true);
  EXPECT_EQ(ChildIds(*record), "bondA;") << "ordinary perks only";
  EXPECT_EQ(SavedIds(*record), "bondA;");
  // The first flag turns the removal on set perks, and the second says whether saved entries go
  // too. With false the child leaves memory while its entry stays, so memory and save disagree
  // until the list is loaded again.
  record->RemoveChildRecords(true, false);
  EXPECT_EQ(ChildIds(*record), "");
  EXPECT_EQ(SavedIds(*record), "bondA;") << "the save tree is left alone";

  // Rebuilds the children from the saved entries, which brings bondA back after the removal from
  // memory alone.
  record->LoadChildRecordsPlain(record->GetElement().child("perks"));
  EXPECT_EQ(ChildIds(*record), "bondA;");
  record->RemoveChildrenOfKindZero();
  EXPECT_EQ(SavedIds(*record), "");
}

// A reset discards what was attached, here stout, and takes the product's own list in its order,
// with ordinary and set perks together. Expressions are evaluated on the way, so '?eval[2+3]'
// arrives as 5.
TEST_F(ItemRecordTest, DefaultChildRecordsComeFromTheProduct) {
  const auto sword = Product("sword");
  pugi::xml_document perks;
  ASSERT_TRUE(perks.load_string("<perks><ref id='keen'><values power='?eval[2+3]'/></ref><ref id='bondA'/></perks>"));
  sword->LoadPerkRecords(perks.first_child());
  const auto record = Load("<Item id='sword'/>");
  record->SetDefinition(sword);
  ASSERT_TRUE(record->AddChildRecords(Entries("<l><perk id='stout'/></l>"), 1));
  record->ResetChildRecords();
  EXPECT_EQ(ChildIds(*record), "keen;bondA;");
  EXPECT_EQ(record->GetChildRecords()[0]->GetVariable("power"), "5") << "parameters are rendered";

  const auto bare = Load("<Item id='nothing'/>");
  // With no product there is no default list; both calls then leave the record without children.
  bare->ResetChildRecords();
  bare->AddDefaultChildRecords();
  EXPECT_TRUE(bare->GetChildRecords().empty());
}

TEST_F(ItemRecordTest, JobsAreSavedWithTheRecordAndCleared) {
  Product("sword");
  const auto record = Load("<Item id='sword'/>");
  EXPECT_EQ(record->GetJob(), nullptr);
  EXPECT_FALSE(record->IsJobRunning());
  EXPECT_EQ(record->GetJobTimeLeft(), 0);

  pugi::xml_document scheme;
  ASSERT_TRUE(scheme.load_string("<e duration='100'/>"));
  const PerkLevelEntry entry(scheme.first_child());
  // The end time is fixed on creation as clock plus duration, 1000 + 100 = 1100. At clock 1060 the
  // time left is therefore 40.
  auto job = std::make_shared<ItemProcess>(nullptr, record, &entry);
  record->StartJob(job);
  EXPECT_EQ(record->GetJob(), job);
  EXPECT_TRUE(record->IsJobRunning());
  EXPECT_EQ(record->GetJobTimeLeft(), 100);
  GameData::SetClock(1060);
  EXPECT_EQ(record->GetJobTimeLeft(), 40);
  ASSERT_TRUE(record->GetElement().child(ItemProcess::kElement));

  // The save holds the end time, so a job read back at 1060 still ends at 1100 and does not start
  // its duration again.
  const auto reread = std::make_shared<ItemRecord>(record->GetElement());
  ASSERT_TRUE(reread->GetJob());
  EXPECT_EQ(reread->GetJob()->GetEndTime(), 1100);

  record->StartJob(std::make_shared<ItemProcess>(nullptr, record, &entry));
  int jobs = 0;
  for (pugi::xml_node child : record->GetElement().children(ItemProcess::kElement)) jobs += child ? 1 : 0;
  EXPECT_EQ(jobs, 1) << "a new job replaces the saved one";

  // The clock is now far past the end, and the time left stops at 0 instead of going negative.
  // ClearJob then drops both the job and its saved element.
  GameData::SetClock(5000);
  EXPECT_FALSE(record->IsJobRunning());
  EXPECT_EQ(record->GetJobTimeLeft(), 0);
  record->ClearJob();
  EXPECT_EQ(record->GetJob(), nullptr);
  EXPECT_FALSE(record->GetElement().child(ItemProcess::kElement));
}

TEST_F(ItemRecordTest, NewRecordsAndRecordsThatAreNotPersistent) {
  const auto sword = Product("sword");
  // This constructor creates its own element under the profile's Items node and binds the product
  // directly, with no lookup by id.
  ItemRecord added(2, sword, true, 3, -1, 0, -1, true, "Item");
  ASSERT_TRUE(added.GetElement());
  EXPECT_EQ(added.GetElement().parent(), items_) << "under the profile's inventory element";
  EXPECT_EQ(added.GetDefinition(), sword);
  ItemRecord reread(added.GetElement());
  EXPECT_EQ(reread.GetId(), "sword");
  EXPECT_TRUE(reread.IsEquipped());
  EXPECT_EQ(reread.GetCount(), 3);
  // The load level belongs to the record in memory and is not saved, so rereading the element
  // without one gives kNoLoadLevel while the original still reports 2.
  EXPECT_EQ(reread.GetLoadLevel(), ItemRecord::kNoLoadLevel);
  EXPECT_EQ(added.GetLoadLevel(), 2);

  pugi::xml_document other;
  pugi::xml_node parent = other.append_child("list");
  // The false flag makes the record non-persistent. It still appends an element, but without
  // attributes, not even the id it was given. From then on setters change memory alone, while
  // adding perks fails and starting a job is ignored.
  auto loose = std::make_shared<ItemRecord>(1, parent, "sword", false, 1, 2, 50, 4, false, "Item");
  const std::string before = Text(parent);
  EXPECT_EQ(before, "<list><Item/></list>") << "only the element is appended";
  loose->SetCount(9);
  loose->SetGrade(5);
  loose->SetUpgraded(true);
  loose->SetEquipped(true);
  EXPECT_EQ(loose->GetCount(), 9);
  EXPECT_EQ(loose->GetGrade(), 5);
  EXPECT_TRUE(loose->IsUpgraded());
  EXPECT_FALSE(loose->AddChildRecords(Entries("<l><perk id='keen'/></l>"), 1));
  EXPECT_TRUE(loose->GetChildRecords().empty());
  pugi::xml_document scheme;
  ASSERT_TRUE(scheme.load_string("<e duration='100'/>"));
  const PerkLevelEntry entry(scheme.first_child());
  loose->StartJob(std::make_shared<ItemProcess>(nullptr, loose, &entry));
  EXPECT_EQ(loose->GetJob(), nullptr);
  EXPECT_EQ(Text(parent), before) << "nothing reaches the save tree";
}

}  // namespace
}  // namespace riposte
