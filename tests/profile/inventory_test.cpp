/*
 * Exercises the inventory of owned items: levels, lookups, timers, equipping, perk reports, new
 * flags, processes and category defaults. A record wraps an Item element of the save tree and
 * writes its changes through to it, while a ShopItem holds the catalogue's side and is linked to
 * the record as its definition. What the inventory does is observed through the loadout, the save
 * owner's dirty flag, the triggers sent to the game services and the tree itself. The clock, the
 * catalogue and the default items are static, so a test sets what it needs before it acts.
 */
#include "profile/inventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "platform/engine/debug.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory_names.h"
#include "profile/item_process.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "support/game_services_install.h"

namespace riposte {
namespace {

// Stores each trigger together with the slot value set at that moment, which shows that the slot
// was filled before the trigger fired. startsStage is the answer given to every trigger.
class RecordingServices : public GameServices {
 public:
  std::vector<std::pair<int, std::string>> fired;  // trigger kind, slot value at the time
  std::string lastSlotValue;
  bool startsStage = false;
  int runs = 0;
  bool FireTrigger(int kind) override {
    fired.emplace_back(kind, lastSlotValue);
    return startsStage;
  }
  void RunPendingScripts() override { ++runs; }
  void SetScriptSlot(const std::string&, const std::string& value) override { lastSlotValue = value; }
};

// Save does nothing, so the dirty flag is the only trace a change leaves here.
class SaveOwner : public StoredData {
 public:
  void Save() override {}
  std::string SaveLabel() const override { return "test"; }
};

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_ = std::make_shared<RecordingServices>();
    InstallTestGameServices(services_);
    inventory_.SetLoadout(&loadout_);
    inventory_.SetSaveOwner(&owner_);
    root_ = doc_.append_child("Items");
  }
  // The services and the default items are static and would reach the next test if they stayed.
  void TearDown() override {
    InstallTestGameServices(nullptr);
    RuleState::DefaultItems().clear();
  }

  // The item is not added to ShopCatalog; a test that needs it there does so itself.
  ShopItemPtr Item(const std::string& id, const std::string& category, int32_t itemLevel = 0,
                   std::vector<int32_t> levels = {}) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->ItemLevel = itemLevel;
    for (int32_t level : levels) item->Levels.push_back({level, 0});
    return item;
  }

  // Each call appends a new element, also for an id already used, so records with the same id
  // never share an element. The record is not part of the inventory until AddRecord takes it.
  ItemRecordPtr Record(const std::string& id, int32_t count, int64_t timerEnd = 0, ShopItemPtr def = nullptr) {
    pugi::xml_node element = root_.append_child("Item");
    element.append_attribute("id").set_value(id.c_str());
    element.append_attribute("count").set_value(count);
    element.append_attribute("timerEnd").set_value(static_cast<long long>(timerEnd));
    auto record = std::make_shared<ItemRecord>(element);
    if (def) record->SetDefinition(def);
    return record;
  }

  std::shared_ptr<RecordingServices> services_;
  // The loadout and the save owner are declared before the inventory that points to them, and
  // members are destroyed in reverse order, so they outlive it.
  FighterLoadout loadout_;
  SaveOwner owner_;
  Inventory inventory_;
  pugi::xml_document doc_;
  pugi::xml_node root_;
};

