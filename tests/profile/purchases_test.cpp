// Price checks, purchases and owned-item operations of the game object over a profile made by
// the start-up load, with the layers above recorded through the purchase hooks.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "storage/stored_data.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// Stands in for the game services and keeps what the profile code sends to scripts. Triggers are
// kept in firing order with repeats, so a test can tell one grant from two; a slot keeps its last
// value.
class FiredTriggers : public GameServices {
 public:
  // Returns false to the caller for each trigger, after noting its kind.
  bool FireTrigger(int kind) override {
    fired.push_back(kind);
    return false;
  }
  void SetScriptSlot(const std::string& slot, const std::string& value) override { slots[slot] = value; }
  std::vector<int> fired;
  std::map<std::string, std::string> slots;
};

// Starts each test from a freshly loaded profile with 1000 coins, 50 gems and the fist worn as
// weapon. The purchase hooks answer from the fields below, so a test changes the outside world by
// setting a field, even between two purchases.
class PurchasesTest : public testing::ProfileFilesTest {
 protected:
  // The order matters: the data files and the script services are in place before LoadAll makes
  // the profile, and items are in the catalog before one is given.
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml"});
    scripts_ = std::make_shared<FiredTriggers>();
    InstallTestGameServices(scripts_);
    GameData::Instance().LoadAll();
    // A plain pointer to the profile that GameData owns; it is fetched anew for each test, after
    // the load.
    profile_ = GameData::Profile().get();
    ASSERT_TRUE(profile_);
    sword_ = Add("sword", "weapon", 100, 20);
    axe_ = Add("axe", "weapon", 40, 0);
    fist_ = Add("fist", "weapon", 0, 0);
    // Assigned as a whole, so a default that one test appends is gone when the next one starts.
    // The fist is what comes back on when a worn weapon runs out.
    RuleState::DefaultItems() = {{"weapon", "fist"}};
    GameData::SetEquipped(GameData::GiveItem(fist_, 1, 0, false, false), true, true);
    profile_->SetCoins(1000);
    profile_->SetGems(50, 0);
    GameData::PurchaseHooks hooks;
    // The hooks hold this fixture's pointer and are stored in a shared place, which is why
    // TearDown has to clear them before the fixture is destroyed.
    hooks.isOnline = [this] { return online_; };
    hooks.isAvailable = [this](const ShopItem&) { return available_; };
    // Any currency other than tokens has a balance of 0.
    hooks.onlineBalance = [this](const std::string& currency) { return currency == "tokens" ? tokens_ : 0; };
    hooks.openStoreProduct = [this](const std::string& id) {
      storeProducts_.push_back(id);
      return storeOpens_;
    };
    hooks.playSound = [this](int kind, const std::string& sound) { sounds_.emplace_back(kind, sound); };
    hooks.refreshHub = [this] { ++hubRefreshes_; };
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = std::move(hooks); });
    // Lets the scheduler deal with the saves asked for during set-up, so that a later IsDirty
    // speaks of the test's own changes.
    SaveScheduler::Tick();
    // Drops what was fired during set-up, so the exact lists compared in the tests hold just their
    // own grants.
    scripts_->fired.clear();
  }
  void TearDown() override {
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
    ProfileFilesTest::TearDown();
  }
  // Puts a new item in the catalog and returns it. Tests go on to change its price, timer and
  // flags through the returned pointer before they buy it.
  ShopItemPtr Add(const char* id, const char* category, int64_t coins, int64_t gems) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->CoinPrice = coins;
    item->GemPrice = gems;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // Null while the profile has no record of the item. A record can also exist with a count of 0,
  // for example during a wait, so tests check the record and the count apart.
  ItemRecordPtr Owned(const ShopItemPtr& item) { return GameData::FindInventoryItem(item->Id); }
  // GiveItem needs a shared pointer, but the prepare steps of the case tables get a plain
  // reference; this finds the pointer again by id.
  ShopItemPtr Find(const ShopItem& item) { return ShopCatalog::Instance().FindById(item.Id); }
  // Gives 0 both for no record and for an uncounted one.
  int32_t CountOf(const ShopItemPtr& item) { return Owned(item) ? Owned(item)->Count() : 0; }
  // Joins the ids of the worn weapons, each followed by a semicolon. A result such as "axe;"
  // therefore also proves that no second weapon is on. Records without a definition and items of
  // other categories are passed over.
  std::string Equipped() {
    std::string ids;
    for (const auto& record : profile_->GetInventory().GetEquippedItems()) {
      if (record->Definition() && record->Definition()->Category == "weapon") ids += record->Id() + ";";
    }
    return ids;
  }
  // Checks, then buys with the check's difference, as the purchase flow does.
  bool CheckAndBuy(const ShopItemPtr& item, int kind, int count) {
    // The difference is the balance left after paying: 1000 coins less 3 times 100 gives 700. When
    // CanPay is false, Buy is not called at all, so a false result alone does not say which of the
    // two refused.
    const GameData::PriceCheck check = GameData::CheckPrice(*item, kind, count);
    return check.CanPay() && GameData::Buy(item, kind, check.difference, count, "");
  }

  std::shared_ptr<FiredTriggers> scripts_;
  PlayerProfile* profile_ = nullptr;
  // Prices in coins and gems: sword 100 and 20, axe 40 and 0, fist 0 and 0. The fist is also the
  // default weapon.
  ShopItemPtr sword_, axe_, fist_;
  bool online_ = true;
  bool available_ = true;
  int64_t tokens_ = 0;
  std::vector<std::string> storeProducts_;
  bool storeOpens_ = true;
  std::vector<std::pair<int, std::string>> sounds_;
  int hubRefreshes_ = 0;
};

