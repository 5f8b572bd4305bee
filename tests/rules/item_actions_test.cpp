// The item-action dispatcher over a profile made by the start-up load: purchases charge and
// grant as one change, refusals change nothing and open the not-enough notice once.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "content/saved/settings_store.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "rules/remote_grants.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

using ItemActionsTest = testing::ShopProfileTest;

TEST_F(ItemActionsTest, BuyingChargesGrantsEquipsAndAsksForOneSave) {
  ASSERT_FALSE(profile_->IsDirty());
  EXPECT_EQ(Perform(axe_, 1, 3), 1);
  EXPECT_EQ(profile_->GetCoins(), 1000 - 120);
  ASSERT_TRUE(Owned(axe_));
  EXPECT_EQ(Owned(axe_)->Count(), 3);
  EXPECT_EQ(Equipped(), "axe;");
  EXPECT_EQ(profile_->GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(services_->sounds, std::vector<int>{1});

  EXPECT_EQ(Perform(sword_, 2), 1);  // for gems
  EXPECT_EQ(profile_->GetGems(), 30);
  EXPECT_EQ(profile_->GetCoins(), 880);
  EXPECT_EQ(Equipped(), "sword;");
  // Each grant fires the item trigger.
  EXPECT_EQ(scripts_->fired, (std::vector<int>{GameData::kTriggerItemGranted, GameData::kTriggerItemGranted}));
}

TEST_F(ItemActionsTest, RefusalsChangeNothingAndOpenTheirNoticeOnce) {
  struct Case {
    const char* name;
    int type;
    int count;
    int64_t coinPrice;
    int32_t playerLevel;
    bool online;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"gems short", 2, 3, 100, 0, true, "notEnoughGems"},
      {"coins short", 1, 11, 100, 0, true, "notEnoughCoins"},
      {"price times count overflows", 1, 2, INT64_MAX / 2 + 1, 0, true, "notEnoughCoins"},
      {"negative count", 1, -1, 100, 0, true, "notEnoughCoins"},
      {"level too low", 1, 1, 100, 99, true, ""},
      {"offline store product", 3, 1, 100, 0, false, "offline"},
      {"negative price", 1, 1, -5, 0, true, ""},
  };
  for (const Case& c : cases) {
    scripts_->fired.clear();
    services_->offerwall.clear();
    services_->online = c.online;
    sword_->CoinPrice = c.coinPrice;
    sword_->PlayerLevel = c.playerLevel;
    EXPECT_EQ(Perform(sword_, c.type, c.count), 0) << c.name;
    EXPECT_EQ(profile_->GetCoins(), 1000) << c.name;
    EXPECT_EQ(profile_->GetGems(), 50) << c.name;
    EXPECT_FALSE(Owned(sword_)) << c.name;
    EXPECT_FALSE(profile_->IsDirty()) << c.name;
    EXPECT_EQ(scripts_->fired, std::vector<int>{GameRules::kTriggerNotEnough}) << c.name;
    EXPECT_EQ(services_->offerwall, std::vector<int>{GameRules::kOfferwallNotEnough}) << c.name;
    EXPECT_TRUE(services_->storeProducts.empty()) << c.name;
  }
}

TEST_F(ItemActionsTest, TypesWithoutACheck) {
  struct Case {
    int type;
    int result;
  };
  for (const Case& c : std::vector<Case>{{14, 1}, {0, 0}, {4, 0}, {10, 0}, {99, 0}}) {
    EXPECT_EQ(Perform(sword_, c.type), c.result) << c.type;
  }
  EXPECT_EQ(profile_->GetCoins(), 1000);
  EXPECT_FALSE(Owned(sword_));
  EXPECT_TRUE(scripts_->fired.empty());
  EXPECT_FALSE(profile_->IsDirty());
}