TEST_F(InventoryTest, NormalizeLevelMovesOntoTheItemsLevels) {
  struct Case {
    const char* name;
    int32_t level;
    std::vector<int32_t> levels;
    int32_t expected;
    const char* state;
  };
  // At level 7 with levels 0, 5, 10 the record goes up to 10, and with 0 and 5 it drops to 5
  // because nothing lies above. The list need not be sorted: -3 against 2, 9, 4 gives 2. A record
  // on the item's own level, here 0, keeps both its level and its default state, even when the
  // item does not list that level.
  const std::vector<Case> cases = {
      {"smallest above", 7, {0, 5, 10}, 10, inventory_names::kItemStateMarker},
      {"none above takes the highest", 7, {0, 5}, 5, inventory_names::kItemStateMarker},
      {"a level the item has stays", 7, {0, 5, 7, 10}, 7, inventory_names::kItemStateMarker},
      {"no levels keeps the level", 7, {}, 7, inventory_names::kItemStateMarker},
      {"the item's own level is left alone", 0, {5, 10}, 0, inventory_names::kItemStateDefault},
      {"below every level", -3, {2, 9, 4}, 2, inventory_names::kItemStateMarker},
  };
  for (const auto& c : cases) {
    auto record = Record("sword", 1, 0, Item("sword", "weapon", 0, c.levels));
    record->SetLevel(c.level);
    inventory_.NormalizeLevel(*record);
    EXPECT_EQ(record->Level(), c.expected) << c.name;
    EXPECT_EQ(record->StateText(), c.state) << c.name;
  }
}

TEST_F(InventoryTest, NormalizeLevelWritesThroughToTheSaveTree) {
  auto record = Record("sword", 1, 0, Item("sword", "weapon", 0, {0, 5, 10}));
  record->SetLevel(7);
  inventory_.NormalizeLevel(*record);
  // A second record made from the same element sees only what the tree holds, so its values prove
  // the write.
  ItemRecord reloaded(record->Element());
  EXPECT_EQ(reloaded.Level(), 10);
  EXPECT_EQ(reloaded.StateText(), inventory_names::kItemStateMarker);
}

TEST_F(InventoryTest, SameIdLookupsAndReplacement) {
  auto first = inventory_.AddRecord(Record("a", 1, 50), false);
  auto second = inventory_.AddRecord(Record("a", 2), false);
  inventory_.AddRecord(Record("b", 1), false);
  // Two records have the id a. The lookup gives the one added first and respects case.
  EXPECT_EQ(inventory_.FindItem("a"), first);
  EXPECT_EQ(inventory_.FindItem("A"), nullptr);
  EXPECT_EQ(inventory_.FindItem("missing"), nullptr);

  // With true the new record takes the place of the first one with its id, at position 0, and the
  // second stays. Without a match, as for c below, it is appended.
  auto replacement = inventory_.AddRecord(Record("a", 3), true);
  ASSERT_EQ(inventory_.GetItems().size(), 3u);
  EXPECT_EQ(inventory_.GetItems()[0], replacement);
  EXPECT_EQ(inventory_.GetItems()[1], second);
  auto appended = inventory_.AddRecord(Record("c", 1), true);
  EXPECT_EQ(inventory_.GetItems().back(), appended);

  // The replaced record still runs out on its timer.
  GameData::SetClock(60);
  // The clock at 60 is past the first record's end of 50. Timed records are kept in a list of
  // their own, so leaving the item list does not stop the timer.
  inventory_.CheckTimers();
  ASSERT_EQ(inventory_.GetExpiredItems().size(), 1u);
  EXPECT_EQ(inventory_.GetExpiredItems()[0], first);
}

TEST_F(InventoryTest, TimersExpireDeliveriesAndUpgrades) {
  struct Case {
    const char* name;
    int32_t count, level, target;
    int32_t expectedCount, expectedLevel;
  };
  const std::vector<Case> cases = {
      {"upgrade of an owned item", 1, 3, 5, 1, 5},
      {"delivery without upgrade", 0, 2, -1, 1, 2},
      {"delivery with upgrade", 0, 2, 4, 1, 4},
      {"target already reached", 1, 6, 5, 1, 6},
  };
  for (const auto& c : cases) {
    // This inventory has neither a loadout nor a save owner, and the timer pass has to work
    // without them.
    Inventory inventory;
    auto record = Record("x", c.count, 100);
    record->SetLevel(c.level);
    record->SetTargetLevel(c.target);
    inventory.AddRecord(record, false);
    // The clock equals the timer's end and is not past it: a timer has run out as soon as its end
    // is reached.
    GameData::SetClock(100);
    inventory.CheckTimers();
    EXPECT_EQ(record->Count(), c.expectedCount) << c.name;
    EXPECT_EQ(record->Level(), c.expectedLevel) << c.name;
    // A record changes by a delivery, which turns count 0 into 1, or by a target above its level.
    // Level 6 with target 5 is neither, so it keeps its timer of 100 and stays in the timed list,
    // while the changed ones get -1 and leave it.
    const bool changed = c.count <= 0 || (c.target > 0 && c.level < c.target);
    EXPECT_EQ(record->TimerEnd(), changed ? -1 : 100) << c.name;
    EXPECT_EQ(inventory.GetTimedItems().empty(), changed) << c.name;
  }
}