TEST_F(PurchasesTest, PriceChecksByKind) {
  struct Case {
    const char* name;
    int kind;
    int count;
    int64_t coinPrice;  // of the sword; gems 20, skip price 7
    int32_t playerLevel;
    bool online;
    bool available;
    int64_t tokens;  // the online currency; the sword asks 30 of it
    // 0 is no objection, 1 level too low, 2 coins short, 3 gems short, 4 offline, 5 not available,
    // 6 online currency short.
    int32_t status;
    int64_t difference;
  };
  // The balances are 1000 coins and 50 gems. Ten swords cost exactly 1000 and leave 0, which still
  // pays; eleven cost 1100 and fail. The skip price ignores the count: 50 - 7 = 43 even for five.
  // Being offline is reported before the level, and the level before the lack of money. A price of
  // INT64_MAX / 2 + 1 taken twice does not fit 64 bits and must read as coins short, not as a
  // wrapped cheap price.
  const std::vector<Case> cases = {
      {"coins, price times count", 1, 3, 100, 0, true, true, 0, 0, 700},
      {"coins, second coin kind", 8, 10, 100, 0, true, true, 0, 0, 0},
      {"coins short", 1, 11, 100, 0, true, true, 0, 2, -1},
      {"gems, price times count", 2, 2, 100, 0, true, true, 0, 0, 10},
      {"gems short", 9, 3, 100, 0, true, true, 0, 3, -1},
      {"gem purchase kind short", 18, 3, 100, 0, true, true, 0, 3, -1},
      {"skip price once", 11, 5, 100, 0, true, true, 0, 0, 43},
      {"kind 10 as 11", 10, 5, 100, 0, true, true, 0, 0, 43},
      {"scripted pack for the skip price", 17, 1, 100, 0, true, true, 0, 0, 43},
      {"store product offline, whatever the level", 3, 1, 100, 99, false, true, 0, 4, -1},
      {"nothing-kind offline", 13, 1, 100, 0, false, true, 0, 4, -1},
      {"store product online", 3, 1, 100, 0, true, true, 0, 0, 0},
      {"level below, cannot pay either", 1, 50, 100, 99, true, true, 0, 1, -1},
      {"negative price: status 0, nothing to pay with", 1, 1, -5, 0, true, true, 0, 0, -1},
      {"no count", 1, 0, 100, 0, true, true, 0, 2, -1},
      {"negative count", 1, -1, 100, 0, true, true, 0, 2, -1},
      {"price times count overflows", 1, 2, INT64_MAX / 2 + 1, 0, true, true, 0, 2, -1},
      {"available", 15, 1, 100, 0, true, true, 0, 0, 0},
      {"not available", 15, 1, 100, 0, true, false, 0, 5, -1},
      {"online currency short", 19, 1, 100, 0, true, true, 20, 6, -1},
      {"online currency", 19, 1, 100, 0, true, true, 50, 0, 20},
      {"unknown kind is free", 42, 1, 100, 0, true, true, 0, 0, 0},
  };
  sword_->SkipPrice = 7;
  sword_->CurrencyPrices = {{"tokens", 30}};
  // Has to exist before the loop, since the unknown kind 42 reports its error there while still
  // being let through.
  engine::LogCapture log;
  for (const Case& c : cases) {
    // Each case sets all five inputs, so none is left over from the case before.
    sword_->CoinPrice = c.coinPrice;
    sword_->PlayerLevel = c.playerLevel;
    online_ = c.online;
    available_ = c.available;
    tokens_ = c.tokens;
    const GameData::PriceCheck check = GameData::CheckPrice(*sword_, c.kind, c.count);
    EXPECT_EQ(check.status, c.status) << c.name;
    EXPECT_EQ(check.difference, c.difference) << c.name;
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "42"));
  // An offer without currency prices costs nothing.
  sword_->CurrencyPrices.clear();
  sword_->PlayerLevel = 0;
  const GameData::PriceCheck free = GameData::CheckPrice(*sword_, 19, 1);
  EXPECT_EQ(free.status, 0);
  EXPECT_EQ(free.difference, 0);
  EXPECT_EQ(profile_->GetCoins(), 1000) << "a check changes nothing";
  // The checks ran over many kinds and failures, yet no save may come due from asking a price.
  EXPECT_FALSE(profile_->IsDirty());
}

