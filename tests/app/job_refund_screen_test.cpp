// Giving back a job's cost for the list screen's selection, through the screens' services the
// start-up installs: the selected item's owned record, the second panel's job, the rules' cost.
#include "app/screen_game_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "app/item_job_host.h"
#include "content/config/object_registry.h"
#include "content/content_hosts.h"
#include "content/items/record_list.h"
#include "content/rules/rule_hooks.h"
#include "fight/fight_game_hosts.h"
#include "fight/loadout/loadout_sources.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_job_host.h"
#include "profile/profile_hosts.h"
#include "profile/profile_rule_hooks.h"
#include "screens/inventory_screen.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// The name "keen" must match the perk id that the recipe below offers.
constexpr const char* kPerks = R"(<items><item name="keen" details="Sharper"><vars always="1"/></item></items>)";

// "hone" costs 2 dust and 1 ore at once.
constexpr const char* kRegistry = R"(<registry><recipes>
  <recipe name="hone">
    <categories><category category="weapon" track="t" perks="1"/></categories>
    <tracks><track name="t"><entry dust="2" ore="1"/></track></tracks>
    <rules><rule><offers><perk id="keen"/></offers></rule></rules>
  </recipe>
</recipes></registry>)";

// Puts a profile with 5 dust, 1 ore and an owned sword behind a live InventoryScreen, with the
// rules' hooks and the app's screen services installed. RefundJobCost takes no arguments, so a
// test sets its input through Select and reads the outcome from the counters and the screen. The
// hosts and registries are shared by the whole process, so TearDown has to empty what SetUp
// filled.
class JobRefundScreenTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<ProfileRuleHooks>(); });
    ProfileHosts::Modify(
        [](ProfileHosts& hosts) { hosts.processCompletion = &GameRules::CompleteDueProcesses; });
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.loadout = GameRules::ItemLoadoutSources(); });
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = GameRules::ItemProcessRegistryHooks(); });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = GameRules::ProfilePurchaseHooks(); });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.itemJobs = app::MakeItemJobHost(); });
    ASSERT_TRUE(perks_.load_string(kPerks));
    RecordList::Instance().LoadDefinitions(perks_.child("items"));
    ASSERT_TRUE(registry_.load_string(kRegistry));
    ObjectRegistry::Instance().Load(&registry_);
    // The counter names are listed before the two counters are set by name.
    RuleState::CounterNames() = {"dust", "ore"};
    // Enough for one hone: buying it leaves 3 dust and 0 ore, and giving the cost back restores 5
    // and 1.
    profile_->SetCounterByName("dust", 5);
    profile_->SetCounterByName("ore", 1);
    record_ = GameData::GiveItem("sword", 1);
    ASSERT_TRUE(record_);
    // The screens' services in place of the fixture's scripts, as the start-up has them.
    InstallTestGameServices(nullptr);
    InstallTestGameServices(std::make_shared<app::ScreenGameServices>());
    // Without this check a failed install could leave the tests running against other services
    // than the app's.
    ASSERT_NE(dynamic_cast<app::ScreenGameServices*>(&GameServices::Current()), nullptr);
    screenObject_ = engine::GameObject::Create("InventoryScreen");
    screenObject_->AddComponent<InventoryScreen>();
    screen_ = InventoryScreen::Instance();
    ASSERT_TRUE(screen_);
  }
  void TearDown() override {
    // The object is already null when a test has destroyed the screen itself.
    if (screenObject_) engine::Object::DestroyImmediate(screenObject_);
    InstallTestGameServices(nullptr);
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = nullptr; });
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = {}; });
    ObjectRegistry::Instance().Clear();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.processCompletion = nullptr; });
    LoadoutSources::Reset();
    RecordList::Instance().Clear();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShopProfileTest::TearDown();
  }
  // Selects the item's definition together with its owned record, then the job in the second
  // panel. A null item gets a null record without a lookup, and an empty string stands for no job.
  void Select(const ShopItemPtr& item, const std::string& job) {
    screen_->SelectItem({item, item ? Owned(item) : nullptr});
    screen_->SelectSecondPanelEntry(job);
  }

  // The registry is loaded from a pointer to its document, so both documents are members and
  // outlive SetUp; TearDown clears the registry before they are destroyed.
  pugi::xml_document perks_, registry_;
  ItemRecordPtr record_;
  engine::Ref<engine::GameObject> screenObject_;
  engine::Ref<InventoryScreen> screen_;
};

TEST_F(JobRefundScreenTest, TheSelectedJobsCostComesBackAndTheScreenRefreshes) {
  ASSERT_EQ(GameData::BuyItemJob(record_, "hone"), 1);
  ASSERT_EQ(profile_->GetCounter("dust"), 3);
  ASSERT_EQ(profile_->GetCounter("ore"), 0);
  // The tick clears the dirty flag the purchase left, so the flag seen after the refund can only
  // come from the refund.
  SaveScheduler::Tick();
  ASSERT_FALSE(profile_->IsDirty());

  Select(sword_, "hone");
  EXPECT_TRUE(GameData::RefundJobCost());
  EXPECT_EQ(profile_->GetCounter("dust"), 5);
  EXPECT_EQ(profile_->GetCounter("ore"), 1);
  EXPECT_TRUE(profile_->IsDirty());
  EXPECT_EQ(screen_->panelRefreshes(), 1);
  EXPECT_EQ(screen_->GetSecondPanelEntry(), "") << "the second panel's selection resets";
  EXPECT_TRUE(screen_->get_Selected().definition) << "the item stays selected";

  // The first refund emptied the job selection, which is what keeps a repeated call from paying
  // out again; a second payout would show as 7 dust.
  EXPECT_FALSE(GameData::RefundJobCost()) << "with the job selection gone there is nothing to give back";
  EXPECT_EQ(profile_->GetCounter("dust"), 5);
}

// Nothing is bought here, so the counters stay at their starting 5 and 1. A refund given by
// mistake would show as 7 dust and 2 ore.
TEST_F(JobRefundScreenTest, AMissingPartOfTheSelectionGivesNothingBack) {
  struct Case {
    const char* name;
    std::function<void()> select;
  };
  // The order matters: the last case destroys the screen that Select needs, so a new case belongs
  // before it.
  const Case cases[] = {
      {"no item selected", [&] { Select(nullptr, "hone"); }},
      {"the selected item is not owned", [&] { Select(axe_, "hone"); }},
      {"no job selected", [&] { Select(sword_, ""); }},
      {"an unknown job", [&] { Select(sword_, "polish"); }},
      {"no list screen", [&] {
         // The selection is complete here, which leaves the missing screen as the only reason to
         // refuse.
         Select(sword_, "hone");
         engine::Object::DestroyImmediate(screenObject_);
         // Clearing the reference makes the loop skip the refresh check and keeps TearDown from
         // destroying the object twice.
         screenObject_ = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.select();
    EXPECT_FALSE(GameData::RefundJobCost());
    EXPECT_EQ(profile_->GetCounter("dust"), 5);
    EXPECT_EQ(profile_->GetCounter("ore"), 1);
    if (screenObject_) {
      // The count runs on across the cases, so zero also covers the ones before.
      EXPECT_EQ(screen_->panelRefreshes(), 0);
    }
  }
}

}  // namespace
}  // namespace riposte