TEST_F(InventoryTest, TimerPassRaisesOnlyWhenSomethingExpired) {
  auto cleared = inventory_.AddRecord(Record("cleared", 1, 10), false);
  auto later = inventory_.AddRecord(Record("later", 0, 500), false);
  // The timer is cleared on the record itself, behind the inventory's back. The next pass has to
  // notice this and must not count the record as expired.
  cleared->SetTimerEnd(0);
  std::vector<std::vector<ItemRecordPtr>> batches;
  inventory_.ItemsExpired.Add(this, [&](const std::vector<ItemRecordPtr>& batch) { batches.push_back(batch); });

  GameData::SetClock(100);
  inventory_.CheckTimers();
  EXPECT_TRUE(batches.empty());
  EXPECT_TRUE(inventory_.GetExpiredItems().empty());
  EXPECT_TRUE(services_->fired.empty());

  // The cleared record left the timed list: the next batch holds only the expired one.
  GameData::SetClock(500);
  inventory_.CheckTimers();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0], later);
  // A second pass at the same time raises nothing, since the expired record has left the timed
  // list.
  inventory_.CheckTimers();
  EXPECT_EQ(batches.size(), 1u);
}

TEST_F(InventoryTest, ExpiryReportsTheItemAndSortsByState) {
  auto def = Item("box", "weapon");
  auto marked = Record("box", 0, 5, def);
  // The marker decides the list: an expired record carrying it goes to the marked items and not to
  // the plain ones.
  marked->SetStateText(inventory_names::kItemStateMarker);
  inventory_.AddRecord(marked, false);
  services_->startsStage = true;
  GameData::SetClock(5);
  inventory_.CheckTimers();
  EXPECT_TRUE(inventory_.GetExpiredItems().empty());
  ASSERT_EQ(inventory_.GetExpiredMarkedItems().size(), 1u);
  ASSERT_EQ(services_->fired.size(), 1u);
  // The slot already held the item's id when the trigger fired, so a script started by it can tell
  // which item ran out.
  EXPECT_EQ(services_->fired[0], std::make_pair(Inventory::kTriggerItemExpired, std::string("box")));
  EXPECT_EQ(services_->runs, 1);
  EXPECT_TRUE(owner_.IsDirty());
}

TEST_F(InventoryTest, EquipKeepsOneEquippedRecordPerCategory) {
  auto sword = Item("sword", "weapon");
  auto axe = Item("axe", "weapon");
  auto rag = Item("rag", "weapon");
  auto swordRecord = inventory_.AddRecord(Record("sword", 1, 0, sword), false);
  auto axeRecord = inventory_.AddRecord(Record("axe", 1, 0, axe), false);
  // A count of 0 puts the record in the inventory without the item being owned.
  inventory_.AddRecord(Record("rag", 0, 0, rag), false);

  inventory_.Equip(sword, true);
  inventory_.Equip(axe, true);
  // Sword and axe share the category weapon, so equipping the axe with commit takes the mark off
  // the sword.
  EXPECT_FALSE(swordRecord->Equipped());
  EXPECT_TRUE(axeRecord->Equipped());
  EXPECT_EQ(loadout_.slotA, axe);
  EXPECT_TRUE(owner_.IsDirty());

  // Not owned: the loadout shows it, nothing is marked.
  inventory_.Equip(rag, true);
  EXPECT_EQ(loadout_.slotA, rag);
  // The mark stays on the axe although the loadout shows the rag, so the loadout and the equipped
  // records can differ.
  EXPECT_EQ(inventory_.GetEquippedItems(), std::vector<ItemRecordPtr>{axeRecord});

  // Without commit only the loadout changes.
  owner_.MarkClean();
  inventory_.Equip(sword, false);
  EXPECT_EQ(loadout_.slotA, sword);
  EXPECT_TRUE(axeRecord->Equipped());
  // The flag was cleared just before, so this shows that equipping without commit leaves nothing
  // to save.
  EXPECT_FALSE(owner_.IsDirty());
}