TEST_F(PurchasesTest, PaidSharesOfWorkedExamples) {
  // Of 250 coins 180 are paid ones, so 70 are free. The price of 100 uses those first and takes
  // the other 30 from the paid part, leaving 180 - 30 = 150 paid.
  profile_->SetCoins(250);
  profile_->SetPaidCoins(180);
  ASSERT_TRUE(CheckAndBuy(sword_, 1, 1));
  EXPECT_EQ(sword_->MissingCoins, 30);
  EXPECT_EQ(profile_->GetPaidCoins(), 150);
  EXPECT_EQ(profile_->GetCoins(), 150);

  // 60 gems of which 20 paid: 40 free against a price of 50.
  axe_->GemPrice = 50;
  profile_->SetGems(60, 0);
  profile_->SetPaidGems(20);
  ASSERT_TRUE(CheckAndBuy(axe_, 2, 1));
  // 50 - 40 free gems leaves 10 to come from the paid ones.
  EXPECT_EQ(axe_->MissingGems, 10);
  EXPECT_EQ(profile_->GetGems(), 10);
  // The paid part is a share of the balance, so it may not be larger than the whole.
  EXPECT_LE(profile_->GetPaidGems(), profile_->GetGems());
}

TEST_F(PurchasesTest, BuyingChargesGrantsEquipsAndAsksForASave) {
  ASSERT_TRUE(CheckAndBuy(axe_, 1, 3));
  // 1000 - 3 * 40.
  EXPECT_EQ(profile_->GetCoins(), 880);
  EXPECT_EQ(CountOf(axe_), 3) << "as many as were paid for";
  EXPECT_TRUE(Owned(axe_)->Equipped());
  EXPECT_EQ(profile_->GetState(), StoredData::kSaveRequested);
  // One trigger for the whole purchase, although three units were granted.
  EXPECT_EQ(scripts_->fired, std::vector<int>{GameData::kTriggerItemGranted});
  EXPECT_EQ(scripts_->slots[Inventory::kItemSlot], "axe");
  EXPECT_EQ(hubRefreshes_, 1);

  // A timed coin purchase is a delivery: the record waits for its timer, uncounted, not worn.
  sword_->Duration = 60;
  // The clock is fixed so that the end of the wait can be foretold: 1000 + 60 = 1060.
  GameData::SetClock(1000);
  ASSERT_TRUE(CheckAndBuy(sword_, 8, 1));
  EXPECT_EQ(profile_->GetCoins(), 780);
  // The record is there at once and carries the timer, while its count stays 0 until the wait is
  // over.
  ASSERT_TRUE(Owned(sword_));
  EXPECT_EQ(CountOf(sword_), 0);
  EXPECT_EQ(Owned(sword_)->TimerEnd(), 1060);
  EXPECT_FALSE(Owned(sword_)->Equipped());
  EXPECT_EQ(profile_->GetInventory().GetTimedItems(), std::vector<ItemRecordPtr>{Owned(sword_)});

  // Paying in gems over the waiting record would end the wait it paid for: refused, uncharged.
  {
    engine::LogCapture log;
    // Two swords cost 40 of the 50 gems, so the price check passes and the refusal comes from Buy
    // itself.
    EXPECT_FALSE(CheckAndBuy(sword_, 9, 2));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "a wait is running"));
  }
  EXPECT_EQ(profile_->GetGems(), 50);
  EXPECT_EQ(CountOf(sword_), 0);
  EXPECT_EQ(Owned(sword_)->TimerEnd(), 1060);
  // Two entries and no third: the refused gem purchase made no sound.
  EXPECT_EQ(sounds_, (std::vector<std::pair<int, std::string>>{{1, GameData::kPurchaseSound}, {8, GameData::kCoinSound}}));
}

