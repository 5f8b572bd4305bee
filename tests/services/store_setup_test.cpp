/*
 * Runs the whole purchase path over a real profile: the set-up builds the store from the
 * catalogue, the package delivers a purchase, the ledger credits it, the profile is saved, and
 * only then is the purchase confirmed to the package. The tests check what is granted, journalled,
 * reported and kept on disk. Much of the state is static (set-up, ledger, package, shared profile
 * values), so it has to be reset before each case, and Initialize must run before anything is
 * delivered. Restarts are simulated by resetting that state and loading the profile from disk
 * again; stops are simulated by a hook in the save.
 */
#include "services/store_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <vector>

#include "content/items/shop_catalog.h"
#include "foundation/event_hub.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/store_package.h"
#include "platform/social/social_kit.h"
#include "profile/player_profile.h"
#include "services/facebook_service.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/store_events.h"
#include "services/services_hosts.h"
#include "storage/signed_save.h"
#include "storage/signed_save.h"
#include "tests/support/purchase_report_fake.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/social_kits_fake.h"

namespace riposte {
namespace {

using engine::StorePackage;

// One call of the journal hook, kept with its arguments as they came, so that tests can check
// kind, flag and entries separately.
struct JournalLine {
  int kind;
  bool second;
  StoreSetup::JournalEntries entries;
};

// Sets up three real-money products, 80 gems, 500 coins and a non-consumable pass, and records the
// journal. It can also restart the game from its files and stop it in the middle of a save.
class StoreSetupTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    // The store's state is static and may hold what an earlier test left behind.
    ResetStore();
    // Only the journal hook is filled in. The other three stay null, and the tests that need them
    // set them.
    ServicesHosts::Modify([&](ServicesHosts& hosts) {
      hosts.store = StoreSetup::Host{
          [this](int kind, bool second, const StoreSetup::JournalEntries& entries) {
            journal_.push_back({kind, second, entries});
          },
          nullptr, nullptr, nullptr};
    });
    // The order of these three calls matters: the package's product list is later expected as
    // gems, coins, pass.
    gems_ = Money("gems_small", "com.riposte.gems", 0, 80, true);
    Money("coins_small", "com.riposte.coins", 500, 0, true);
    pass_ = Money("season_pass", "com.riposte.pass", 0, 0, false);
    // Money marks each item as consumable, so the pass has to undo it. That is what gives it
    // product type 1 instead of 0.
    pass_->Consumable = false;
  }
  void TearDown() override {
    ResetStore();
    // The journal hook captures this fixture, so it is removed before the fixture goes away. The
    // store is reset first, while the hook can still be called.
    ServicesHosts::Install({});
    ServiceContext::SetCurrent(nullptr);
    ServiceContext::ClearHostObject();
    ShopProfileTest::TearDown();
  }
  // Clears the static state in memory only. What the user file holds stays there, and a later load
  // brings it back unless the profile is saved after this call.
  static void ResetStore() {
    StoreSetup::ResetForTests();
    PurchaseLedger::ResetForTests();
    StorePackage::ResetForTests();
    PlayerProfile::GetSharedValues().Pending().clear();
    PlayerProfile::GetSharedValues().Finished().clear();
  }
  // The amounts are what a purchase grants, and paid sets GrantsOnPurchase. The price is kept as
  // text, "4.99", and shows up as the number 4.99f in the journal and the spend total.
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
  // A new start of the game over what is on disk; the store keeps what it holds unconfirmed and
  // offers it again once the new store is set up, as a platform store does.
  void Restart() {
    // A copy and not a reference, because ResetStore empties the package's own list.
    const std::vector<engine::StoreProduct> unconfirmed = StorePackage::Instance().PendingPurchases();
    ResetStore();
    GameData::Reset();
    GameData::Instance().LoadAll();
    // The pointer is fetched again after the reload; the one from before the reset must not be
    // used any more.
    profile_ = GameData::Profile().get();
    // A failed assertion here ends only this helper. The calling test goes on, so look at this
    // message first when later checks fail as well.
    ASSERT_TRUE(profile_);
    for (const char* id : {"gems_small", "coins_small", "season_pass"}) {
      ASSERT_TRUE(ShopCatalog::Instance().FindById(id)) << id;
    }
    // The new store has to listen before the kept purchases are offered again. They come with
    // their old transaction ids and receipts, by which the ledger can recognise them.
    StoreSetup::Initialize();
    for (const auto& product : unconfirmed) {
      StorePackage::Instance().DeliverPurchase(product.definition.id, product.transactionId, product.receipt);
    }
  }
  // The game stops at a step of the n-th save of the user file from now (0: never).
  void StopAtSave(int save, SaveStep step) {
    if (save == 0) {
      SignedSave::stepHook = nullptr;
      return;
    }
    // The count sits behind a shared pointer, so the lambda can raise it without being mutable and
    // copies of the hook count together.
    SignedSave::stepHook = [path = GameData::GetUserFilePath(), saves = std::make_shared<int>(0), save,
                            step](const std::string& at, SaveStep now) {
      // Saves of other files neither count nor stop.
      if (at != path) return StepAction::Continue;
      // WriteData opens a save, so it moves the count. With save 2 and step RenameData, the first
      // save passes with a count of 1, the second WriteData makes it 2, and the stop falls on the
      // RenameData after it.
      if (now == SaveStep::WriteData) ++*saves;
      return *saves == save && now == step ? StepAction::Stop : StepAction::Continue;
    };
  }
  // The journal reduced to its kinds, for tests that care only about which lines were written and
  // in what order.
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const auto& line : journal_) kinds.push_back(line.kind);
    return kinds;
  }

  std::vector<JournalLine> journal_;
  // Shared with the catalogue, so tests see the prices that the store writes into these items.
  ShopItemPtr gems_, pass_;
};