TEST_F(ItemActionsTest, SellingPaysTheSellPriceForExactlyOneUnit) {
  // The factor is made whole first: 1.5 sells at the coin price.
  MasterSettings::Current().PriceFactor = 1.5f;
  ASSERT_EQ(Perform(axe_, 1, 2), 1);
  const int64_t coins = profile_->GetCoins();
  EXPECT_EQ(Perform(axe_, 7, 5), 1);
  EXPECT_EQ(profile_->GetCoins(), coins + 40);
  EXPECT_EQ(Owned(axe_)->Count(), 1);
  // An equipped item sold goes back to the default.
  EXPECT_EQ(Equipped(), "fist;");
  EXPECT_EQ(Perform(axe_, 7), 1);
  EXPECT_EQ(Owned(axe_)->Count(), 0);
  engine::LogCapture log;
  EXPECT_EQ(Perform(axe_, 7), 0) << "nothing left to sell";
  EXPECT_EQ(Perform(sword_, 7), 0) << "never owned";
  EXPECT_EQ(profile_->GetCoins(), coins + 80);
  // A sale that would wrap the balance is refused.
  profile_->SetCoins(INT64_MAX - 1);
  ASSERT_EQ(Perform(axe_, 1, 1), 1);
  profile_->SetCoins(INT64_MAX - 1);
  EXPECT_EQ(Perform(axe_, 7), 0);
  EXPECT_EQ(profile_->GetCoins(), INT64_MAX - 1);
  EXPECT_EQ(Owned(axe_)->Count(), 1);
}

TEST_F(ItemActionsTest, EquipTakeOffAndGiveAndEquip) {
  ASSERT_EQ(Perform(axe_, 12), 1);
  EXPECT_EQ(Equipped(), "axe;");
  EXPECT_EQ(profile_->GetCoins(), 1000) << "a gift costs nothing";
  EXPECT_EQ(Perform(axe_, 6), 1);
  EXPECT_EQ(Equipped(), "fist;");
  EXPECT_EQ(Perform(axe_, 6), 0) << "already off";
  EXPECT_EQ(Perform(axe_, 5), 1);
  EXPECT_EQ(Equipped(), "axe;");
  EXPECT_EQ(Perform(sword_, 5), 0) << "not owned";
  EXPECT_EQ(Equipped(), "axe;");
}

TEST_F(ItemActionsTest, TheBalanceIsCheckedAgainWhenCarriedOut) {
  const GameRules::ItemActionCheck check = GameRules::CheckItemAction(*axe_, 1, 10);
  ASSERT_TRUE(check.Allowed());
  EXPECT_EQ(check.balanceLeft, 600);
  profile_->SetCoins(100);  // spent elsewhere in between
  EXPECT_EQ(GameRules::ExecuteItemAction(axe_, 1, check.balanceLeft, 10, ""), 0);
  EXPECT_EQ(profile_->GetCoins(), 100);
  EXPECT_FALSE(Owned(axe_));
  // An item the catalogue cannot give is never charged.
  auto stray = std::make_shared<ShopItem>();
  stray->Id = "stray";
  stray->CoinPrice = 10;
  engine::LogCapture log;
  EXPECT_EQ(Perform(stray, 1), 0);
  EXPECT_EQ(profile_->GetCoins(), 100);
}

TEST_F(ItemActionsTest, SkippingAWaitEndsTheTimerForTheSkipPriceOnce) {
  axe_->Duration = 60;
  axe_->SkipPrice = 7;
  ASSERT_EQ(Perform(axe_, 1), 1);
  ASSERT_GT(Owned(axe_)->TimerEnd(), 0);
  EXPECT_EQ(Perform(axe_, 11, 5), 1);
  EXPECT_EQ(profile_->GetGems(), 43) << "the skip price is not multiplied";
  EXPECT_EQ(Owned(axe_)->TimerEnd(), 0);
  EXPECT_EQ(Owned(axe_)->Count(), 1);
}

