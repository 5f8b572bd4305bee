// Perk schemes applied to owned items through the item-action dispatcher, over a profile made by
// the start-up load: at once, after a wait, skipped for gems and completed on time; the perks
// are saved with the item, read back, and act in the player's loadout.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/rules/achievements.h"
#include "content/rules/perk_reference.h"
#include "content/rules/perk_scheme.h"
#include "content/rules/rule_hooks.h"
#include "fight/loadout/fighter_loadout.h"
#include "platform/engine/debug.h"
#include "fight/loadout/loadout_sources.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/profile_rule_hooks.h"
#include "rules/game_rules.h"
#include "tests/support/item_process_fixture.h"

namespace riposte {
namespace {

// Shares the steps of the process tests. They work on record_, the player's owned sword, and use
// three action types: 15 starts a process, 16 finishes one whose time is up and 17 skips the wait
// for gems.
class ItemProcessTest : public testing::ItemProcessProfileTest {
 protected:
  void TearDown() override {
    // The tracked counters belong to GameRules and outlive the fixture, so loading an empty node
    // keeps one test's counters out of the next.
    GameRules::GetTrackedCounters().Load(pugi::xml_node());
    ItemProcessProfileTest::TearDown();
  }
  // Sorted, so that comparisons do not depend on the order in which a scheme gave the perks.
  std::vector<std::string> PerkIds(const ItemRecord& record) {
    std::vector<std::string> ids = record.GetChildren();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  int Journaled(int kind) {
    return static_cast<int>(std::count_if(scripts_->journal.begin(), scripts_->journal.end(),
                                          [kind](const auto& entry) { return entry.first == kind; }));
  }
  // Makes a new process that is not yet attached to the record; only a successful start with type
  // 15 stores it, and only when it has to wait. An unknown scheme gives null.
  std::shared_ptr<ItemProcess> Process(const char* scheme) { return GameRules::CreateItemProcess(record_, scheme); }
  int Perform(const std::shared_ptr<ItemProcess>& process, int type) {
    return GameRules::PerformItemAction(process, record_, type, 1, "");
  }
};

TEST_F(ItemProcessTest, AnInstantSchemeGivesRenderedPerksPaysAndSaves) {
  auto process = Process("hone");
  ASSERT_TRUE(process);
  EXPECT_EQ(process->Id, "sword|hone");
  // An end time of 0 stands for no wait, so there is nothing to skip and no skip price.
  EXPECT_EQ(process->GetEndTime(), 0);
  EXPECT_EQ(process->SkipPrice, 0);
  EXPECT_FALSE(process->IsRunning());
  EXPECT_EQ(process->GetRemaining(), 0);

  EXPECT_EQ(Perform(process, 15), 1);
  ASSERT_EQ(record_->Perks().size(), 1u);
  // Hone costs 2 dust, taken from the 5 the player starts with.
  EXPECT_EQ(profile_->GetCounter("dust"), 3);
  EXPECT_EQ(Fired(ItemProcess::kTriggerStarted), 1);
  EXPECT_EQ(Journaled(12), 1);
  EXPECT_EQ(record_->GetProcess(), nullptr);  // nothing waits
  EXPECT_EQ(profile_->GetState(), StoredData::kSaveRequested);

  // The saved perk reads back with its rendered values.
  const std::vector<std::string> ids = PerkIds(*record_);
  // A second record built from the same element sees only what was written to the XML, not the
  // state in memory.
  auto reread = std::make_shared<ItemRecord>(record_->Element());
  EXPECT_EQ(PerkIds(*reread), ids);
  // Hone gives one perk, and it need not be keen, so the rendered parameter is compared only when
  // keen was the one given.
  if (ids[0] == "keen") {
    pugi::xml_node saved = record_->Element().child(ItemRecord::kPerkListElement).first_child();
    EXPECT_STREQ(saved.child(ItemRecord::kPerkParameters).attribute("power").value(), "5");
  }
}

TEST_F(ItemProcessTest, RefusalsChangeNothing) {
  profile_->SetCounterByName("dust", 1);  // hone asks for 2
  EXPECT_EQ(Perform(Process("hone"), 15), 0);
  EXPECT_EQ(Fired(GameRules::kTriggerProcessRefused), 1);
  // A refusal has a trigger of its own, so scripts waiting for a start are not woken by it.
  EXPECT_EQ(Fired(ItemProcess::kTriggerStarted), 0);
  EXPECT_TRUE(record_->Perks().empty());
  EXPECT_EQ(profile_->GetCounter("dust"), 1);
  EXPECT_EQ(Journaled(12), 0);
  // A plain shop item is no process, and a scheme of no other name exists.
  EXPECT_EQ(GameRules::PerformItemAction(sword_, record_, 16, 1, ""), 0);
  EXPECT_EQ(Process("polish"), nullptr);
}

// Two requirements of one resource ask for both: holding enough for each alone is not enough.
TEST_F(ItemProcessTest, RequirementsOfOneResourceAreSummed) {
  PerkLevelEntry entry;
  entry.costs = {{"dust", 2}, {"dust", 2}};
  std::map<std::string, int64_t> sums;
  ASSERT_TRUE(SumRequirements(entry.GetRequirements(), sums));
  EXPECT_EQ(sums, (std::map<std::string, int64_t>{{"dust", 4}}));
  // 3 dust would cover either requirement of 2 alone but not their sum of 4. The whole sum is
  // compared before anything is taken, so no partial payment is left behind.
  profile_->SetCounterByName("dust", 3);
  EXPECT_FALSE(GameRules::PayRequirements(&entry));
  EXPECT_EQ(profile_->GetCounter("dust"), 3) << "nothing is paid";
  profile_->SetCounterByName("dust", 4);
  EXPECT_TRUE(GameRules::PayRequirements(&entry));
  EXPECT_EQ(profile_->GetCounter("dust"), 0);
  // The two amounts add up to 0, so a test of the total would let them through; the negative
  // amount has to be refused by itself.
  entry.costs = {{"dust", 2}, {"dust", -2}};
  EXPECT_FALSE(SumRequirements(entry.GetRequirements(), sums)) << "a negative count would pay the player";
  profile_->SetCounterByName("dust", 5);
  EXPECT_FALSE(GameRules::PayRequirements(&entry));
  EXPECT_EQ(profile_->GetCounter("dust"), 5);
}

TEST_F(ItemProcessTest, AWaitingProcessIsStoredSkippedForGemsAndFoundPending) {
  GameData::SetClock(1000);
  auto process = Process("temper");
  // The wait is 100, counted from the clock when the process is made: 1000 + 100 = 1100.
  EXPECT_EQ(process->GetEndTime(), 1100);
  EXPECT_EQ(process->SkipPrice, 7);
  EXPECT_EQ(Perform(process, 15), 1);
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
  EXPECT_TRUE(record_->Perks().empty());
  // The record holds this very object, not a copy, so the same handle can be used below to finish
  // or skip it.
  EXPECT_EQ(record_->GetProcess(), process);
  // A pending process is looked up by item id and scheme id joined with a bar. Hone is not
  // running, and the item id alone is no key.
  EXPECT_EQ(ObjectRegistry::Instance().FindPending("sword|temper"), process.get());
  EXPECT_EQ(ObjectRegistry::Instance().FindPending("sword|hone"), nullptr);
  EXPECT_EQ(ObjectRegistry::Instance().FindPending("sword"), nullptr);
  // The notice is planned with the time still to wait, 100, not with the end time 1100.
  EXPECT_EQ(services_->scheduled, (std::vector<std::pair<int, int64_t>>{{GameRules::kNoticeItemProcess, 100}}));
  GameData::SetClock(1040);
  EXPECT_EQ(process->GetRemaining(), 60);

  // A second start while one runs changes nothing, and it does not finish for free.
  EXPECT_EQ(Perform(Process("temper"), 15), 0);
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
  // Type 16 is refused while time is left, here 1100 - 1040 = 60, and the process stays in place.
  EXPECT_EQ(Perform(process, 16), 0);
  EXPECT_EQ(record_->GetProcess(), process);
  EXPECT_TRUE(record_->Perks().empty());

  // The saved process reads back with its scheme; without the scheme it has none.
  auto reread = std::make_shared<ItemRecord>(record_->Element());
  ASSERT_TRUE(reread->GetProcess());
  EXPECT_EQ(reread->GetProcess()->GetScheme().get(), ObjectRegistry::Instance().FindRecipe("temper"));
  EXPECT_EQ(reread->GetProcess()->GetEndTime(), 1100);

  const int64_t gems = profile_->GetGems();
  EXPECT_EQ(Perform(process, 17), 1);  // skip for gems
  EXPECT_EQ(profile_->GetGems(), gems - 7);
  EXPECT_EQ(PerkIds(*record_), (std::vector<std::string>{"keen", "stout"}));
  EXPECT_EQ(record_->GetProcess(), nullptr);
  // The element has to go from the saved XML too, or a reload would bring the finished process
  // back and it could give its perks again.
  EXPECT_FALSE(record_->Element().child(ItemProcess::kElement));
  EXPECT_EQ(Fired(ItemProcess::kTriggerFinishedEarly), 1);
  // Skipping it again neither charges nor changes anything.
  EXPECT_EQ(Perform(process, 17), 0);
  EXPECT_EQ(profile_->GetGems(), gems - 7);
}

TEST_F(ItemProcessTest, ASavedProcessWhoseSchemeIsGoneHasNone) {
  GameData::SetClock(10);
  ASSERT_EQ(Perform(Process("temper"), 15), 1);
  // Emptying the registry stands for a configuration that no longer has the scheme. The saved
  // process still reads back, so callers must expect a null scheme.
  ObjectRegistry::Instance().Clear();
  auto reread = std::make_shared<ItemRecord>(record_->Element());
  ASSERT_TRUE(reread->GetProcess());
  EXPECT_EQ(reread->GetProcess()->GetScheme(), nullptr);
}

TEST_F(ItemProcessTest, DueProcessesCompleteOnTheTimerCheckAndPerksActInTheLoadout) {
  GameData::SetClock(500);
  auto process = Process("temper");
  ASSERT_EQ(Perform(process, 15), 1);
  // Started at 500 with a wait of 100, the process is due at 600. At 599 the check leaves it
  // alone; at exactly 600 it completes.
  GameData::SetClock(599);
  profile_->GetInventory().CheckTimers();
  EXPECT_EQ(record_->GetProcess(), process);
  GameData::SetClock(600);
  profile_->GetInventory().CheckTimers();
  EXPECT_EQ(record_->GetProcess(), nullptr);
  // Completing on time and skipping fire different triggers, so scripts can tell them apart.
  EXPECT_EQ(Fired(ItemProcess::kTriggerFinishedEarly), 0);
  EXPECT_EQ(PerkIds(*record_), (std::vector<std::string>{"keen", "stout"}));
  ASSERT_EQ(profile_->GetInventory().GetCompletedProcesses().size(), 1u);
  EXPECT_EQ(profile_->GetInventory().GetCompletedProcesses()[0], process);
  EXPECT_EQ(Fired(ItemProcess::kTriggerCompleted), 1);

  // The player's loadout with the sword carries the owned record's perks, not the catalogue's.
  FighterLoadout loadout;
  loadout.isPlayer = true;
  loadout.SetSlotItem("weapon", sword_);
  std::vector<std::string> effects;
  for (const auto& effect : loadout.CollectEffects()) effects.push_back(effect->GetId());
  std::sort(effects.begin(), effects.end());
  EXPECT_EQ(effects, (std::vector<std::string>{"keen", "stout"}));
  EXPECT_TRUE(sword_->Perks.empty());
}

// A set-up's item grant as the loadout reads it.
struct Grant : ItemGrantSource {
  // OwnedItemId hands out a pointer to the id member, which is valid only as long as the grant
  // itself. Level and activity do not hold a grant back, so ownership and the unowned flag decide
  // the cases below.
  Grant(std::string item, bool unowned) : id(std::move(item)), useUnowned(unowned) {}
  bool AppliesAtLevel(int) const override { return true; }
  bool IsActiveNow() const override { return true; }
  const std::string* OwnedItemId() const override { return &id; }
  bool UseUnowned() const override { return useUnowned; }
  bool SkipWhenFlagged() const override { return false; }
  int Side() const override { return 1; }
  std::string id;
  bool useUnowned;
};

TEST_F(ItemProcessTest, SetUpGrantsEquipTheOwnedRecordsOrTheCataloguesDefinition) {
  struct Case {
    const char* id;
    bool useUnowned;
    const char* equipped;  // the weapon slot's id afterwards; "" when nothing was equipped
  };
  const Case cases[] = {
      {"sword", false, "sword"},  // owned: its record's definition
      {"axe", true, "axe"},       // not owned, granted anyway: the catalogue's
      {"axe", false, ""},         // not owned and not granted unowned
      {"nothing", true, ""},      // unknown to both: logged and skipped
  };
  for (const Case& c : cases) {
    FighterLoadout loadout;
    loadout.isPlayer = true;
    loadout.EquipFromEntries({std::make_shared<Grant>(c.id, c.useUnowned)}, false, 1);
    const ShopItemPtr item = loadout.GetSlotItem("weapon", "");
    EXPECT_EQ(item ? item->Id : std::string(), c.equipped) << c.id;
    if (item) {
      EXPECT_TRUE(item->GrantedByFight) << c.id;
      // The instance must be new because GrantedByFight is set on it; on the catalogue's shared
      // item the mark would outlast the fight and show up everywhere else.
      EXPECT_NE(item, c.id == std::string("sword") ? sword_ : axe_) << "a new instance";
    }
  }
}

TEST_F(ItemProcessTest, AnySequenceOfProcessActionsPaysOnlyForPerksAndSurvivesAReload) {
  // The fixed seed makes a failure come back at the same step.
  std::mt19937 rng(11);
  engine::LogCapture log;
  GameData::SetClock(100);
  for (int step = 0; step < 300; ++step) {
    // Dust is set to 0 to 3 around the costs of 1 and 2, and gems to 0 to 19 around the skip price
    // of 7, so payments both succeed and fail.
    if (rng() % 8 == 0) profile_->SetCounterByName("dust", static_cast<int32_t>(rng() % 4));
    if (rng() % 6 == 0) profile_->SetGems(static_cast<int64_t>(rng() % 20), 0);
    // One move of the clock is at most 79, less than temper's wait of 100, so a process can be met
    // while still running.
    if (rng() % 4 == 0) GameData::SetClock(GameData::GetClock() + static_cast<int64_t>(rng() % 80));
    const std::shared_ptr<ItemProcess> running = record_->GetProcess();
    // With a process running, about half of the steps act on it; the others offer a new one, which
    // must not displace it.
    std::shared_ptr<ItemProcess> process = running && rng() % 2 ? running : Process(rng() % 2 ? "hone" : "temper");
    const int type = std::vector<int>{15, 16, 17}[rng() % 3];
    // Taken after the random top-ups and before the action, so a fall in dust or gems can come
    // only from what follows.
    const int32_t dust = profile_->GetCounter("dust");
    const int64_t gems = profile_->GetGems();
    const std::vector<std::string> perks = PerkIds(*record_);
    const bool wasRunning = record_->GetProcess() != nullptr;
    const int result = Perform(process, type);
    // The timer check may complete a process after the action has returned 0. That is free, so the
    // balance checks below still hold.
    if (rng() % 3 == 0) profile_->GetInventory().CheckTimers();
    ASSERT_GE(profile_->GetCounter("dust"), 0) << step;
    ASSERT_GE(profile_->GetGems(), 0) << step;
    if (profile_->GetGems() < gems) {
      // Gems pay only for a skip that finished the running process and gave perks.
      EXPECT_EQ(type, 17) << step;
      EXPECT_TRUE(wasRunning) << step;
      EXPECT_EQ(result, 1) << step;
    }
    if (profile_->GetCounter("dust") < dust) {
      // Dust pays only for a start that gave perks or stored the process.
      EXPECT_EQ(type, 15) << step;
      EXPECT_EQ(result, 1) << step;
    }
    if (result == 0) {
      EXPECT_EQ(profile_->GetGems(), gems) << step;
      EXPECT_EQ(profile_->GetCounter("dust"), dust) << step;
    }
    // Neither scheme gives more than two perks, so a higher count would mean that a later run
    // added to the earlier perks instead of replacing them.
    EXPECT_LE(record_->Perks().size(), 2u) << step;
  }
  profile_->RequestSave(true);
  SaveScheduler::Tick();
  // What is compared is copied before the reset, because record_ belongs to the old profile and
  // must not be used once that has been replaced.
  const std::vector<std::string> perks = PerkIds(*record_);
  const std::shared_ptr<ItemProcess> running = record_->GetProcess();
  const std::string processId = running ? running->Id : std::string();
  const int64_t end = running ? running->GetEndTime() : 0;
  GameData::Reset();
  GameData::Instance().LoadAll();
  const ItemRecordPtr reloaded = GameData::Profile()->GetInventory().FindItem("sword");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(PerkIds(*reloaded), perks);
  const std::shared_ptr<ItemProcess> again = reloaded->GetProcess();
  EXPECT_EQ(again ? again->Id : std::string(), processId);
  EXPECT_EQ(again ? again->GetEndTime() : 0, end);
}

TEST_F(ItemProcessTest, ASetPerkActsAndIsReportedOnlyWhileEveryWornPieceCarriesIt) {
  const ShopItemPtr helm = Add("helm", "helmet", 10, 0);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<perk id="bond"/>)"));
  const std::vector<PerkReference> bond = {PerkReference(doc.first_child())};
  ItemRecordPtr helmRecord = GameData::GiveItem("helm", 1);
  ASSERT_TRUE(helmRecord && helmRecord->ReplacePerks(bond, 0));
  ASSERT_TRUE(record_->ReplacePerks(bond, 0));  // the sword
  Inventory& inventory = profile_->GetInventory();
  // Builds a new loadout on each call, with the helmet fixed and the weapon chosen by the caller,
  // so nothing carries over from the previous combination.
  auto effectsWith = [&](const ShopItemPtr& weapon) {
    FighterLoadout loadout;
    loadout.isPlayer = true;
    loadout.SetSlotItem("weapon", weapon);
    loadout.SetSlotItem("helmet", helm);
    std::vector<std::string> ids;
    for (const auto& effect : loadout.CollectEffects()) ids.push_back(effect->GetId());
    return ids;
  };