TEST_F(PurchasesTest, KindsThatChargeNothing) {
  // Stays open over the kinds that follow, so the zero errors checked near the end cover each of
  // them.
  engine::LogCapture log;
  EXPECT_TRUE(GameData::Buy(sword_, 13, 0, 1, ""));
  EXPECT_FALSE(Owned(sword_)) << "kind 13 changes nothing";
  EXPECT_FALSE(profile_->IsDirty());

  sword_->StoreProductId = "store.sword";
  // True means that the store panel was opened. The item is granted elsewhere, once the store
  // reports the purchase; see ApplyStorePurchase below.
  EXPECT_TRUE(GameData::Buy(sword_, 3, 0, 1, ""));
  EXPECT_EQ(storeProducts_, std::vector<std::string>{"store.sword"});
  EXPECT_FALSE(Owned(sword_)) << "kind 3 only opens the store panel";
  EXPECT_EQ(profile_->GetCoins(), 1000);
  EXPECT_EQ(profile_->GetGems(), 50);

  // Grants one unit like a normal purchase but leaves both balances alone.
  EXPECT_TRUE(GameData::Buy(sword_, 15, 0, 1, ""));
  EXPECT_EQ(CountOf(sword_), 1) << "kind 15 is free";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(profile_->GetCoins(), 1000);

  EXPECT_TRUE(GameData::Buy(nullptr, 1, 0, 1, "")) << "no item: nothing to do";
}

// A skip sells the end of a running wait; with no wait it used to sell a unit at the skip
// price, so each skip here first starts one.
TEST_F(PurchasesTest, SkipKindsPayTheSkipPriceOnceAndGrantOne) {
  for (int kind : {10, 11}) {
    // A separate item for each kind, so the second pass does not start from the record left by the
    // first.
    auto timed = Add(kind == 10 ? "timed10" : "timed11", "weapon", 40, 0);
    timed->SkipPrice = 7;
    timed->Duration = 60;
    // Buying the timed item for coins is what starts the wait that the skip then ends.
    ASSERT_TRUE(CheckAndBuy(timed, 1, 1)) << kind;
    ASSERT_GT(Owned(timed)->TimerEnd(), 0) << kind;
    // A count of 5 is asked for on purpose: the skip still costs 7 and grants one unit.
    ASSERT_TRUE(CheckAndBuy(timed, kind, 5)) << kind;
    EXPECT_EQ(Owned(timed)->TimerEnd(), 0) << kind;
    EXPECT_EQ(CountOf(timed), 1) << kind;
  }
  // Two skips take 2 * 7 gems from 50, and the two timed purchases took 2 * 40 coins from 1000.
  EXPECT_EQ(profile_->GetGems(), 36);
  EXPECT_EQ(profile_->GetCoins(), 920);
}

// What cannot be granted in full is refused before anything is charged.
TEST_F(PurchasesTest, PurchasesThatCannotBeGrantedAreRefusedBeforeTheCharge) {
  struct Case {
    const char* name;
    int kind;
    int count;
    // Runs after the item is in the catalog and before the balances are noted, so what it gives is
    // part of the starting state.
    std::function<void(ShopItem&)> prepare;
  };
  // Each purchase is affordable, which leaves the refusal to Buy. The causes are a count that
  // would pass INT32_MAX (INT32_MAX - 2 plus 3 goes one over), a second unit of a one-only item, a
  // skip without a wait, a missing pack opener, counter ids that cannot be saved, and several
  // units of a timed item at once.
  const std::vector<Case> cases = {
      {"one short of the largest count, three bought", 1, 3,
       [this](ShopItem& item) { GameData::GiveItem(Find(item), INT32_MAX - 2, 0, false, false); }},
      {"at the largest count, one bought for gems", 2, 1,
       [this](ShopItem& item) { GameData::GiveItem(Find(item), INT32_MAX, 0, false, false); }},
      {"a one-only item owned", 1, 1,
       [this](ShopItem& item) {
         // The flag is set before the grant, so the single unit is already owned as a one-only
         // item when the purchase is tried.
         item.OneOnly = true;
         GameData::GiveItem(Find(item), 1, 0, false, false);
       }},
      {"a one-only item bought twice over", 9, 2, [](ShopItem& item) { item.OneOnly = true; }},
      {"a skip with no wait", 11, 1, [](ShopItem&) {}},
      {"a skip of kind 10 with no wait", 10, 1, [](ShopItem&) {}},
      {"a skip of an owned item with no wait", 11, 1,
       [this](ShopItem& item) { GameData::GiveItem(Find(item), 1, 0, false, false); }},
      {"a scripted pack nobody can open", 17, 1, [](ShopItem&) {}},
      {"a counter whose id starts with a digit", 1, 1,
       [](ShopItem& item) {
         item.Category = GameData::kCounterKind;
         item.ExtraAmount = 10;
         item.Id = "10tickets";
       }},
      {"a counter whose id holds a space", 2, 1,
       [](ShopItem& item) {
         item.Category = GameData::kCounterKind;
         item.ExtraAmount = 1;
         item.Id = "gold key";
       }},
      {"a counter bought for gems whose id cannot be saved", 18, 1,
       [](ShopItem& item) {
         item.Category = GameData::kCounterKind;
         item.ExtraAmount = 5;
         item.Id = "5keys";
       }},
      {"a timed item bought three at a time", 1, 3, [](ShopItem& item) { item.Duration = 60; }},
      {"a counter past its largest", 18, 2,
       [this](ShopItem& item) {
         item.Category = GameData::kCounterKind;
         item.ExtraAmount = 10;
         // A counter is saved under its id, so the id must be a name the profile can save.
         item.Id = "overflowing_counter";
         // Two units add 2 * 10 = 20, but there is room for 15 more below INT32_MAX. The amount
         // has to be multiplied before it is compared, as one unit alone would still fit.
         profile_->AddCounterByName(item.Id, INT32_MAX - 15);
       }},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    // The case name doubles as the item id, which gives each case its own record.
    auto item = Add(c.name, "weapon", 10, 1);
    item->SkipPrice = 1;
    c.prepare(*item);
    // Noted after prepare, so the comparisons below show what Buy did and not what the case set
    // up.
    const int32_t owned = CountOf(item);
    const int32_t counter = profile_->GetCounter(item->Id);
    const int64_t coins = profile_->GetCoins();
    const int64_t gems = profile_->GetGems();
    const GameData::PriceCheck check = GameData::CheckPrice(*item, c.kind, c.count);
    // If the check failed here, the refusal below would prove nothing about Buy.
    ASSERT_TRUE(check.CanPay()) << c.name;
    EXPECT_FALSE(GameData::Buy(item, c.kind, check.difference, c.count, "")) << c.name;
    EXPECT_EQ(profile_->GetCoins(), coins) << c.name;
    EXPECT_EQ(profile_->GetGems(), gems) << c.name;
    EXPECT_EQ(CountOf(item), owned) << c.name;
    EXPECT_EQ(profile_->GetCounter(item->Id), counter) << c.name;
  }
  // One error for each refused case, so none is turned down silently or reported twice.
  EXPECT_EQ(log.Count(engine::LogType::Error), cases.size());
}

