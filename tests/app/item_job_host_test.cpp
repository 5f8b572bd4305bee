// The game state's item jobs bought and applied through the rules' item processes, as the
// start-up installs them.
#include "app/item_job_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/record_list.h"
#include "content/rules/rule_hooks.h"
#include "fight/loadout/loadout_sources.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/profile_rule_hooks.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

constexpr const char* kPerks = R"(<items>
  <item name="keen" details="Sharper"><vars always="1"/></item>
  <item name="stout" details="Tougher"><vars always="1"/></item>
</items>)";

// "hone" gives one perk at once for 2 dust; "temper" after 100 s for 1 dust.
constexpr const char* kRegistry = R"(<registry><recipes>
  <recipe name="hone">
    <categories><category category="weapon" track="t" perks="1"/></categories>
    <tracks><track name="t"><entry dust="2"/></track></tracks>
    <rules><rule><offers><perk id="keen"/><perk id="stout"/></offers></rule></rules>
  </recipe>
  <recipe name="temper">
    <categories><category category="weapon" track="t" perks="2"/></categories>
    <tracks><track name="t"><entry duration="100" skipPrice="7" dust="1"/></track></tracks>
    <rules><rule><offers><perk id="keen"/><perk id="stout"/></offers></rule></rules>
  </recipe>
</recipes></registry>)";

class ItemJobHostTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ProfileRuleHooks::Install();
    GameRules::InstallItemProcesses();
    app::InstallItemJobHost();
    ASSERT_TRUE(perks_.load_string(kPerks));
    RecordList::Instance().LoadDefinitions(perks_.child("items"));
    ASSERT_TRUE(registry_.load_string(kRegistry));
    ObjectRegistry::Instance().Load(&registry_);
    RuleState::CounterNames() = {"dust"};
    profile_->SetCounterByName("dust", 5);
    record_ = GameData::GiveItem("sword", 1);
    ASSERT_TRUE(record_);
  }
  void TearDown() override {
    ItemJobHost::Install(nullptr);
    ObjectRegistry::SetHooks({});
    ObjectRegistry::Instance().Clear();
    Inventory::SetProcessCompletion(nullptr);
    LoadoutSources::Reset();
    RecordList::Instance().Clear();
    RuleHooks::Install(nullptr);
    ShopProfileTest::TearDown();
  }
  int Fired(int trigger) { return static_cast<int>(std::count(scripts_->fired.begin(), scripts_->fired.end(), trigger)); }

  pugi::xml_document perks_, registry_;
  ItemRecordPtr record_;
};

TEST_F(ItemJobHostTest, AnInstantJobIsBoughtPaidAndGivesItsPerk) {
  EXPECT_EQ(GameData::BuyItemJob(record_, "hone"), 1);
  EXPECT_EQ(record_->Perks().size(), 1u);
  EXPECT_EQ(profile_->GetCounter("dust"), 3);
  EXPECT_EQ(Fired(ItemProcess::kTriggerStarted), 1);
}

TEST_F(ItemJobHostTest, ATimedJobIsAppliedOnceAndASecondStartIsNoSuccess) {
  GameData::SetClock(1000);
  const auto job = GameRules::CreateItemProcess(record_, "temper");
  ASSERT_TRUE(job);
  EXPECT_TRUE(GameData::ApplyItemJob(job));
  EXPECT_EQ(record_->GetProcess(), job);
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
  EXPECT_FALSE(GameData::ApplyItemJob(GameRules::CreateItemProcess(record_, "temper")))
      << "the item already runs a job";
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
}

TEST_F(ItemJobHostTest, RefusedAndUnknownJobsChangeNothing) {
  profile_->SetCounterByName("dust", 1);
  EXPECT_EQ(GameData::BuyItemJob(record_, "hone"), 0) << "hone asks for 2 dust";
  EXPECT_EQ(Fired(GameRules::kTriggerProcessRefused), 1);
  EXPECT_EQ(GameData::BuyItemJob(record_, "polish"), 0) << "no scheme of that name";
  EXPECT_TRUE(record_->Perks().empty());
  EXPECT_EQ(profile_->GetCounter("dust"), 1);
}

}  // namespace
}  // namespace riposte