TEST_F(InventoryTest, UnequipPutsTheCategoryDefaultOn) {
  auto fists = Item("fists", "weapon");
  auto sword = Item("sword", "weapon");
  auto fistsRecord = inventory_.AddRecord(Record("fists", 1, 0, fists), false);
  auto swordRecord = inventory_.AddRecord(Record("sword", 1, 0, sword), false);
  inventory_.Equip(sword, true);

  // No default for the category: nothing happens.
  inventory_.Unequip(sword, true);
  EXPECT_TRUE(swordRecord->Equipped());

  RuleState::DefaultItems().emplace_back("weapon", "fists");
  // The default is found by its id among the owned records and equipped in the same step, so the
  // category does not end up bare.
  inventory_.Unequip(sword, true);
  EXPECT_FALSE(swordRecord->Equipped());
  EXPECT_TRUE(fistsRecord->Equipped());
  EXPECT_EQ(loadout_.slotA, fists);
}

TEST_F(InventoryTest, PerkChangeReports) {
  struct Case {
    const char* name;
    std::string oldPerk, newPerk;
    bool reportOld, reportNew, startsStage;
    std::vector<std::pair<int, std::string>> fired;
    bool result;
  };
  // Kind 30 reports the perk going off and 29 the one coming on, in that order; with equal texts
  // 30 is left out. In these cases the result follows the new perk: true where its text is empty,
  // the trigger's answer where it fires, false where it is not reported. That is why the case with
  // only an old perk gives true although its trigger answered false.
  const std::vector<Case> cases = {
      {"nothing to report", "", "", true, true, true, {}, true},
      {"equal texts fire the new one only", "p", "p", true, true, false, {{29, "p"}}, false},
      {"old off, new on", "a", "b", true, true, true, {{30, "a"}, {29, "b"}}, true},
      {"old only", "a", "", true, true, false, {{30, "a"}}, true},
      {"new not reported", "a", "b", false, false, false, {}, false},
  };
  for (const auto& c : cases) {
    services_->fired.clear();
    services_->startsStage = c.startsStage;
    EXPECT_EQ(inventory_.NotifyPerkChange(c.oldPerk, c.reportOld, c.newPerk, c.reportNew), c.result) << c.name;
    EXPECT_EQ(services_->fired, c.fired) << c.name;
  }
}

TEST_F(InventoryTest, AddingAPackFlagsItNewUnlessItNeverIs) {
  auto pack = Item("pack", inventory_names::kNewOnAddCategory);
  auto quiet = Item("quiet", inventory_names::kNewOnAddCategory);
  quiet->NeverNew = 1;
  auto sword = Item("sword", "weapon");
  // The definition is linked before the record is added, because AddRecord goes by the item's
  // category and NeverNew. The flag is set on the shared item, not on the record.
  inventory_.AddRecord(Record("pack", 1, 0, pack), false);
  inventory_.AddRecord(Record("quiet", 1, 0, quiet), false);
  inventory_.AddRecord(Record("sword", 1, 0, sword), false);
  EXPECT_TRUE(pack->IsNew());
  EXPECT_FALSE(quiet->IsNew());
  EXPECT_FALSE(sword->IsNew());
}

