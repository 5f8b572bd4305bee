// The controller's raid charges: the raid item's consumable count and the raid table's factors
// reach the player fighter only in a raid boss round with a raid item.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/items/shop_item.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/player_loadout.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

class RaidRound : public FightSetup {
 public:
  bool IsRaidSetup() const override { return true; }
  float GetBossHealth() const override { return 500; }
};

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
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    FightHosts::ResetForTests();
    EngineTest::TearDown();
  }
  std::unique_ptr<FightController> controller;
};

TEST_F(ControllerItemsTest, RaidChargesNeedARaidRoundAndARaidItem) {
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
    FightHosts hosts;
    hosts.rules = std::make_shared<testing::RecordingRules>();
    hosts.state = std::make_shared<RaidState>();
    FightHosts::Install(hosts);
    FightSetupPtr setup = c.raidRound ? std::make_shared<RaidRound>() : std::make_shared<FightSetup>();
    setup->SetKind(c.raidRound ? 21 : 1);
    LoadoutPtr player;
    if (c.variantLoadout) {
      auto raid = std::make_shared<RaidLoadout>();
      if (c.raidItem) {
        raid->variantSlot2 = std::make_shared<ShopItem>();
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
                                                   PresenterRef());
    Fighter* f = controller->GetPlayerFighter();
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(fighter_ops::GetRaidCharges(*f), c.charges) << c.name;
    EXPECT_EQ(f->GetDamageFactor(), c.damageFactor) << c.name;
    controller->ExitFight();
    controller.reset();
  }
}

}  // namespace
}  // namespace riposte