// A counter bought n times adds n times its amount, as it charged n times its price.
TEST_F(PurchasesTest, ACounterBoughtSeveralTimesAddsItsAmountEachTime) {
  // Three units cost 3 * 4 = 12 gems and add 3 * 5 = 15 to the counter that is named after the
  // item's id.
  auto tickets = Add("tickets", GameData::kCounterKind, 0, 4);
  tickets->ExtraAmount = 5;
  ASSERT_TRUE(CheckAndBuy(tickets, 18, 3));
  EXPECT_EQ(profile_->GetGems(), 50 - 12);
  EXPECT_EQ(profile_->GetCounter("tickets"), 15);
}

TEST_F(PurchasesTest, GemPurchaseKindGrantsWhatWasPaidFor) {
  axe_->GemPrice = 5;
  ASSERT_TRUE(CheckAndBuy(axe_, 18, 1));
  // 50 - 5 = 45, and two more units at 5 each leave 35.
  EXPECT_EQ(profile_->GetGems(), 45);
  EXPECT_EQ(CountOf(axe_), 1) << "one unit paid, one granted";
  ASSERT_TRUE(CheckAndBuy(axe_, 18, 2));
  EXPECT_EQ(profile_->GetGems(), 35);
  EXPECT_EQ(CountOf(axe_), 3);
  EXPECT_TRUE(Owned(axe_)->Equipped());
  // One trigger for each purchase, so two here for three units.
  EXPECT_EQ(scripts_->fired, (std::vector<int>{GameData::kTriggerItemGranted, GameData::kTriggerItemGranted}));
}

TEST_F(PurchasesTest, AStoreProductThatCannotOpenIsNotAStartedPurchase) {
  sword_->StoreProductId = "store.sword";
  // The store hook is present but answers false, and Buy must pass that on as a failure with one
  // error.
  storeOpens_ = false;
  engine::LogCapture log;
  EXPECT_FALSE(GameData::Buy(sword_, 3, 0, 1, ""));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  // With the hooks cleared the store function is empty, and Buy has to refuse instead of calling
  // it.
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
  EXPECT_FALSE(GameData::Buy(sword_, 3, 0, 1, "")) << "no store at all";
  EXPECT_FALSE(Owned(sword_));
}

