// The once-a-second tick with the rules' purchase flow and the screens' services the start-up
// installs: a delivery arrives on the fight screen only while a fight of set-up kind 0 runs, and
// the list screen refreshes once.
#include "app/screen_game_services.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/content_hosts.h"
#include "core/screens/screen_manager.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fight_context.h"
#include "foundation/event_hub.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/profile_hosts.h"
#include "screens/inventory_screen.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// A fight reduced to its kind: both fighters are null, so code that runs while it is current can
// read the kind but finds no fighter to act on.
class KindFight : public FightContext {
 public:
  explicit KindFight(int kind) : kind_(kind) {}
  Fighter* GetPlayerFighter() const override { return nullptr; }
  Fighter* GetOpponentFighter() const override { return nullptr; }
  int GetFightKind() const override { return kind_; }

 private:
  int kind_;
};

class ProfileTickFightTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    EventHub::Instance()->OnServerTimeSeconds(1700000000);
    // Every Modify call here sets a single field, so the other hooks the base fixture may have
    // installed stay as they are.
    ProfileHosts::Modify(
        [](ProfileHosts& hosts) { hosts.processCompletion = &GameRules::CompleteDueProcesses; });
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.loadout = GameRules::ItemLoadoutSources(); });
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = GameRules::ItemProcessRegistryHooks(); });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = GameRules::ProfilePurchaseHooks(); });
    InstallTestGameServices(nullptr);
    InstallTestGameServices(std::make_shared<app::ScreenGameServices>());
    screenObject_ = engine::GameObject::Create("InventoryScreen");
    screenObject_->AddComponent<InventoryScreen>();
    // Read only after AddComponent, since the instance is the component just added; the tests
    // count refreshes on it.
    screen_ = InventoryScreen::Instance();
    ASSERT_TRUE(screen_);
  }
  void TearDown() override {
    // The current fight points at a local of the test body, which is gone by now. A failed ASSERT
    // can leave the test before its own reset, so the pointer is cleared before the screen and
    // services are taken down.
    FightContext::SetCurrent(nullptr);
    if (screenObject_) engine::Object::DestroyImmediate(screenObject_);
    InstallTestGameServices(nullptr);
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.processCompletion = nullptr; });
    ShopProfileTest::TearDown();
  }

  engine::Ref<engine::GameObject> screenObject_;
  engine::Ref<InventoryScreen> screen_;
};

TEST_F(ProfileTickFightTest, ADeliveryArrivesDuringAFightOnlyOfSetupKindZero) {
  const std::int64_t now = EventHub::Now();
  ASSERT_TRUE(GameData::GiveItem(sword_, 1, now, false, true));
  // This one record is read after every tick, so the delivery has to land in it and not in a new
  // record.
  const ItemRecordPtr sword = Owned(sword_);
  ASSERT_EQ(sword->Count(), 0) << "a timed purchase waits as a delivery";
  ScreenManager::Instance().Show(5, {}, nullptr, false);
  ASSERT_EQ(ScreenManager::Instance().GetCurrentScreen(), 5);

  // The test sets no later server time between the ticks. What changes from one to the next is the
  // current fight: none, then kind 21, then kind 0.
  GameData::OnClockTick();
  EXPECT_EQ(sword->Count(), 0) << "no fight: nothing ends on the fight screen";
  KindFight raid(21);
  FightContext::SetCurrent(&raid);
  EXPECT_EQ(GameServices::Current().CurrentSetupKind(), 21);
  GameData::OnClockTick();
  EXPECT_EQ(sword->Count(), 0);
  EXPECT_EQ(screen_->panelRefreshes(), 0);

  KindFight plain(0);
  FightContext::SetCurrent(&plain);
  GameData::OnClockTick();
  EXPECT_EQ(sword->Count(), 1);
  EXPECT_TRUE(sword->Equipped()) << "the rules' flow for kind 12 puts it on";
  EXPECT_LE(sword->TimerEnd(), 0);
  EXPECT_EQ(screen_->panelRefreshes(), 1);
  // With the delivery done, a further tick must neither raise the count to 2 nor refresh the panel
  // again.
  GameData::OnClockTick();
  EXPECT_EQ(sword->Count(), 1) << "a delivery arrives once";
  EXPECT_EQ(screen_->panelRefreshes(), 1);
  FightContext::SetCurrent(nullptr);
  // No fight reads as -1, which keeps it apart from kind 0, the kind that lets a delivery through.
  EXPECT_EQ(GameServices::Current().CurrentSetupKind(), -1);
}

}  // namespace
}  // namespace riposte