// A timed item grants what it charges: its unit comes when the wait ends (or is skipped), a
// purchase while the wait runs is refused before any charge, and more than one unit at a time
// with a wait is refused too, since the wait's end hands over one.
TEST_F(ItemActionsTest, TimedPurchasesGrantExactlyWhatTheyCharge) {
  struct Action {
    int type;
    int count;
    int result;
  };
  struct Case {
    const char* name;
    int owned;                   // units owned before
    std::vector<Action> actions;  // the timed purchase first, then what is done during the wait
    int64_t coins, gems;          // what the case costs in all
    int duringWait;               // the count while the wait runs
    int afterWait;                // the count once it has ended
  };
  const std::vector<Case> cases = {
      {"one unit", 0, {{1, 1, 1}}, 40, 0, 0, 1},
      {"three units at once", 0, {{1, 3, 0}}, 0, 0, 0, 0},
      {"bought again with coins during the wait", 0, {{1, 1, 1}, {1, 1, 0}, {8, 1, 0}}, 40, 0, 0, 1},
      {"bought for gems during the wait", 0, {{1, 1, 1}, {2, 1, 0}, {9, 2, 0}, {18, 1, 0}}, 40, 0, 0, 1},
      {"an owned item bought again", 1, {{1, 1, 1}}, 40, 0, 1, 2},
      {"an owned item bought again, then bought during the wait", 2, {{1, 1, 1}, {1, 1, 0}}, 40, 0, 2, 3},
      {"skipped", 0, {{1, 1, 1}, {11, 1, 1}}, 40, 7, 1, 1},
      {"an owned item's wait skipped", 1, {{1, 1, 1}, {11, 1, 1}}, 40, 7, 2, 2},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    auto item = Add(c.name, "weapon", 40, 3);
    item->Duration = 60;
    item->SkipPrice = 7;
    if (c.owned > 0) GameData::GiveItem(item, c.owned, 0, false, false);
    profile_->SetCoins(1000);
    profile_->SetGems(50, 0);
    GameData::SetClock(1000);
    for (const Action& action : c.actions) {
      EXPECT_EQ(Perform(item, action.type, action.count), action.result) << c.name << ", type " << action.type;
    }
    EXPECT_EQ(Owned(item) ? Owned(item)->Count() : 0, c.duringWait) << c.name;
    GameData::SetClock(1060);
    GameData::ExpireItemTimers(1060);
    GameData::ExpireItemTimers(1061);
    EXPECT_EQ(Owned(item) ? Owned(item)->Count() : 0, c.afterWait) << c.name;
    EXPECT_EQ(profile_->GetCoins(), 1000 - c.coins) << c.name;
    EXPECT_EQ(profile_->GetGems(), 50 - c.gems) << c.name;
  }
}

TEST_F(ItemActionsTest, TimedPurchasesPlanTheirNoticeUntimedOnesCancelIt) {
  axe_->Duration = 60;
  ASSERT_EQ(Perform(axe_, 1), 1);
  EXPECT_GT(Owned(axe_)->TimerEnd(), 0);
  EXPECT_FALSE(services_->scheduled.empty());
  ASSERT_EQ(Perform(sword_, 2), 1);
  EXPECT_FALSE(services_->cancelled.empty());
}

// Any sequence of actions keeps balances non-negative, charges only with a grant and keeps one
// equipped record per category; the saved profile reads back the same.
TEST_F(ItemActionsTest, AnySequenceKeepsBalancesAndInventorySound) {
  std::mt19937 rng(7);
  const std::vector<ShopItemPtr> items = {sword_, axe_, fist_};
  const std::vector<int> types = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 17, 18, 0};
  engine::LogCapture log;
  for (int step = 0; step < 400; ++step) {
    const ShopItemPtr& item = items[rng() % items.size()];
    const int type = types[rng() % types.size()];
    const int count = static_cast<int>(rng() % 4);
    if (rng() % 10 == 0) profile_->SetGems(static_cast<int64_t>(rng() % 200), 0);
    const int64_t coins = profile_->GetCoins();
    const int64_t gems = profile_->GetGems();
    const int32_t owned = Owned(item) ? Owned(item)->Count() : 0;
    const int result = Perform(item, type, count);
    ASSERT_GE(profile_->GetCoins(), 0) << step;
    ASSERT_GE(profile_->GetGems(), 0) << step;
    const int32_t ownedAfter = Owned(item) ? Owned(item)->Count() : 0;
    const bool charged = profile_->GetCoins() < coins || profile_->GetGems() < gems;
    if (charged) {
      EXPECT_EQ(result, 1) << step;
      EXPECT_GT(ownedAfter, owned) << "charged without a grant at " << step;
    }
    if (result == 0) {
      EXPECT_EQ(profile_->GetCoins(), coins) << step;
      EXPECT_EQ(profile_->GetGems(), gems) << step;
    }
    std::map<std::string, int> perCategory;
    for (const auto& record : profile_->GetInventory().GetEquippedItems()) {
      if (!record->Definition()) continue;  // the template user's own items
      ++perCategory[record->Definition()->Category];
      EXPECT_GT(record->Count(), 0) << "an equipped record is owned at " << step;
    }
    for (const auto& [category, n] : perCategory) EXPECT_EQ(n, 1) << category << " at " << step;
  }
  profile_->RequestSave(true);
  SaveScheduler::Tick();
  const int64_t coins = profile_->GetCoins();
  const int64_t gems = profile_->GetGems();
  std::map<std::string, int> counts;
  for (const auto& record : profile_->GetInventory().GetItems()) counts[record->Id()] = record->Count();
  GameData::Reset();
  GameData::Instance().LoadAll();
  PlayerProfile& reloaded = *GameData::Profile();
  EXPECT_EQ(reloaded.GetCoins(), coins);
  EXPECT_EQ(reloaded.GetGems(), gems);
  std::map<std::string, int> reloadedCounts;
  for (const auto& record : reloaded.GetInventory().GetItems()) reloadedCounts[record->Id()] = record->Count();
  EXPECT_EQ(reloadedCounts, counts);
}

