// The controller's raid charges: the raid item's consumable count and the raid table's factors
// reach the player fighter only in a raid boss round with a raid item. The set-up's attack boosts
// hold in the fight's own side factors from its start to its exit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/config/attack_boost_entry.h"
#include "content/items/shop_item.h"
#include "content/moves/move_data.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/player_loadout.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

// A set-up that reports a raid round, with a boss health above zero.
class RaidRound : public FightSetup {
 public:
  bool IsRaidSetup() const override { return true; }
  float GetBossHealth() const override { return 500; }
};

// Answers for one item id and one table name only. A lookup with another id gives 0 charges, and a
// factor without a table value comes back empty, so a wrong key shows in the results.
class RaidState : public FightStateHost {
 public:
  int32_t GetConsumable(const std::string& id) const override { return id == "raid_potion" ? 4 : 0; }
  std::optional<int32_t> RaidTableValue(const std::string& name) const override {
    if (name == controller_names::kRaidDamageFactor) return 2;
    return std::nullopt;
  }
};

class ControllerItemsTest : public engine::testing::EngineTest {
 protected:
  // Normally the tests drop the controller themselves; this covers one that stopped early at a
  // failed ASSERT.
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<FightController> controller;
};

TEST_F(ControllerItemsTest, RaidChargesNeedARaidRoundAndARaidItem) {
  // Charges and factor change together: only the row with both the raid round and the raid item
  // gets the 4 charges and the factor 2. The other rows each lack a condition and keep 0 charges
  // and the neutral factor 1.
  struct Case {
    const char* name;
    bool raidRound;
    bool variantLoadout;
    bool raidItem;
    int32_t charges;
    float damageFactor;
  } cases[] = {
      {"raid round, raid item", true, true, true, 4, 2.0f},
      {"raid round, no raid item", true, true, false, 0, 1.0f},
      {"raid round, plain loadout", true, false, false, 0, 1.0f},
      {"ordinary fight", false, true, true, 0, 1.0f},
  };
  for (const auto& c : cases) {
    // This fixture has no scoped hosts, so each case installs its own with fresh rules.
    FightHosts hosts;
    hosts.rules = std::make_shared<testing::RecordingRules>();
    FightHosts::Install(hosts);
    FightSetupPtr setup = c.raidRound ? std::make_shared<RaidRound>() : std::make_shared<FightSetup>();
    setup->SetKind(c.raidRound ? 21 : 1);
    LoadoutPtr player;
    if (c.variantLoadout) {
      auto raid = std::make_shared<RaidLoadout>();
      if (c.raidItem) {
        raid->variantSlot2 = std::make_shared<ShopItem>();
        // The id must match the one RaidState knows, or the count would be 0 even in the first
        // case.
        raid->variantSlot2->Id = "raid_potion";
      }
      player = raid;
    } else {
      player = std::make_shared<FighterLoadout>();
    }
    player->isPlayer = true;
    player->maxHealth = 100;
    player->ResetHealth();
    controller = std::make_unique<FightController>(setup, player, std::vector<LoadoutPtr>{testing::MakeLoadout(false)},
                                                   PresenterRef(), std::nullopt, std::make_shared<RaidState>());
    Fighter* f = controller->GetPlayerFighter();
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(fighter_ops::GetRaidCharges(*f), c.charges) << c.name;
    EXPECT_EQ(f->GetDamageFactor(), c.damageFactor) << c.name;
    // Exit and drop before the next case: assigning a new controller to the pointer would build it
    // while the old one is still alive and registered as the current one.
    controller->ExitFight();
    controller.reset();
  }
}

// Kind-11 entries of the set-up switch on the boosts of their side in the attacks of their
// moves when the fight starts (the first entry of a side wins) and off at its exit.
TEST_F(ControllerItemsTest, TheSetUpsAttackBoostsHoldFromTheFightsStartToItsExit) {
  pugi::xml_document definitions;
  // One move with one attack interval is enough: the attack collected from it is the key under
  // which the boosts are read below.
  ASSERT_TRUE(definitions.load_string(
      "<fight_definitions><moves><move name='jab' first='0' last='9'><intervals>"
      "<interval type='attack' name='a' from='1' to='3'/></intervals></move></moves><handlers/>"
      "</fight_definitions>"));
  FightStatics::ReloadFrom(definitions);
  pugi::xml_document entries;
  // Both entries name the same side and move but differ in both numbers, so the values read later
  // tell which one won: 1.5 and 1.1 from the first, not 3 and 2 from the second.
  ASSERT_TRUE(entries.load_string("<items>"
                                  "<moveLimit side='player' multiplier='1.5' growth='1.1'><move name='jab'/></moveLimit>"
                                  "<moveLimit side='player' multiplier='3' growth='2'><move name='jab'/></moveLimit>"
                                  "</items>"));
  FightSetupPtr setup = testing::MakeSetup(1);
  for (pugi::xml_node e : entries.document_element().children()) {
    setup->AddEntry(std::make_shared<AttackBoostEntry>(e, SidedFightModifier::ParseSide(e)));
  }
  // This reference points into the globally loaded definitions, so they must stay loaded until the
  // last check on it.
  const AttackData& attack = *FightStatics::FindMove("jab")->CollectAttacks().front();
  controller = std::make_unique<FightController>(setup, testing::MakeLoadout(true),
                                                 std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, PresenterRef());
  // Side 1 is the player and side 2 the opponent.
  const SideFactor& player = controller->attackFactors.Read(attack, 1);
  EXPECT_TRUE(player.enabled);
  EXPECT_FLOAT_EQ(player.value, 1.5f);
  EXPECT_FLOAT_EQ(player.decay, 1.1f);
  EXPECT_FALSE(controller->attackFactors.Read(attack, 2).enabled) << "the other side is not boosted";
  controller->ExitFight();
  // The factors are read again after the exit but before the controller is destroyed, since it
  // owns them. Switched off, a factor has the neutral value 1.
  EXPECT_FALSE(controller->attackFactors.Read(attack, 1).enabled);
  EXPECT_FLOAT_EQ(controller->attackFactors.Read(attack, 1).value, 1.0f);
  // The shared record stays as loaded.
  EXPECT_FALSE(attack.sideFactor1.enabled);
  controller.reset();
  // The definitions are global and would otherwise stay loaded for later tests. They go last,
  // after the controller that used them.
  FightStatics::Clear();
}

}  // namespace
}  // namespace riposte
