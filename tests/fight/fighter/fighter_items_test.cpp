// The fighter's item operations: the collapse item swapped into a slot and put back at the round
// reset, its collapse stat, team and kind records, a spawned child's loadout, pose nodes resolved
// by name, and the developer's bare skeleton.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "fight/body/skeleton.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_test_support.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/loadout/player_loadout.h"
#include "content/moves/move_data.h"
#include "foundation/diagnostic_switches.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fake_fight_rules.h"

namespace riposte {
namespace {

using namespace loadout_names;
using testing::MakeFighter;

// A negative `collapsed` leaves the stat out altogether, which differs from storing 0.
ShopItemPtr Item(const std::string& id, const std::string& slot, int collapsed = -1) {
  auto item = std::make_shared<ShopItem>();
  item->Id = id;
  item->Category = slot;
  if (collapsed >= 0) item->Stats.Set("collapsed", collapsed, false);
  return item;
}

class FighterItemsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The rule's value 7 differs from the 3 the test items carry, so a result shows which of the
    // two was applied.
    rules->knockdown.collapseStatKey = "collapsed";
    rules->knockdown.collapseStatValue = 7;
  }
  void TearDown() override {
    // One test installs a catalogue lambda that refers to its own locals, so the sources must not
    // outlive the test.
    LoadoutSources::Reset();
    EngineTest::TearDown();
  }
  testing::FakeFightRules::Scoped rules;
};

// A key the loadout lacks reads as -1, so "nothing was applied" can be told from a stored value.
int32_t Stat(const FighterLoadout& l, const std::string& key) {
  int32_t v = -1;
  l.TryGetStatValue(key, v);
  return v;
}

TEST_F(FighterItemsTest, ApplyItemSwapsTheSlotKeepsWhatItReplacedAndTheResetPutsItBack) {
  auto sword = Item("sword", kSlotA);
  auto f = MakeFighter([&](FighterLoadout& l) { l.SetSlotItem(kSlotA, sword); });
  FighterLoadout& l = *f->GetLoadout();

  // `keep` decides whether the displaced item is stored in replacedItem, and `ownValue` chooses
  // between the item's own 3 and the rule's 7. An item with the id already in the slot, or one for
  // an empty slot, changes nothing whatever the flags say.
  struct Case {
    const char* name;
    ShopItemPtr item;
    bool keep;
    bool ownValue;
    const char* inSlot;
    bool replaced;
    int32_t collapsed;
  } cases[] = {
      {"the record's stat value", Item("limp", kSlotA, 3), true, false, "limp", true, 7},
      {"the item's own value", Item("limp", kSlotA, 3), false, true, "limp", false, 3},
      {"same item: nothing", Item("sword", kSlotA, 3), true, true, "sword", false, -1},
      {"empty slot: nothing", Item("ring", kSlotF, 3), true, true, "sword", false, -1},
  };
  for (const auto& c : cases) {
    l.SetSlotItem(kSlotA, sword);
    l.SetSlotItem(kSlotF, nullptr);
    // A fresh table for each row: the 3 written by the second row would otherwise show up in the
    // last two, which expect -1.
    l.stats = std::make_shared<StatTable>();
    f->replacedItem = nullptr;
    f->ApplyItem(c.item, c.keep, false, c.ownValue);
    EXPECT_EQ(l.slotA->Id, c.inSlot) << c.name;
    EXPECT_EQ(f->replacedItem != nullptr, c.replaced) << c.name;
    EXPECT_EQ(Stat(l, "collapsed"), c.collapsed) << c.name;
  }

  // The round reset puts the kept item back.
  l.SetSlotItem(kSlotA, sword);
  f->ApplyItem(Item("limp", kSlotA), true, true, false);
  ASSERT_EQ(f->replacedItem, sword);
  // The reset must also clear the kept item, since a leftover pointer would look like a swap still
  // in force.
  f->ResetState();
  EXPECT_EQ(l.slotA, sword);
  EXPECT_EQ(f->replacedItem, nullptr);
}

TEST_F(FighterItemsTest, TeamSignAndSpecialKindComeFromTheLoadoutsRecords) {
  auto f = MakeFighter([](FighterLoadout&) {});
  EXPECT_EQ(f->GetTeamSign(), -1) << "no team record";
  f->GetLoadout()->team = std::make_shared<LoadoutTeamRecord>(Fighter::kTeamName);
  EXPECT_EQ(f->GetTeamSign(), 1);
  // Renaming the record in place flips the sign back, so the name is compared at the time of the
  // call and not remembered.
  f->GetLoadout()->team->name = "visitors";
  EXPECT_EQ(f->GetTeamSign(), -1);
  EXPECT_FALSE(f->IsSpecialKind());
  f->GetLoadout()->kind = std::make_shared<LoadoutKindRecord>(Fighter::kSpecialKindName);
  EXPECT_TRUE(f->IsSpecialKind());
}