TEST_F(StoreSetupTest, StartsTheStoreOnceWithOneDefinitionPerStoreId) {
  // A second catalogue item with the store id of gems_small. The package must still get three
  // definitions, not four.
  Money("gems_small_copy", "com.riposte.gems", 0, 80, true);
  StoreSetup::Initialize();
  StoreAdapter* store = PurchaseLedger::First();
  ASSERT_NE(store, nullptr);
  StoreSetup::Initialize();
  EXPECT_EQ(PurchaseLedger::First(), store) << "a second start makes no second store";
  // Each event holds its do-nothing handler plus the set-up's, once.
  EXPECT_EQ(store->PurchaseCompleted.Count(), 2u);
  // A count of 1 is the do-nothing handler alone: the set-up does not listen for a refreshed
  // receipt.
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
  // Level and gems are taken before the delivery because the expected summary describes the player
  // as they were before the credit.
  const int level = profile_->GetLevel();
  const int purchases = profile_->GetPurchaseCount();
  const float spent = profile_->GetSpendTotal();
  // The answer is pending although the purchase ends up confirmed below: confirmation is a
  // separate step after the save and does not come from this return value.
  ASSERT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-1", "receipt"),
            engine::StoreListener::kPending);

  EXPECT_EQ(profile_->GetGems(), gemsBefore + 80);
  EXPECT_EQ(profile_->GetPaidGems(), paidBefore + 80) << "the paid part rises once";
  EXPECT_EQ(profile_->GetPurchaseCount(), purchases + 1);
  EXPECT_FLOAT_EQ(profile_->GetSpendTotal(), spent + 4.99f);
  ASSERT_TRUE(Owned(gems_));
  EXPECT_EQ(services_->syncs, 1) << "a progress backup is asked for";

  // A credit writes two lines, 9 and then 18. The first names the catalogue item with its price
  // and amounts, the second the store's product id.
  ASSERT_EQ(Kinds(), (std::vector<int>{9, 18}));
  EXPECT_FALSE(journal_[0].second);
  EXPECT_EQ(journal_[0].entries,
            (StoreSetup::JournalEntries{{"productId", "gems_small"}, {"price", 4.99f}, {"currencyCode", "EUR"},
                                        {"coins", int64_t{0}}, {"gems", int64_t{80}}}));
  // The entry named "receipt" carries the transaction id T-1, not the receipt text that was
  // delivered.
  EXPECT_TRUE(journal_[1].second);
  EXPECT_EQ(journal_[1].entries, (StoreSetup::JournalEntries{{"productId", "com.riposte.gems"}, {"receipt", "T-1"}}));

  const auto& finished = PlayerProfile::GetSharedValues().Finished();
  ASSERT_EQ(finished.size(), 1u);
  // Coins can be read afterwards because this product grants none. The last two numbers are the
  // gains, 0 coins and 80 gems.
  const std::string summary = StoreSetup::BuildSummary(level, profile_->GetCoins(), gemsBefore, 0, 80);
  EXPECT_EQ(finished[0].payload, summary);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(summary.rfind("{\"level\":", 0), 0u);
  EXPECT_EQ(StorePackage::Instance().Confirmed(), (std::vector<std::string>{"com.riposte.gems"}));
  EXPECT_TRUE(StorePackage::Instance().PendingPurchases().empty());
  // Saved at once: the file on disk already holds the summary.
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("T-1"), std::string::npos);
  EXPECT_EQ(profile_->GetState(), StoredData::kClean);
}

