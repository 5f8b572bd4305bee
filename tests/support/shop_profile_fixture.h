#pragma once
// A profile made by the start-up load for the shop's flows: a small weapon catalogue with a
// default item, coins and gems, recording rules services and scripts. Header-only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/config/list_screen_layout.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "content/saved/settings_store.h"
#include "data/master_settings.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte::testing {

namespace fs = std::filesystem;

class ShopProfileTest : public ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml"});
    services_ = std::make_shared<RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
    scripts_ = std::make_shared<RecordingScripts>();
    InstallTestGameServices(scripts_);
    // The catalogue here is the fixture's own: a list-screen layout kept from the shipped
    // configuration names products it does not hold, so it is set aside until the test ends.
    kept_layout_.reset();
    if (pugi::xml_node kept = ListScreenLayout::KeptConfiguration().first_child()) kept_layout_.append_copy(kept);
    ListScreenLayout::ForgetKeptSection();
    GameData::Instance().LoadAll();
    profile_ = GameData::Profile().get();
    ASSERT_TRUE(profile_);
    sword_ = Add("sword", "weapon", 100, 20);
    axe_ = Add("axe", "weapon", 40, 0);
    fist_ = Add("fist", "weapon", 0, 0);
    RuleState::DefaultItems() = {{"weapon", "fist"}};
    GameData::GiveItem("fist", 1);
    profile_->GetInventory().Equip(fist_, true);
    profile_->SetCoins(1000);
    profile_->SetGems(50, 0);
    SaveScheduler::Tick();
  }
  void TearDown() override {
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    ListScreenLayout::KeepSection(kept_layout_.first_child());
    ProfileFilesTest::TearDown();
  }
  ShopItemPtr Add(const char* id, const char* category, int64_t coins, int64_t gems) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->CoinPrice = coins;
    item->GemPrice = gems;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  ItemRecordPtr Owned(const ShopItemPtr& item) { return profile_->GetInventory().FindItem(item->Id); }
  int Perform(const ShopItemPtr& item, int type, int count = 1) {
    return GameRules::PerformItemAction(item, Owned(item), type, count, "");
  }
  std::string Equipped() {
    std::string ids;
    // The template user's own items are not in this catalogue; only the weapons are looked at.
    for (const auto& record : profile_->GetInventory().GetEquippedItems()) {
      if (record->Definition() && record->Definition()->Category == "weapon") ids += record->Id() + ";";
    }
    return ids;
  }

  std::shared_ptr<RecordingRulesServices> services_;
  std::shared_ptr<RecordingScripts> scripts_;
  PlayerProfile* profile_ = nullptr;
  ShopItemPtr sword_, axe_, fist_;
  pugi::xml_document kept_layout_;
};

}  // namespace riposte::testing