TEST_F(PurchasesTest, ANegativeBalanceIsNeverWritten) {
  sword_->CoinPrice = -5;
  const GameData::PriceCheck check = GameData::CheckPrice(*sword_, 1, 1);
  ASSERT_EQ(check.status, 0);
  ASSERT_FALSE(check.CanPay());
  engine::LogCapture log;
  // Buy is called directly, because CheckAndBuy would stop at CanPay. Each kind here that charges
  // coins or gems gets the difference -1, which would become the new balance if it were accepted.
  for (int kind : {1, 8, 2, 9, 10, 11, 17, 18}) {
    EXPECT_FALSE(GameData::Buy(sword_, kind, check.difference, 1, "")) << kind;
  }
  EXPECT_EQ(profile_->GetCoins(), 1000);
  EXPECT_EQ(profile_->GetGems(), 50);
  EXPECT_FALSE(Owned(sword_));
  EXPECT_FALSE(profile_->IsDirty());
}

TEST_F(PurchasesTest, PurchaseSounds) {
  struct Case {
    int kind;
    // Null for a kind that plays nothing.
    const char* sound;
  };
  const std::vector<Case> cases = {{1, GameData::kPurchaseSound}, {2, GameData::kPurchaseSound},
                                   {3, GameData::kPurchaseSound}, {18, GameData::kPurchaseSound},
                                   {8, GameData::kCoinSound},     {9, GameData::kCoinSound},
                                   {11, GameData::kCoinSound},    {17, nullptr},
                                   {19, nullptr},                 {13, nullptr},
                                   {25, nullptr}};
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison also catches a second sound from the same call.
    sounds_.clear();
    GameData::PlayPurchaseSound(c.kind);
    if (c.sound) {
      EXPECT_EQ(sounds_, (std::vector<std::pair<int, std::string>>{{c.kind, c.sound}})) << c.kind;
    } else {
      EXPECT_TRUE(sounds_.empty()) << c.kind;
    }
  }
}

// A pack is handed to the buyPack hook with its id, the target and whether the online currency
// pays: false for kind 1, true for kind 19.
TEST_F(PurchasesTest, PacksGoToThePackShop) {
  auto pack = Add("chest", GameData::kPackKind, 10, 10);
  std::vector<std::pair<std::string, bool>> asked;
  // Starts from a copy of the current hooks, so adding buyPack does not lose the ones set by the
  // fixture.
  GameData::PurchaseHooks hooks = GameData::GetPurchaseHooks();
  hooks.buyPack = [&](const std::string& id, const std::string& target, bool online) {
    asked.emplace_back(id + "@" + target, online);
    return true;
  };
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = hooks; });
  // 990 is the 1000 coins less the pack's price of 10; it must not be written as the balance here.
  EXPECT_TRUE(GameData::Buy(pack, 1, 990, 1, "hub"));
  EXPECT_TRUE(GameData::Buy(pack, 19, 0, 1, "hub"));
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"chest@hub", false}, {"chest@hub", true}}));
  EXPECT_EQ(profile_->GetCoins(), 1000) << "the pack shop charges, not the purchase";
  // The hook refers to a local list, so it is removed before the test ends, and the next purchase
  // then finds no pack shop.
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
  engine::LogCapture log;
  EXPECT_FALSE(GameData::Buy(pack, 1, 990, 1, "hub")) << "no pack shop";
}

TEST_F(PurchasesTest, TimedGrantOverAnUncountedRecord) {
  axe_->Duration = 60;
  axe_->ItemLevel = 3;
  // A grant of 0 units still creates the record, which the later grants then change in place.
  ItemRecordPtr record = GameData::GiveItem(axe_, 0, 0, false, false);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->Count(), 0);
  // The third argument is the end of the timer. With 500 there, the 2 units are not counted and
  // the record waits.
  GameData::GiveItem(axe_, 2, 500, false, false);
  EXPECT_EQ(record->Count(), 0) << "a timed grant over a record without count adds none";
  EXPECT_EQ(record->TimerEnd(), 500);
  EXPECT_EQ(record->TargetLevel(), -1);
  EXPECT_FALSE(record->IsUpgraded());
  // An end of 0 means no wait: the units are counted, the timer is cleared and the target level
  // comes from the item's level 3.
  GameData::GiveItem(axe_, 2, 0, false, false);
  EXPECT_EQ(record->Count(), 2);
  EXPECT_EQ(record->TimerEnd(), 0);
  EXPECT_EQ(record->TargetLevel(), 3);
  axe_->OneOnly = true;
  GameData::GiveItem(axe_, 2, 0, false, false);
  EXPECT_EQ(record->Count(), 2) << "a one-only item keeps its count";
  // Granting a one-only item again marks it as upgraded in place of adding units.
  EXPECT_TRUE(record->IsUpgraded());
}