TEST_F(InventoryTest, BindDefinitionsLinksAndFillsTheBoundList) {
  pugi::xml_node items = root_;
  for (const char* xml : {"sword", "gem"}) {
    pugi::xml_node e = items.append_child("Item");
    e.append_attribute("id").set_value(xml);
    e.append_attribute("count").set_value(1);
    e.append_attribute("equipped").set_value("true");
  }
  // The loaded records have no definitions yet; BindDefinitions links them by id afterwards.
  inventory_.LoadItems(items, ItemRecord::kNoLoadLevel);
  ASSERT_EQ(inventory_.GetItems().size(), 2u);
  auto sword = Item("sword", "weapon", 4);
  sword->Available = false;
  auto gem = Item("gem", inventory_names::kBoundCategory);
  gem->Consumable = true;
  gem->Available = false;
  inventory_.BindDefinitions({sword, gem, Item("other", "weapon")});
  // Owning the sword makes it available again, while the owned gem, a consumable of the bound
  // category, keeps its false.
  EXPECT_TRUE(sword->Available);
  EXPECT_FALSE(gem->Available);
  // The saved element has no level, so the record ends up with the item's own level of 4.
  EXPECT_EQ(inventory_.GetItems()[0]->Level(), 4);
  // The equipped gem is listed here. The item called other has no record and is passed over.
  EXPECT_EQ(loadout_.boundItems, std::vector<ShopItemPtr>{gem});
  EXPECT_EQ(inventory_.FindByCategory("weapon", "", true).size(), 1u);
  EXPECT_TRUE(inventory_.HasItem(sword.get()));
  EXPECT_FALSE(inventory_.HasItem(nullptr));
}

// The inner scope destroys the profile before the document is checked, so the new count must have
// reached the tree through the record and not through the profile object.
TEST(PlayerProfileItemsTest, TheProfileLoadsItsItemsAndSavesTheirChanges) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<User id='p'><Items><Item id='a' count='1'/><!-- old --><Item id='b' timerEnd='9'/></Items></User>"));
  {
    PlayerProfile profile(doc.child("User"));
    Inventory& inventory = profile.GetInventory();
    // The XML comment between the two elements is not taken for an item.
    ASSERT_EQ(inventory.GetItems().size(), 2u);
    EXPECT_EQ(inventory.GetTimedItems().size(), 1u);
    profile.MarkClean();
    GameData::SetClock(9);
    inventory.CheckTimers();
    // Item b has no count and a timer ending at 9, so with the clock at 9 it is delivered and its
    // count becomes 1.
    EXPECT_EQ(inventory.FindItem("b")->Count(), 1);
    EXPECT_TRUE(profile.IsDirty());
  }
  EXPECT_STREQ(doc.child("User").child("Items").find_child_by_attribute("id", "b").attribute("count").value(), "1");
  // The scheduler is static; the reset keeps what this test left there away from the next one.
  SaveScheduler::ResetForTests();
}

TEST(PlayerProfileItemsTest, EquipAndUnequipWriteTheWornIdUnderItsCategory) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<User id='p'><Items><Item id='fists' count='1'/><Item id='sword' count='1'/>"
                              "</Items></User>"));
  {
    PlayerProfile profile(doc.child("User"));
    Inventory& inventory = profile.GetInventory();
    auto fists = std::make_shared<ShopItem>();
    fists->Id = "fists";
    fists->Category = "weapon";
    auto sword = std::make_shared<ShopItem>();
    sword->Id = "sword";
    sword->Category = "weapon";
    // No catalogue is bound here, so the definitions are linked by hand. Without them a record has
    // no category, and the category names the User attribute that Equip writes.
    inventory.FindItem("fists")->SetDefinition(fists);
    inventory.FindItem("sword")->SetDefinition(sword);
    RuleState::DefaultItems().emplace_back("weapon", "fists");

    inventory.Equip(sword, true);
    EXPECT_STREQ(doc.child("User").attribute("weapon").value(), "sword");
    inventory.Unequip(sword, true);
    EXPECT_STREQ(doc.child("User").attribute("weapon").value(), "fists") << "the default is worn and stored";
    EXPECT_TRUE(inventory.FindItem("fists")->Equipped());

    // A record without an item stores nothing.
    profile.ApplyEquipped(std::make_shared<ItemRecord>(doc.child("User").child("Items").first_child()));
    // A null record is accepted too and leaves the stored id as it was.
    profile.ApplyEquipped(nullptr);
    EXPECT_STREQ(doc.child("User").attribute("weapon").value(), "fists");
    // This test does not use the fixture, so its TearDown does not clear the static default items.
    RuleState::DefaultItems().clear();
  }
  SaveScheduler::ResetForTests();
}