// A delivered purchase whose product names a server value reports that value to the social
// network's kit (on a platform it supports), unless a host takes the report.
TEST_F(StoreSetupTest, ADeliveredPurchaseReportsItsServerValueToTheSocialKit) {
  engine::EngineSettings::Current().platform = engine::RuntimePlatform::IPhonePlayer;
  auto kit = std::make_shared<testing::RecordingSocialKit>();
  kit->initialized = true;
  social::SocialKit::Install(kit);
  std::vector<float> hosted;
  ServicesHosts::Modify([&](ServicesHosts& hosts) {
    // The hook is asked with the catalogue id, not the store id. Without a value nothing is
    // reported, which is why the coins below leave no entry.
    hosts.store.serverValue = [](const std::string& name) -> std::optional<float> {
      if (name == "gems_small") return 2.5f;
      return std::nullopt;
    };
  });
  StoreSetup::Initialize();
  StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-1", "receipt");
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-2", "receipt");
  ASSERT_EQ(kit->purchases.size(), 1u) << "the coins name no server value";
  EXPECT_EQ(kit->purchases[0].amount, 2.5f);
  EXPECT_EQ(kit->purchases[0].currency, FacebookAppEvents::kPurchaseCurrency);

  ServicesHosts::Modify([&](ServicesHosts& hosts) {
    // Set after Initialize and still used, so the hook is looked up at each delivery. It takes the
    // place of the kit, whose count stays at 1.
    hosts.store.socialPurchase = [&](const std::string&, float value) { hosted.push_back(value); };
  });
  StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-3", "receipt");
  EXPECT_EQ(hosted, std::vector<float>{2.5f});
  EXPECT_EQ(kit->purchases.size(), 1u);
  // The kit is static and not covered by TearDown, so the test removes it itself.
  social::SocialKit::ResetForTests();
}

TEST_F(StoreSetupTest, ATransactionDeliveredAgainIsNeverCreditedTwice) {
  StoreSetup::Initialize();
  const int64_t coins = profile_->GetCoins();
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-7", "r");
  // The known transaction id makes the ledger answer complete, which lets the package drop the
  // purchase; coins and journal stay as the first delivery left them.
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-7", "r"),
            engine::StoreListener::kComplete);
  EXPECT_EQ(profile_->GetCoins(), coins + 500);
  EXPECT_EQ(Kinds(), (std::vector<int>{9, 18}));
  // A new transaction of the same consumable is a new purchase.
  StorePackage::Instance().DeliverPurchase("com.riposte.coins", "T-8", "r");
  EXPECT_EQ(profile_->GetCoins(), coins + 1000);
}