TEST_F(PurchasesTest, AStorePurchaseCreditsThePaidPartsAndGrantsTheItem) {
  auto pack = Add("gem-pack", ShopItem::kRealMoneyCategory, 0, 0);
  // Both amounts are credited in full as paid currency: gems go from 50 to 150 with 100 of them
  // paid, coins from 1000 to 1030 with 30 paid.
  pack->GemAmount = 100;
  pack->CoinAmount = 30;
  // Asks for the pack itself to be put in the inventory besides the currency it carries. It is
  // counted but not worn.
  pack->GrantsOnPurchase = true;
  const int32_t purchases = profile_->GetPurchaseCount();
  ASSERT_TRUE(GameData::ApplyStorePurchase(pack));
  EXPECT_EQ(profile_->GetGems(), 150);
  EXPECT_EQ(profile_->GetPaidGems(), 100);
  EXPECT_EQ(profile_->GetCoins(), 1030);
  EXPECT_EQ(profile_->GetPaidCoins(), 30);
  EXPECT_EQ(profile_->GetPurchaseCount(), purchases + 1);
  EXPECT_EQ(CountOf(pack), 1);
  EXPECT_FALSE(Owned(pack)->Equipped());
  EXPECT_EQ(hubRefreshes_, 1);
  // A missing item is a failure here, unlike in Buy, which answers true for it.
  EXPECT_FALSE(GameData::ApplyStorePurchase(nullptr));
}

using OwnedItemsTest = PurchasesTest;

TEST_F(OwnedItemsTest, SellingSellsWhatIsOwnedForTheSellPriceEach) {
  // The factor is made whole first: 1.5 sells at the coin price (0.5 would sell for nothing).
  MasterSettings::Current().PriceFactor = 1.5f;
  GameData::GiveItem(axe_, 3, 0, false, false);
  // Five are asked for and three owned, so three are sold and paid for.
  EXPECT_TRUE(GameData::SellItems(axe_, 5));
  EXPECT_EQ(profile_->GetCoins(), 1000 + 3 * 40);
  EXPECT_EQ(CountOf(axe_), 0);
  EXPECT_EQ(hubRefreshes_, 1);

  GameData::GiveItem(axe_, 2, 0, false, false);
  // Taken after the first sale, as the base that each refused sale must leave as it was.
  const int64_t coins = profile_->GetCoins();
  struct Case {
    const char* name;
    ShopItemPtr item;
    int32_t count;
  };
  engine::LogCapture log;
  for (const Case& c : std::vector<Case>{{"never owned", sword_, 1}, {"no count", axe_, 0}, {"negative", axe_, -2}}) {
    EXPECT_FALSE(GameData::SellItems(c.item, c.count)) << c.name;
    EXPECT_EQ(profile_->GetCoins(), coins) << c.name;
    EXPECT_EQ(CountOf(axe_), 2) << c.name;
  }
  EXPECT_TRUE(log.Contains("sword"));
  // One more coin would still fit, but the sale brings 40. The sum would pass INT64_MAX, so
  // neither the coins nor the item may change.
  profile_->SetCoins(INT64_MAX - 1);
  EXPECT_FALSE(GameData::SellItems(axe_, 1)) << "the coins would wrap";
  EXPECT_EQ(profile_->GetCoins(), INT64_MAX - 1);
  EXPECT_EQ(CountOf(axe_), 2);
}

TEST_F(OwnedItemsTest, RemovingTheLastEquippedUnitPutsTheDefaultOn) {
  GameData::GiveItem(axe_, 2, 0, false, false);
  // Takes off the fist worn since set-up, so that the axe is the one weapon on.
  GameData::UnequipOthersOfKind(axe_);
  ASSERT_TRUE(GameData::SetEquipped(Owned(axe_), true, true));
  ASSERT_EQ(Equipped(), "axe;");
  GameData::RemoveItems(Owned(axe_), 1);
  EXPECT_EQ(Equipped(), "axe;") << "one is still owned";
  GameData::RemoveItems(Owned(axe_), -3);
  EXPECT_EQ(CountOf(axe_), 1) << "a negative count removes none";
  // Asking for more than is left stops at 0. As the last worn unit is gone, the default of its
  // category, the fist, goes on.
  GameData::RemoveItems(Owned(axe_), 5);
  EXPECT_EQ(CountOf(axe_), 0);
  EXPECT_EQ(Equipped(), "fist;");

  // Removing from a record that is not worn never changes the equipment.
  GameData::GiveItem(sword_, 2, 0, false, false);
  GameData::RemoveItems(Owned(sword_), 2);
  EXPECT_EQ(CountOf(sword_), 0);
  EXPECT_EQ(Equipped(), "fist;");
  // There is no result to compare; the call just has to return without touching a record.
  GameData::RemoveItems(nullptr, 1);
}