TEST_F(InventoryTest, MarkNewForLevelFlagsOnlyUnlockedItemsOfThatLevelWithoutASale) {
  struct Case {
    const char* name;
    bool available;
    bool sale;
    const char* unlockKey;
    int32_t playerLevel;
    bool flagged;
  };
  // An item is flagged only if it is available, has no sale in force, needs no key the player
  // lacks and belongs to exactly the given level. The first row meets all four, and each later row
  // breaks one.
  const std::vector<Case> cases = {
      {"plain item of the level", true, false, "", 4, true},
      {"another level", true, false, "", 5, false},
      {"not available", false, false, "", 4, false},
      {"a sale in force", true, true, "", 4, false},
      {"an unlock key the player lacks", true, false, "secret", 4, false},
  };
  // Reset before the test so that the catalogue holds only these items, and again at the end so
  // that they do not stay in it.
  ShopCatalog::ResetForTests();
  std::vector<ShopItemPtr> items;
  for (const Case& c : cases) {
    auto item = Item(c.name, "weapon");
    item->Available = c.available;
    item->UnlockKey = c.unlockKey;
    item->PlayerLevel = c.playerLevel;
    if (c.sale) {
      item->ScriptSale = std::make_shared<SaleOffer>();
      item->ScriptSale->Timed = false;
    }
    ShopCatalog::Instance().Add(item);
    items.push_back(item);
  }
  inventory_.MarkNewForLevel(4);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(items[i]->IsNew(), cases[i].flagged) << cases[i].name;
  ShopCatalog::ResetForTests();
}

// Both completion paths announce the process before it leaves its item; a finished job is a
// completion too, an ended one that did not finish is not. A throwing listener spares the rest.
TEST_F(InventoryTest, ACompletedProcessIsAnnouncedOnceBeforeItLeavesItsItem) {
  // Whether the item still holds the process has to be noted during the call, because the
  // completion clears that link right afterwards.
  struct Heard {
    std::shared_ptr<ItemProcess> process;
    bool stillOnItem;
  };
  std::vector<Heard> heard;
  // Added before the recording listener, which therefore also shows that an exception in one
  // listener does not keep the next from being called.
  inventory_.ProcessCompleted.Add(this, [](const std::shared_ptr<ItemProcess>&) { throw std::runtime_error("boom"); });
  inventory_.ProcessCompleted.Add(this, [&heard](const std::shared_ptr<ItemProcess>& process) {
    const ItemRecordPtr item = process->GetItem();
    heard.push_back({process, item && item->GetProcess() == process});
  });
  // Links both directions: the process knows its record and the record holds the process.
  // Completion has to undo the second link.
  auto running = [this](const std::string& id) {
    ItemRecordPtr record = Record(id, 1);
    auto process = std::make_shared<ItemProcess>(nullptr, record, nullptr);
    record->SetProcess(process);
    return std::make_pair(record, process);
  };
  engine::LogCapture log;

  struct Case {
    const char* name;
    int path;  // 0 CompleteProcess kept, 1 CompleteProcess not kept, 2 finished job, 3 ended job
    bool announced;
    bool kept;
  };
  const Case cases[] = {
      {"completed and kept", 0, true, true},
      {"completed early", 1, true, false},
      {"finished job", 2, true, true},
      {"job ended unfinished", 3, false, false},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Emptied in each round, so that the size checked below counts this round's process alone.
    inventory_.ClearCompletedProcesses();
    auto [record, process] = running(c.name);
    if (c.path <= 1) {
      inventory_.CompleteProcess(process, c.path == 0);
    } else {
      inventory_.OnJobEnd(process, c.path == 2);
    }
    ASSERT_EQ(heard.size(), c.announced ? 1u : 0u) << c.name;
    if (c.announced) {
      EXPECT_EQ(heard[0].process, process) << c.name;
      EXPECT_TRUE(heard[0].stillOnItem) << c.name << ": announced first";
    }
    EXPECT_FALSE(record->GetProcess()) << c.name << ": the completion went on past the throwing listener";
    EXPECT_EQ(inventory_.GetCompletedProcesses().size(), c.kept ? 1u : 0u) << c.name;
  }
  // Three of the four cases announce their process, which makes three errors. The job that ended
  // unfinished adds none.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3u) << "the throwing listener, once per announcement";
  heard.clear();
  // A null process is accepted and announced to nobody.
  inventory_.CompleteProcess(nullptr, true);
  EXPECT_TRUE(heard.empty());
}