// Grants over the profile: an answer twice, a failed confirmation and a restart credit once.
TEST_F(ItemActionsTest, GrantsCreditTheProfileOnceAcrossRepeatsAndRestarts) {
  std::vector<std::function<void(bool, const std::string&)>> open;
  auto poster = [&](const std::string&, const std::string&, std::function<void(bool, const std::string&)> done) {
    open.push_back(std::move(done));
  };
  const std::string answer = R"([{"id":11,"name":"gems","target":"player","amount":25}])";
  auto deliver = [&](RemoteGrants& grants) {
    ASSERT_TRUE(grants.Request());
    auto done = std::move(open.back());
    open.pop_back();
    done(true, answer);
  };
  {
    RemoteGrants grants;
    grants.InstallProfileHost(poster);
    grants.SetSettings({"https://grants.example", 1000});
    deliver(grants);
    EXPECT_EQ(profile_->GetGems(), 75);
    ASSERT_EQ(open.size(), 1u);
    auto confirm = std::move(open.back());
    open.pop_back();
    confirm(false, "");
    deliver(grants);
    open.clear();
  }
  EXPECT_EQ(profile_->GetGems(), 75);
  SaveScheduler::Tick();
  GameData::Reset();
  GameData::Instance().LoadAll();
  profile_ = GameData::Profile().get();
  EXPECT_EQ(profile_->GetGems(), 75) << "the credited grant was saved";
  RemoteGrants restarted;
  restarted.InstallProfileHost(poster);
  restarted.SetSettings({"https://grants.example", 1000});
  deliver(restarted);
  EXPECT_EQ(profile_->GetGems(), 75) << "the kept id survived the restart";
  ASSERT_EQ(open.size(), 1u);
  auto confirmed = std::move(open.back());
  open.pop_back();
  confirmed(true, "[11]");
  deliver(restarted);
  EXPECT_EQ(profile_->GetGems(), 75) << "a grant sent again after its confirmation";
}

// The ids go into the same write as the gems they credited: a crash after it keeps both, a
// crash before it loses both (and the unconfirmed grant comes again).
TEST_F(ItemActionsTest, AppliedGrantIdsAreSavedWithTheProfile) {
  std::vector<std::function<void(bool, const std::string&)>> open;
  RemoteGrants grants;
  grants.InstallProfileHost([&](const std::string&, const std::string&, std::function<void(bool, const std::string&)> done) {
    open.push_back(std::move(done));
  });
  grants.SetSettings({"https://grants.example", 1000});
  ASSERT_TRUE(grants.Request());
  auto done = std::move(open.back());
  open.pop_back();
  done(true, R"([{"id":12,"name":"gems","target":"player","amount":25}])");
  EXPECT_EQ(profile_->GetState(), StoredData::kClean) << "saved at once, before the confirmation";
  ASSERT_EQ(open.size(), 1u);
  const std::string saved = ReadFile(GameData::GetUserFilePath());
  EXPECT_NE(saved.find(std::string(RemoteGrants::kKeptIdsKey) + "=\"12;12\""), std::string::npos);
  // Without a save in between, a reload reads both the gems and the id.
  GameData::Reset();
  GameData::Instance().LoadAll();
  EXPECT_EQ(GameData::Profile()->GetGems(), 75);
}

}  // namespace
}  // namespace riposte