// A paid product no catalogue item answers (its unlock key unknown) is never confirmed nor
// recorded as done: it is kept, the player hears of it, and a later start credits it once.
TEST_F(StoreSetupTest, AProductNothingAnswersIsKeptToldAndCreditedOnceItCanBe) {
  auto locked = Money("locked_gems", "com.riposte.locked", 0, 10, false);
  // The profile does not have this key yet, so the item cannot answer for its store id and the
  // delivery finds nothing to grant.
  locked->UnlockKey = "vip";
  engine::LogCapture log;
  StoreSetup::Initialize();
  const int64_t gems = profile_->GetGems();
  std::vector<std::pair<std::string, int>> failed;
  PurchaseLedger::First()->PurchaseFailed.Add(this, [&](const std::string& id, int reason) {
    failed.emplace_back(id, reason);
  });
  // Pending keeps the purchase on the package's side, so it is not lost while the item is locked.
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.locked", "T-9", "r"), engine::StoreListener::kPending);
  EXPECT_EQ(profile_->GetGems(), gems);
  EXPECT_EQ(failed, (std::vector<std::pair<std::string, int>>{{"com.riposte.locked", StoreAdapter::kProductUnavailable}}));
  // Only the failure line: the 9 and 18 of a credit must not appear.
  ASSERT_EQ(Kinds(), (std::vector<int>{22}));
  EXPECT_TRUE(StorePackage::Instance().Confirmed().empty()) << "never confirmed";
  EXPECT_EQ(StorePackage::Instance().PendingPurchases().size(), 1u);
  EXPECT_TRUE(PlayerProfile::GetSharedValues().Finished().empty());
  ASSERT_EQ(PlayerProfile::GetSharedValues().Pending().size(), 1u);
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("T-9"), std::string::npos) << "kept on disk at once";

  // The store offers it again while nothing can take it: still one kept purchase.
  StorePackage::Instance().DeliverPurchase("com.riposte.locked", "T-9", "r");
  EXPECT_EQ(PlayerProfile::GetSharedValues().Pending().size(), 1u);
  EXPECT_EQ(profile_->GetGems(), gems);

  // Once the profile knows the key, the next start credits it, once.
  profile_->AddKey("vip", true);
  // The restart reads the profile from disk, so the key has to be written first or the purchase
  // would stay locked.
  profile_->RequestSave(true);
  Restart();
  EXPECT_EQ(profile_->GetGems(), gems + 10);
  EXPECT_TRUE(PlayerProfile::GetSharedValues().Pending().empty());
  ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u);
  EXPECT_TRUE(StorePackage::Instance().PendingPurchases().empty()) << "confirmed once the credit was saved";
  // The finished record comes back from disk and the package has nothing left to offer, so the
  // gems stay at the 10 added before.
  Restart();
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
  // The four failures share kind 22 and differ in "state": 0 for a purchase, 1 for a restore, 2
  // for a fetch, 3 for a receipt refresh. Reasons are journalled as text, and a failure without
  // details leaves "first" and "second" empty.
  const std::vector<Case> cases = {
      {"started", [&] { store->Purchase("com.riposte.gems"); }, 14, {{"productId", "com.riposte.gems"}}},
      {"deferred", [&] { store->PurchaseDeferred.Invoke("com.riposte.pass"); }, 21, {{"productId", "com.riposte.pass"}}},
      {"failed", [&] { StorePackage::Instance().FailPurchase("com.riposte.gems", 2); }, 22,
       {{"first", "com.riposte.gems"}, {"second", "2"}, {"state", "0"}}},
      {"restore failed", [&] { store->RestoreFailed.Invoke(); }, 22, {{"first", ""}, {"second", ""}, {"state", "1"}}},
      {"fetch failed", [&] { store->ProductsFetchFailed.Invoke(3); }, 22, {{"first", "3"}, {"second", ""}, {"state", "2"}}},
      {"receipt failed", [&] { store->AppReceiptRefreshFailed.Invoke(); }, 22,
       {{"first", ""}, {"second", ""}, {"state", "3"}}},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the size of 1 also proves that no event is journalled twice.
    journal_.clear();
    c.raise();
    ASSERT_EQ(journal_.size(), 1u) << c.name;
    EXPECT_EQ(journal_[0].kind, c.kind) << c.name;
    EXPECT_TRUE(journal_[0].second) << c.name;
    EXPECT_EQ(journal_[0].entries, c.entries) << c.name;
  }
  journal_.clear();
  // The two successes are heard but leave no journal line.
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
  // The transaction id is new, but the pass is already owned and cannot be bought twice. Complete
  // makes the package stop offering it, and the player gets a failure with reason 6 instead of a
  // second grant.
  EXPECT_EQ(StorePackage::Instance().DeliverPurchase("com.riposte.pass", "T-2", "r"),
            engine::StoreListener::kComplete);
  ASSERT_EQ(Kinds(), (std::vector<int>{22}));
  EXPECT_EQ(journal_[0].entries[1].second, "6");
}