// A loaded profile owns each category's default the catalogue knows, and wears it where nothing
// of its category is worn; a default the catalogue lacks is given to nobody.
TEST_F(InventoryTest, ALoadedProfileOwnsEachDefaultAndWearsItWhereItsCategoryIsBare) {
  struct Saved {
    const char* id;
    int count;
    bool equipped;
  };
  const struct Case {
    const char* name;
    std::vector<Saved> saved;
    bool changed;
    int stickCount;  // -1: no record
    bool stickWorn;
    bool bladeWorn;
  } cases[] = {
      {"the default missing beside a worn blade", {{"blade", 1, true}}, true, 1, false, true},
      {"nothing of the category worn", {{"blade", 1, false}}, true, 1, true, false},
      {"the default spent", {{"stick", 0, false}}, true, 1, true, false},
      {"the default owned and worn", {{"stick", 1, true}}, false, 1, true, false},
  };
  ShopCatalog::ResetForTests();
  ShopCatalog::Instance().Add(Item("blade", "weapon"));
  ShopCatalog::Instance().Add(Item("stick", "weapon"));
  // The cap is the default for helmets but is not in the catalogue, so no record of it may appear.
  RuleState::DefaultItems() = {{"weapon", "stick"}, {"helmet", "cap"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("Items");
    for (const Saved& item : c.saved) {
      pugi::xml_node element = list.append_child("Item");
      element.append_attribute("id").set_value(item.id);
      element.append_attribute("count").set_value(item.count);
      element.append_attribute("equipped").set_value(item.equipped);
    }
    Inventory inventory;
    inventory.SetSaveOwner(&owner_);
    // The records have to be loaded first, since OwnDefaultItems compares the defaults with them.
    // It gets the same list, where the element of a missing default is added.
    inventory.LoadItems(list, 1);
    EXPECT_EQ(inventory.OwnDefaultItems(list, 1), c.changed);
    const ItemRecordPtr stick = inventory.FindItem("stick");
    EXPECT_EQ(stick ? stick->Count() : -1, c.stickCount);
    EXPECT_EQ(stick && stick->Equipped(), c.stickWorn);
    const ItemRecordPtr blade = inventory.FindItem("blade");
    EXPECT_EQ(blade && blade->Equipped(), c.bladeWorn);
    EXPECT_EQ(inventory.FindItem("cap"), nullptr);
    EXPECT_EQ(inventory.OwnedDefaultOf("weapon"), "stick");
    // What the save holds: the default's element with its count.
    const pugi::xml_node saved = list.find_child_by_attribute("Item", "id", "stick");
    // The fallback of -1 matches the table's value for no record, so a missing element or count
    // cannot pass as an owned default.
    EXPECT_EQ(saved.attribute("count").as_int(-1), c.stickCount);
  }
  ShopCatalog::ResetForTests();
}

}  // namespace
}  // namespace riposte
