#include "services/store_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <functional>
#include <vector>

#include "foundation/event_hub.h"
#include "platform/engine/debug.h"
#include "platform/engine/store_package.h"
#include "profile/player_profile.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/store_events.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

using engine::StorePackage;

struct JournalLine {
  int kind;
  bool second;
  StoreSetup::JournalEntries entries;
};

class StoreSetupTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ResetStore();
    StoreSetup::SetHost({[this](int kind, bool second, const StoreSetup::JournalEntries& entries) {
                           journal_.push_back({kind, second, entries});
                         },
                         nullptr, nullptr, nullptr});
    gems_ = Money("gems_small", "com.riposte.gems", 0, 80, true);
    Money("coins_small", "com.riposte.coins", 500, 0, true);
    pass_ = Money("season_pass", "com.riposte.pass", 0, 0, false);
    pass_->Consumable = false;
  }
  void TearDown() override {
    ResetStore();
    ServiceContext::SetCurrent(nullptr);
    ServiceContext::ClearHostObject();
    ShopProfileTest::TearDown();
  }
  static void ResetStore() {
    StoreSetup::ResetForTests();
    PurchaseLedger::ResetForTests();
    StorePackage::ResetForTests();
    PlayerProfile::GetSharedValues().Pending().clear();
    PlayerProfile::GetSharedValues().Finished().clear();
  }
  ShopItemPtr Money(const char* id, const char* storeId, int64_t coins, int64_t gems, bool paid) {
    auto item = Add(id, ShopItem::kRealMoneyCategory, 0, 0);
    item->StoreProductId = storeId;
    item->CoinAmount = coins;
    item->GemAmount = gems;
    item->StorePriceNumber = "4.99";
    item->StoreCurrencyCode = "EUR";
    item->GrantsOnPurchase = paid;
    item->Consumable = true;
    return item;
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const auto& line : journal_) kinds.push_back(line.kind);
    return kinds;
  }

  std::vector<JournalLine> journal_;
  ShopItemPtr gems_, pass_;
};

TEST_F(StoreSetupTest, StartsTheStoreOnceWithOneDefinitionPerStoreId) {
  Money("gems_small_copy", "com.riposte.gems", 0, 80, true);
  StoreSetup::Initialize();
  StoreAdapter* store = PurchaseLedger::First();
  ASSERT_NE(store, nullptr);
  StoreSetup::Initialize();
  EXPECT_EQ(PurchaseLedger::First(), store) << "a second start makes no second store";
  // Each event holds its do-nothing handler plus the set-up's, once.
  EXPECT_EQ(store->PurchaseCompleted.Count(), 2u);
  EXPECT_EQ(store->AppReceiptRefreshed.Count(), 1u) << "nine handlers on nine of the ten events";

  const auto& products = StorePackage::Instance().Products();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].definition.id, "com.riposte.gems");
  EXPECT_EQ(products[0].definition.type, 0);
  EXPECT_EQ(products[2].definition.id, "com.riposte.pass");
  EXPECT_EQ(products[2].definition.type, 1);
}