// Putting on a consumable means using it up. The drink fills the energy and loses both of its
// units, whereas the scroll has no such effect and keeps its count, though the call still answers
// true.
TEST_F(OwnedItemsTest, EquippingAConsumableUsesItAndLeavesItOff) {
  auto drink = Add("drink", GameData::kEnergyRefillKind, 5, 0);
  drink->Consumable = true;
  auto scroll = Add("scroll", "book", 5, 0);
  scroll->Consumable = true;
  GameData::GiveItem(drink, 2, 0, false, false);
  GameData::GiveItem(scroll, 2, 0, false, false);
  profile_->SetEnergy(0);
  // With a largest energy of 0, a refill could not be told from no refill.
  ASSERT_GT(profile_->GetMaxEnergy(), 0);

  EXPECT_TRUE(GameData::SetEquipped(Owned(scroll), true, false));
  EXPECT_EQ(profile_->GetEnergy(), 0) << "not an energy item";
  EXPECT_EQ(CountOf(scroll), 2);
  EXPECT_FALSE(Owned(scroll)->Equipped());

  EXPECT_TRUE(GameData::SetEquipped(Owned(drink), true, false));
  EXPECT_EQ(profile_->GetEnergy(), profile_->GetMaxEnergy());
  EXPECT_EQ(CountOf(drink), 0);
  EXPECT_FALSE(Owned(drink)->Equipped());
}

TEST_F(OwnedItemsTest, UsingNothingRefusesWithoutRefilling) {
  auto drink = Add("drink", GameData::kEnergyRefillKind, 5, 0);
  GameData::GiveItem(drink, 2, 0, false, false);
  // A low value other than 0, so that both a refill and a wrong reset would show.
  profile_->SetEnergy(1);
  struct Case {
    const char* name;
    int32_t count;
  };
  for (const Case& c : std::vector<Case>{{"no count", 0}, {"negative", -4}}) {
    EXPECT_FALSE(GameData::UseItem(Owned(drink), c.count)) << c.name;
    EXPECT_EQ(profile_->GetEnergy(), 1) << c.name;
    EXPECT_EQ(CountOf(drink), 2) << c.name;
  }
  // Nine asked, two owned: both are used and the call succeeds.
  EXPECT_TRUE(GameData::UseItem(Owned(drink), 9));
  EXPECT_EQ(CountOf(drink), 0) << "never more than is owned";
  profile_->SetEnergy(1);
  // The record still exists with a count of 0, and using it must not refill the energy for
  // nothing.
  EXPECT_FALSE(GameData::UseItem(Owned(drink), 1)) << "nothing left";
  EXPECT_EQ(profile_->GetEnergy(), 1);
}

TEST_F(OwnedItemsTest, KindsDefaultsAndTimers) {
  GameData::GiveItem(axe_, 1, 0, false, false);
  GameData::GiveItem(sword_, 1, 0, false, false);
  GameData::SetEquipped(Owned(axe_), true, true);
  GameData::SetEquipped(Owned(sword_), true, true);
  // Clears the rest of the category and keeps the sword, so one id is left in the string.
  GameData::UnequipOthersOfKind(sword_);
  EXPECT_EQ(Equipped(), "sword;");

  // A kind whose default item is not owned puts nothing on.
  auto cap = Add("cap", "helmet", 5, 0);
  // The default for helmets names an item that the profile does not own, so there is nothing to
  // put on, and the weapons stay as they are.
  RuleState::DefaultItems().emplace_back("helmet", "plain-cap");
  GameData::EquipDefaultOfKind(cap);
  GameData::EquipDefaultOfKind(nullptr);
  EXPECT_EQ(Equipped(), "sword;");

  // Lets the earlier changes be saved first, so the save request seen below comes from
  // GiveItemAndSave.
  SaveScheduler::Tick();
  ASSERT_FALSE(profile_->IsDirty());
  EXPECT_TRUE(GameData::GiveItemAndSave(cap, 2));
  EXPECT_EQ(CountOf(cap), 2);
  EXPECT_FALSE(Owned(cap)->Equipped());
  EXPECT_EQ(profile_->GetState(), StoredData::kSaveRequested);

  // Sets by hand what a running wait leaves behind, so the reset has a timer, a level and a
  // cleared flag to put back.
  Owned(cap)->SetTimerEnd(500);
  Owned(cap)->SetTargetLevel(4);
  cap->Available = false;
  EXPECT_TRUE(GameData::ResetItemTimer(cap));
  EXPECT_EQ(Owned(cap)->TimerEnd(), 0);
  EXPECT_EQ(Owned(cap)->TargetLevel(), -1);
  EXPECT_TRUE(cap->Available);
  engine::LogCapture log;
  // The ghost is in the catalog but has no record, and without one there is no timer to reset.
  EXPECT_FALSE(GameData::ResetItemTimer(Add("ghost", "weapon", 0, 0))) << "not owned";
  EXPECT_FALSE(GameData::ResetItemTimer(nullptr));
}

}  // namespace
}  // namespace riposte