TEST_F(StoreSetupTest, ReadyStoreHandsItsPricesToTheCatalogueAndTheProfile) {
  engine::LogCapture log;
  // Must come before Initialize, or the package would answer during the set-up and the early fetch
  // below would succeed.
  StorePackage::Instance().SetHoldInitialization(true);
  StoreSetup::Initialize();
  StoreAdapter* store = PurchaseLedger::First();
  store->FetchProducts({});
  EXPECT_EQ(Kinds(), (std::vector<int>{22})) << "asked before initialisation";
  // Text, number and currency replace the fixture's 4.99. They reach the catalogue item and the
  // profile only with the successful fetch, and the number 9.99 is stored there as the text
  // "9.99".
  StorePackage::Instance().SetMetadata("com.riposte.gems", {"9,99 €", 9.99, "EUR"});
  StorePackage::Instance().CompleteInitialization(true);
  store->FetchProducts({});
  EXPECT_EQ(gems_->StorePriceText, "9,99 €");
  EXPECT_EQ(gems_->StorePriceNumber, "9.99");
  // The profile keeps the price under the catalogue id, not under the store's product id.
  pugi::xml_node entry = profile_->element().child("products").find_child_by_attribute("item", "name", "gems_small");
  ASSERT_TRUE(entry);
  EXPECT_STREQ(entry.attribute("price").value(), "9,99 €");
  EXPECT_STREQ(entry.attribute("currency").value(), "EUR");
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A delivery of the 500-coin product: with or without a transaction id, started by this
// session, by one before a restart or by none, the game stopped at any step of any write between
// the delivery and the store's confirmation. Whatever the case, after the next start (where the
// store offers again what it holds unconfirmed) the coins rose by 500 exactly once, the ledger
// holds one record and the store holds nothing.
TEST_F(StoreSetupTest, EveryDeliveryIsCreditedExactlyOnceThroughAStopAtAnyWrite) {
  enum class Started { None, ThisSession, BeforeRestart };
  struct Case {
    std::string transaction, receipt;
    Started started;
    int stopSave;  // 0: no stop; 1: the credit's save; 2: the save after the confirmation
    // Has no effect when stopSave is 0; such cases carry WriteData just to fill the field.
    SaveStep stopStep;
  };
  const SaveStep steps[] = {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                            SaveStep::RenameSignature, SaveStep::SyncFolder};
  std::vector<Case> cases;
  // Three ways to identify a delivery: by transaction id, by receipt alone, or by neither. Each
  // gets 3 cases without a stop and 2 saves times 5 steps with one, so 13 each and 39 in total.
  for (const auto& [transaction, receipt] : std::vector<std::pair<std::string, std::string>>{
           {"T-1", "receipt-1"}, {"", "receipt-2"}, {"", ""}}) {
    for (const Started started : {Started::None, Started::ThisSession, Started::BeforeRestart}) {
      cases.push_back({transaction, receipt, started, 0, SaveStep::WriteData});
    }
    for (const int save : {1, 2}) {
      for (const SaveStep step : steps) cases.push_back({transaction, receipt, Started::ThisSession, save, step});
    }
  }
  engine::LogCapture log;
  for (const Case& c : cases) {
    const std::string name = "transaction '" + c.transaction + "' receipt '" + c.receipt + "' started " +
                             std::to_string(static_cast<int>(c.started)) + " stop at save " +
                             std::to_string(c.stopSave) + " step " + std::to_string(static_cast<int>(c.stopStep));
    ResetStore();
    StoreSetup::Initialize();
    // ResetStore emptied the ledger in memory only. Saving now puts the empty lists on disk, so
    // that the restart below does not bring back the previous case's record.
    profile_->RequestSave(true);
    // Read anew for each case because the profile goes on from one case to the next and the coins
    // add up.
    const int64_t coins = profile_->GetCoins();
    if (c.started != Started::None) PurchaseLedger::First()->Purchase("com.riposte.coins");
    if (c.started == Started::BeforeRestart) Restart();
    // Set after the start and the possible restart, so their saves are not counted and save 1 is
    // the first one the delivery makes.
    StopAtSave(c.stopSave, c.stopStep);
    bool stopped = false;
    try {
      // The stop arrives as an exception through the delivery, which leaves the rest of the
      // purchase path undone just as an ended game would.
      StorePackage::Instance().DeliverPurchase("com.riposte.coins", c.transaction, c.receipt);
    } catch (const SaveStopped&) {
      stopped = true;
    }
    // Guards the test itself: if the chosen save or step were never reached, the case would pass
    // without having tried a stop.
    EXPECT_EQ(stopped, c.stopSave != 0) << name;
    // The hook has to go before the restart, whose own saves must run through.
    StopAtSave(0, SaveStep::WriteData);
    Restart();
    // A stop in save 2 comes after the credit's save was finished, so the 500 coins are read from
    // disk and must not be granted again.
    EXPECT_EQ(profile_->GetCoins(), coins + 500) << name;
    EXPECT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u) << name;
    EXPECT_TRUE(PlayerProfile::GetSharedValues().Pending().empty()) << name;
    EXPECT_TRUE(StorePackage::Instance().PendingPurchases().empty()) << name;
    // And it stays so on disk.
    Restart();
    EXPECT_EQ(profile_->GetCoins(), coins + 500) << name;
  }
}