TEST_F(StoreSetupTest, ACompletedPurchaseIsCreditedJournalledAndSavedAtOnce) {
  StoreSetup::Initialize();
  const int64_t gemsBefore = profile_->GetGems();
  const int64_t paidBefore = profile_->GetPaidGems();
  const int level = profile_->GetLevel();
  const int purchases = profile_->GetPurchaseCount();
  const float spent = profile_->GetSpendTotal();
  ASSERT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-1", "receipt"),
            engine::StoreListener::kPending);

  EXPECT_EQ(profile_->GetGems(), gemsBefore + 80);
  EXPECT_EQ(profile_->GetPaidGems(), paidBefore + 80) << "the paid part rises once";
  EXPECT_EQ(profile_->GetPurchaseCount(), purchases + 1);
  EXPECT_FLOAT_EQ(profile_->GetSpendTotal(), spent + 4.99f);
  ASSERT_TRUE(Owned(gems_));
  EXPECT_EQ(services_->syncs, 1) << "a progress backup is asked for";

  ASSERT_EQ(Kinds(), (std::vector<int>{9, 18}));
  EXPECT_FALSE(journal_[0].second);
  EXPECT_EQ(journal_[0].entries,
            (StoreSetup::JournalEntries{{"item", "gems_small"}, {"price", "4.99"}, {"currency", "EUR"},
                                        {"coins", "0"}, {"gems", "80"}}));
  EXPECT_TRUE(journal_[1].second);
  EXPECT_EQ(journal_[1].entries, (StoreSetup::JournalEntries{{"product", "com.riposte.gems"}, {"transaction", "T-1"}}));

  const auto& finished = PlayerProfile::GetSharedValues().Finished();
  ASSERT_EQ(finished.size(), 1u);
  const std::string summary = StoreSetup::BuildSummary(level, profile_->GetCoins(), gemsBefore, 0, 80);
  EXPECT_EQ(finished[0].payload, summary);
  EXPECT_EQ(summary.rfind("{\"level\":", 0), 0u);
  EXPECT_EQ(StorePackage::Instance().Confirmed(), (std::vector<std::string>{"com.riposte.gems"}));
  EXPECT_TRUE(StorePackage::Instance().PendingPurchases().empty());
  // Saved at once: the file on disk already holds the summary.
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("T-1"), std::string::npos);
  EXPECT_EQ(profile_->GetState(), StoredData::kClean);
}

TEST_F(StoreSetupTest, ATransactionDeliveredAgainIsNeverCreditedTwice) {
  StoreSetup::Initialize();
  const int64_t coins = profile_->GetCoins();
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-7", "r");
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-7", "r"),
            engine::StoreListener::kComplete);
  EXPECT_EQ(profile_->GetCoins(), coins + 500);
  EXPECT_EQ(Kinds(), (std::vector<int>{9, 18}));
  // A new transaction of the same consumable is a new purchase.
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-8", "r");
  EXPECT_EQ(profile_->GetCoins(), coins + 1000);
}

TEST_F(StoreSetupTest, AProductTheProfileCannotTakeIsIgnored) {
  auto locked = Money("locked_gems", "com.riposte.locked", 0, 10, false);
  locked->UnlockKey = "vip";
  engine::LogCapture log;
  StoreSetup::Initialize();
  const int64_t gems = profile_->GetGems();
  for (const char* id : {"com.riposte.locked", "com.riposte.unknown"}) {
    StorePackage::Instance().DeliverPurchase(id, "T-9", "r");
  }
  EXPECT_EQ(profile_->GetGems(), gems);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(services_->syncs, 0);
  EXPECT_TRUE(PlayerProfile::GetSharedValues().Finished().empty() ||
              PlayerProfile::GetSharedValues().Finished()[0].payload.empty());

  // Once the profile knows the key, the same store id credits the product.
  profile_->AddKey("vip", true);
  StorePackage::Instance().DeliverPurchase("com.riposte.locked", "T-10", "r");
  EXPECT_EQ(profile_->GetGems(), gems + 10);
}