  // Drops what fired while the pieces were set up, so the counts below come from equipping alone.
  scripts_->fired.clear();
  inventory.Equip(helm, true);  // the worn fist lacks the bond: nothing to report
  EXPECT_EQ(Fired(Inventory::kTriggerPerkOn), 0);
  EXPECT_TRUE(effectsWith(fist_).empty());

  inventory.Equip(sword_, true);
  EXPECT_EQ(Fired(Inventory::kTriggerPerkOn), 1);
  EXPECT_EQ(scripts_->slots[Inventory::kPerkSlot], "bond");
  ASSERT_TRUE(ShopCatalog::Instance().GetItemSets().GetActiveSetPerk());
  EXPECT_EQ(ShopCatalog::Instance().GetItemSets().GetActiveSetPerk()->GetId(), "bond");
  // The perk acts once for each worn piece that carries it, so sword and helmet give two entries.
  EXPECT_EQ(effectsWith(sword_), (std::vector<std::string>{"bond", "bond"}));

  inventory.Unequip(sword_, true);  // the fist goes back on
  EXPECT_EQ(Fired(Inventory::kTriggerPerkOff), 1);
  EXPECT_TRUE(effectsWith(fist_).empty());
}

TEST_F(ItemProcessTest, FinishingOrSkippingCountsTheProcessGroupOfThePlayersMode) {
  pugi::xml_document config;
  ASSERT_TRUE(config.load_string(
      "<counters><counter id='offMode' group='process' mode='false'/><counter id='anyMode' group='process'/>"
      "<counter id='onMode' group='process' mode='true'/><counter id='elsewhere' group='fights'/></counters>"));
  TrackedCounterRegistry& counters = GameRules::GetTrackedCounters();
  counters.Load(config.child("counters"));
  // A starting value of 3 makes the reset to 0 visible; a counter that is not concerned keeps its
  // 3.
  for (const auto& [id, counter] : counters.All()) counter->runCount = 3;
  struct Expected {
    const char* id;
    int64_t tracked;
    int32_t runCount;
  };
  // Compares the running total and the run count of the named counters. The mode attribute limits
  // a counter to one mode and leaving it out admits both; offMode moves and onMode does not, so
  // the player's mode is off here.
  auto check = [&](const char* step, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
      EXPECT_EQ(counters.All().at(e.id)->tracked, e.tracked) << step << " " << e.id;
      EXPECT_EQ(counters.All().at(e.id)->runCount, e.runCount) << step << " " << e.id;
    }
  };