// Two purchases of one product are each credited: by their own transaction ids, their own
// receipts, or with neither once the store has heard the first handled. A keyed one the store
// offers again is no new purchase.
TEST_F(StoreSetupTest, SuccessivePurchasesOfAProductAreEachCreditedOnce) {
  struct Case {
    std::vector<std::string> transactions, receipts;
    // True when a transaction id or a receipt tells one purchase from another. With neither, a
    // repeated offer looks the same as a new purchase.
    bool keyed;
  };
  const Case cases[] = {{{"T-1", "T-2"}, {"r", "r"}, true}, {{"", ""}, {"r-1", "r-2"}, true}, {{"", ""}, {"", ""}, false}};
  for (const Case& c : cases) {
    ResetStore();
    StoreSetup::Initialize();
    const int64_t coins = profile_->GetCoins();
    for (std::size_t i = 0; i < c.transactions.size(); ++i) {
      // Keyed purchases are offered twice, so four deliveries must still give two credits of 500.
      // The unkeyed case is offered once each, because a repeat there would rightly count as
      // another purchase.
      for (int offered = 0; offered < (c.keyed ? 2 : 1); ++offered) {
        StorePackage::Instance().DeliverPurchase("com.riposte.coins", c.transactions[i], c.receipts[i]);
      }
    }
    EXPECT_EQ(profile_->GetCoins(), coins + 1000) << c.transactions[0] << "/" << c.receipts[0];
    EXPECT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 2u);
    EXPECT_TRUE(StorePackage::Instance().PendingPurchases().empty());
    // Nothing reports here: each record is marked reported at once, alike ones included.
    for (const PurchaseRecord& record : PlayerProfile::GetSharedValues().Finished()) {
      EXPECT_TRUE(record.flag2) << c.transactions[0] << "/" << c.receipts[0];
    }
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The store's cases over the profile: what the store says, what it grants, what the ledger keeps.
TEST_F(StoreSetupTest, TheStoreCasesEndWithTheirEventsGrantsAndRecords) {
  // gems is the expected gain and not a total; finished is the number of records in the ledger at
  // the end; check runs last for whatever the other fields cannot say.
  struct Case {
    const char* name;
    bool holdInitialisation;
    std::function<void()> before;  // with the store set up, before listening
    std::function<void(StoreAdapter&)> act;
    std::vector<std::string> heard;
    int64_t gems;
    std::size_t finished;
    std::function<void()> check;
  };
  // This reference is used across each ResetStore in the loop, so resetting the package must keep
  // the same object.
  auto& package = StorePackage::Instance();
  // The profile is not reset between cases, so the pass may be owned from an earlier one. The last
  // case compares with this value and does not assume that it is missing.
  bool passOwned = false;
  const auto kept = [](const char* product, const char* transaction) {
    // Credited and saved, then the game stopped before the store heard it handled.
    PurchaseRecord record;
    record.text1 = product;
    record.text2 = "r";
    record.text3 = transaction;
    record.awaiting = true;
    // Put straight into the finished list without granting anything, so a gain of 0 gems later
    // shows that the redelivery did not credit either.
    PlayerProfile::GetSharedValues().Finished().push_back(record);
  };
  // Two deliveries of 80 gems make 160 and two records. In the duplicate case the pass is
  // delivered before anyone listens, so only the restore is heard: it offers the pass again, which
  // fails with reason 6, and then reports success.
  const std::vector<Case> cases = {
      {"before initialisation", true, nullptr, [](StoreAdapter& s) { s.Purchase("com.riposte.gems"); },
       {"failed com.riposte.gems 0"}, 0, 0, [&] { EXPECT_TRUE(package.PurchaseRequests().empty()); }},
      {"a consumable twice", false, nullptr,
       [&](StoreAdapter&) {
         package.DeliverPurchase("com.riposte.gems", "T-1", "r");
         package.DeliverPurchase("com.riposte.gems", "T-2", "r");
       },
       {"completed com.riposte.gems", "completed com.riposte.gems"}, 160, 2, nullptr},
      {"a restored duplicate", false, [&] { package.DeliverPurchase("com.riposte.pass", "T-1", "r"); },
       [](StoreAdapter& s) { s.Restore(); }, {"failed com.riposte.pass 6", "restored"}, 0, 1,
       [&] { EXPECT_TRUE(Owned(pass_)); }},
      {"an empty fetch", false, nullptr, [](StoreAdapter& s) { s.FetchProducts({}); }, {"fetched"}, 0, 0,
       [&] {
         ASSERT_EQ(package.FetchRequests().size(), 1u);
         EXPECT_EQ(package.FetchRequests()[0],
                   (std::vector<std::string>{"com.riposte.gems", "com.riposte.coins", "com.riposte.pass"}));
       }},
      {"a consumable delivered again after a stop", false, [&] { kept("com.riposte.gems", "T-5"); },
       [&](StoreAdapter&) {
         // The transaction id matches the record kept above, so the purchase is confirmed with no
         // event and no grant.
         EXPECT_EQ(package.DeliverPurchase("com.riposte.gems", "T-5", "r"), engine::StoreListener::kComplete);
       },
       {}, 0, 1,
       [&] {
         // The flag marks a credit that the store has not yet heard of; the redelivery settles it.
         EXPECT_FALSE(PlayerProfile::GetSharedValues().Finished()[0].awaiting) << "confirmed";
         EXPECT_EQ(package.Confirmed(), (std::vector<std::string>{"com.riposte.gems"}));
         EXPECT_TRUE(package.PendingPurchases().empty());
       }},
      {"a non-consumable delivered again after a stop", false,
       [&] {
         kept("com.riposte.pass", "T-6");
         passOwned = Owned(pass_) != nullptr;
       },
       [&](StoreAdapter&) {
         EXPECT_EQ(package.DeliverPurchase("com.riposte.pass", "T-6", "r"), engine::StoreListener::kComplete);
       },
       {}, 0, 1,
       [&] {
         EXPECT_FALSE(PlayerProfile::GetSharedValues().Finished()[0].awaiting) << "confirmed";
         EXPECT_EQ(Owned(pass_) != nullptr, passOwned) << "no grant of its own";
       }},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    ResetStore();
    package.SetHoldInitialization(c.holdInitialisation);
    StoreSetup::Initialize();
    StoreAdapter* store = PurchaseLedger::First();
    ASSERT_TRUE(store) << c.name;
    if (c.before) c.before();
    // Read after the case's preparation, so gems granted there are not counted. The number of
    // finished records does include them.
    const int64_t gems = profile_->GetGems();
    std::vector<std::string> heard;
    store->PurchaseCompleted.Add(this, [&](PurchaseRecord& r) { heard.push_back("completed " + r.text1); });
    store->PurchaseFailed.Add(this, [&](const std::string& id, int reason) {
      heard.push_back("failed " + id + " " + std::to_string(reason));
    });
    store->RestoreSucceeded.Add(this, [&] { heard.push_back("restored"); });
    store->RestoreFailed.Add(this, [&] { heard.push_back("restore failed"); });
    store->ProductsFetched.Add(this, [&] { heard.push_back("fetched"); });
    store->ProductsFetchFailed.Add(this, [&](int reason) { heard.push_back("fetch failed " + std::to_string(reason)); });
    c.act(*store);
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_EQ(profile_->GetGems(), gems + c.gems) << c.name;
    EXPECT_EQ(PlayerProfile::GetSharedValues().Finished().size(), c.finished) << c.name;
    if (c.check) c.check();
  }
}

// The reporting hears a purchase once its snapshot is on disk; the record is marked reported
// (and saved so) only when the report went out, or at once when nothing reports.
TEST_F(StoreSetupTest, ACompletedPurchaseIsReportedWithItsSavedSnapshot) {
  enum class Answer { None, Sent, NotSent, Later };
  struct Case {
    const char* name;
    Answer answer;
    bool reported;
  };
  // Without any reporting the record counts as reported at once. A refused report leaves it
  // unmarked, and a late answer marks it when it arrives.
  const Case cases[] = {{"no reporting", Answer::None, true},
                        {"sent", Answer::Sent, true},
                        {"not sent", Answer::NotSent, false},
                        {"answered later", Answer::Later, true}};
  engine::LogCapture log;
  for (const Case& c : cases) {
    ResetStore();
    std::vector<std::string> reports;
    testing::RecordingPurchaseReports reporting;
    reporting.onReport = [&](const PurchaseRecord& record) {
      // Looked up at the very moment of the report: the profile must have nothing unsaved and the
      // file must already contain this record's transaction id.
      const bool saved = profile_->GetState() == StoredData::kClean &&
                         ReadFile(GameData::GetUserFilePath()).find(record.text3) != std::string::npos;
      reports.push_back(record.text3 + (record.payload.rfind("{\"level\":", 0) == 0 ? " snapshot" : " none") +
                        (saved ? " saved" : " unsaved"));
    };
    // For a late answer the fake keeps its default, and the test answers through Answer further
    // down.
    if (c.answer == Answer::Sent || c.answer == Answer::NotSent) reporting.answerAtOnce = c.answer == Answer::Sent;
    if (c.answer != Answer::None) reporting.Install();
    StoreSetup::Initialize();
    StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-3", "r");
    if (c.answer != Answer::None) EXPECT_EQ(reports, (std::vector<std::string>{"T-3 snapshot saved"})) << c.name;
    if (c.answer == Answer::Later) {
      // The purchase is finished and credited by now, but the mark has to wait for the report's
      // result.
      EXPECT_FALSE(PlayerProfile::GetSharedValues().Finished()[0].flag2) << c.name << ": not before the answer";
      EXPECT_TRUE(reporting.Answer(true)) << c.name;
      EXPECT_FALSE(reporting.Answer(true)) << c.name << ": answered once";
    }
    ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u) << c.name;
    EXPECT_EQ(PlayerProfile::GetSharedValues().Finished()[0].flag2, c.reported) << c.name;
    // The reporting is still installed during the restart, so this also shows that a refused
    // record does not turn into a reported one on the next start.
    Restart();
    ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u) << c.name;
    EXPECT_EQ(PlayerProfile::GetSharedValues().Finished()[0].flag2, c.reported) << c.name << " on disk";
    // Removed before the turn ends, because the fake and the list its lambda fills are local to
    // this turn of the loop.
    testing::RecordingPurchaseReports::Remove();
  }
}

}  // namespace
}  // namespace riposte