TEST_F(FighterItemsTest, AChildLoadoutTakesCatalogueItemsElseTheParentsSlotItems) {
  auto catalogRing = Item("ring", kSlotF);
  LoadoutSources sources;
  // The catalogue knows nothing but "ring"; other ids come back null.
  sources.catalogItem = [&](const std::string& id) { return id == "ring" ? catalogRing : nullptr; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });
  auto parentHelm = Item("helm", kSlotD);
  auto f = MakeFighter([&](FighterLoadout& l) {
    l.isPlayer = true;
    l.SetSlotItem(kSlotD, parentHelm);
  });
  engine::LogCapture log;
  // Four entries yield two items. "ring" names no slot and lands in slot F by its own category;
  // "ghost" is unknown, logs an error and takes the parent's item at index 0 of slot D. The third
  // asks for index 1, where the parent has nothing, and the last names neither id nor slot.
  auto child = f->BuildChildLoadout({{"ring", "", 0}, {"ghost", kSlotD, 0}, {"", kSlotD, 1}, {"", "", 0}});
  ASSERT_NE(dynamic_cast<SpawnedLoadout*>(child.get()), nullptr);
  EXPECT_FALSE(child->isPlayer);
  ASSERT_NE(child->slotF, nullptr);
  EXPECT_NE(child->slotF, catalogRing) << "an instance of the catalogue item";
  ASSERT_NE(child->slotD, nullptr) << "an unknown id falls back to the parent's item";
  EXPECT_EQ(child->slotD->Id, "helm");
  // The child gets its own instance of the parent's helm as well, not the shared pointer.
  EXPECT_NE(child->slotD, parentHelm);
  EXPECT_EQ(child->GetItems().size(), 2u) << "index 1 of the helm slot names nothing";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ghost"));
}

TEST_F(FighterItemsTest, PoseNodesAreResolvedByNameWithTheirMirrors) {
  auto f = MakeFighter([](FighterLoadout&) {});
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<skeleton><nodes>
      <root type="point" x="0" y="0" mass="1"/>
      <hand_1 type="point" x="-1" y="1" mass="1"/>
      <hand_2 type="point" x="1" y="1" mass="1"/>
    </nodes><links/></skeleton>)"));
  f->GetSkeleton()->ReadDocument(doc, "test.xml");
  // Finish comes after the document is read and before nodes are looked up.
  f->GetSkeleton()->Finish();
  auto move = std::make_shared<MoveData>();
  MovePose& pose = move->Components.Pose;
  pose.present = true;
  pose.sourceKind = 1;
  pose.sourceRef = 1;
  pose.sourceSide = "hand_1";
  pose.targetKind = 1;
  pose.targetRef = 1;
  pose.targetSide = "elbow";
  f->moves = {move};
  engine::LogCapture log;
  f->ResolveEffectNodes();
  EXPECT_EQ(pose.sourceNode, f->GetSkeleton()->IndexOfNode("hand_1"));
  // The mirror of hand_1 is hand_2, found although the pose names just the one side.
  EXPECT_EQ(pose.sourceNodeMirrored, f->GetSkeleton()->IndexOfNode("hand_2"));
  EXPECT_EQ(pose.targetNode, -1) << "a missing node stays unresolved";
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "elbow"));

  // A role without a fighter: the second index becomes 0 with an error.
  pose.targetRef = 3;
  // Put back to -1 so that the 0 below can only come from the second run.
  pose.targetNode = -1;
  f->ResolveEffectNodes();
  EXPECT_EQ(pose.targetNode, 0);
  EXPECT_GE(log.Count(engine::LogType::Error), 1u);
}

TEST_F(FighterItemsTest, TheBareSkeletonIsForDevelopmentBuildsOnly) {
  auto f = testing::MakeBareFighter();
  f->skeleton = nullptr;
  f->CreateBareSkeleton();
  EXPECT_EQ(f->skeleton, nullptr);
  DiagnosticSwitches::SetDebugMode(true);
  f->CreateBareSkeleton();
  // The switch is global, so it goes off before the assertion, which would leave the test early on
  // failure.
  DiagnosticSwitches::SetDebugMode(false);
  ASSERT_NE(f->skeleton, nullptr);
  EXPECT_TRUE(f->skeleton->GetNodes().empty());
}

}  // namespace
}  // namespace riposte