TEST_F(StoreSetupTest, StoreEventsAreJournalledWithTheirKindsAndStates) {
  engine::LogCapture log;
  StoreSetup::Initialize();
  StoreAdapter* store = PurchaseLedger::First();
  ASSERT_TRUE(store);
  struct Case {
    const char* name;
    std::function<void()> raise;
    int kind;
    StoreSetup::JournalEntries entries;
  };
  const std::vector<Case> cases = {
      {"started", [&] { store->Purchase("com.riposte.gems"); }, 14, {{"value", "com.riposte.gems"}}},
      {"deferred", [&] { store->PurchaseDeferred.Invoke("com.riposte.pass"); }, 21, {{"value", "com.riposte.pass"}}},
      {"failed", [&] { StorePackage::Instance().FailPurchase("com.riposte.gems", 2); }, 22,
       {{"first", "com.riposte.gems"}, {"second", "2"}, {"state", "0"}}},
      {"restore failed", [&] { store->RestoreFailed.Invoke(); }, 22, {{"first", ""}, {"second", ""}, {"state", "1"}}},
      {"fetch failed", [&] { store->ProductsFetchFailed.Invoke(3); }, 22, {{"first", "3"}, {"second", ""}, {"state", "2"}}},
      {"receipt failed", [&] { store->AppReceiptRefreshFailed.Invoke(); }, 22,
       {{"first", ""}, {"second", ""}, {"state", "3"}}},
  };
  for (const auto& c : cases) {
    journal_.clear();
    c.raise();
    ASSERT_EQ(journal_.size(), 1u) << c.name;
    EXPECT_EQ(journal_[0].kind, c.kind) << c.name;
    EXPECT_TRUE(journal_[0].second) << c.name;
    EXPECT_EQ(journal_[0].entries, c.entries) << c.name;
  }
  journal_.clear();
  store->RestoreSucceeded.Invoke();
  store->AppReceiptRefreshed.Invoke("receipt");
  EXPECT_TRUE(journal_.empty());
}

TEST_F(StoreSetupTest, ABoughtNonConsumableIsADuplicateTransaction) {
  engine::LogCapture log;
  StoreSetup::Initialize();
  StorePackage::Instance().DeliverPurchase("com.riposte.pass", "T-1", "r");
  ASSERT_EQ(Kinds(), (std::vector<int>{9, 18}));
  journal_.clear();
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.pass", "T-2", "r"),
            engine::StoreListener::kComplete);
  ASSERT_EQ(Kinds(), (std::vector<int>{22}));
  EXPECT_EQ(journal_[0].entries[1].second, "6");
}

TEST_F(StoreSetupTest, ReadyStoreHandsItsPricesToTheCatalogueAndTheProfile) {
  engine::LogCapture log;
  StorePackage::Instance().SetHoldInitialization(true);
  StoreSetup::Initialize();
  StoreAdapter* store = PurchaseLedger::First();
  store->FetchProducts({});
  EXPECT_EQ(Kinds(), (std::vector<int>{22})) << "asked before initialisation";
  StorePackage::Instance().SetMetadata("com.riposte.gems", {"9,99 €", 9.99, "EUR"});
  StorePackage::Instance().CompleteInitialization(true);
  store->FetchProducts({});
  EXPECT_EQ(gems_->StorePriceText, "9,99 €");
  EXPECT_EQ(gems_->StorePriceNumber, "9.99");
  pugi::xml_node entry = profile_->element().child("products").find_child_by_attribute("item", "name", "gems_small");
  ASSERT_TRUE(entry);
  EXPECT_STREQ(entry.attribute("price").value(), "9,99 €");
  EXPECT_STREQ(entry.attribute("currency").value(), "EUR");
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Without a transaction id a repeat cannot be told from a new purchase: only a purchase the
// player started is credited, once.
TEST_F(StoreSetupTest, ADeliveryWithoutATransactionIdIsCreditedOncePerPurchaseStarted) {
  StoreSetup::Initialize();
  engine::LogCapture log;
  const int64_t coins = profile_->GetCoins();
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.coins", "", "r"), engine::StoreListener::kComplete);
  EXPECT_EQ(profile_->GetCoins(), coins) << "no purchase was started";
  ASSERT_TRUE(PurchaseLedger::First());
  PurchaseLedger::First()->Purchase("com.riposte.coins");
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "", "r");
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "", "r");
  EXPECT_EQ(profile_->GetCoins(), coins + 500) << "one purchase started, one credit";
  EXPECT_GE(log.Count(engine::LogType::Warning), 2u);
}

}  // namespace
}  // namespace riposte