  GameData::SetClock(1000);
  auto process = Process("temper");
  ASSERT_EQ(Perform(process, 15), 1);
  check("a start counts nothing", {{"offMode", 0, 3}, {"anyMode", 0, 3}, {"onMode", 0, 3}, {"elsewhere", 0, 3}});
  // A finish that is refused for the time left still counts: the side effect follows either way.
  EXPECT_EQ(Perform(process, 16), 0);
  check("refused finish", {{"offMode", 1, 0}, {"anyMode", 1, 0}, {"onMode", 0, 3}, {"elsewhere", 0, 3}});
  EXPECT_EQ(Perform(process, 17), 1);
  // The total goes on from 1 to 2, while the run count was already reset.
  check("skip", {{"offMode", 2, 0}, {"anyMode", 2, 0}, {"onMode", 0, 3}, {"elsewhere", 0, 3}});
  // A skip the gems cannot pay is refused before anything is counted.
  auto second = Process("temper");
  // The skip has cleared the first process, so a new one may start, and temper's cost of 1 dust
  // can still be paid.
  ASSERT_EQ(Perform(second, 15), 1);
  profile_->SetGems(0, 0);
  EXPECT_EQ(Perform(second, 17), 0);
  check("refused skip", {{"offMode", 2, 0}, {"anyMode", 2, 0}});
}

}  // namespace
}  // namespace riposte
