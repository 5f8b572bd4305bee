// Purchases with gems and coins over a profile: a second purchase counts up, a rental is not
// rented twice and is bought out only while it runs, sales lower only the plain purchase prices,
// upgrades and renewals start from now, bundles apply their kind, and each shortfall opens the
// not-enough dialog of its balance with nothing charged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "services/shop.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

// Buys from a six-product catalogue written inline and compares balances, inventory records,
// journal entries and fired triggers before and after each purchase. The fixture stops the clock
// at this value, adds the products to the shared catalogue and hands the profile 1000 coins and
// 100 gems, so the expected prices and timer ends can be worked out by hand. Each test then calls
// the static purchase functions of Shop, which act on that profile, and reads the results back
// through the small helpers and the fixture's recording scripts. Later steps often depend on
// earlier ones, such as a rental that must exist before it can be bought out.
constexpr int64_t kNow = 1000000;

class ShopTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    // Timer ends are compared with sums such as kNow + 600, so the clock has to stand at a known
    // value before anything is bought.
    GameData::SetClock(kNow);
    ASSERT_TRUE(products_.load_string(R"(<products>
        <product id="tonic" category="plain" coins="30" gems="6" />
        <product id="ring" category="ring" coins="100" gems="10" duration="600" skipPrice="15" />
        <product id="cloak" category="armor" coins="50" gems="8" level="0">
          <levels><level level="1" playerLevel="1" coins="70" gems="12" duration="300" skipPrice="9" /></levels>
        </product>
        <product id="mail" category="armor" coins="50" gems="8" level="0">
          <levels><level level="1" playerLevel="1" coins="80" gems="11" /></levels>
        </product>
        <product id="reset" category="plain" gems="10" kind="progressReset" />
        <product id="tokens" category="prize" gems="4" kind="counterBundle" counter="tokens" counterAmount="50" />
      </products>)"));
    for (pugi::xml_node node : products_.child(catalog_names::kRoot).children()) {
      auto product = std::make_shared<ShopItem>(node);
      // A product without a levels element yields an empty node, which tests false, so tonic,
      // ring, reset and tokens get no grades while cloak and mail get one each.
      if (pugi::xml_node levels = node.child(catalog_names::kLevels)) {
        std::vector<ShopItemLevel> read;
        for (pugi::xml_node level : levels.children()) read.emplace_back(level, "");
        product->AddLevels(read);
        product->SortLevels();
      }
      // A missing attribute reads as an empty string or as 0 in pugixml, so plain products pass
      // through these three lines without a special case.
      product->Kind = node.attribute(catalog_names::kKind).value();
      product->CounterName = node.attribute(catalog_names::kCounterName).value();
      product->CounterAmount = node.attribute(catalog_names::kCounterAmount).as_llong();
      ShopCatalog::Instance().Add(product);
    }
    profile_->SetCoins(1000);
    profile_->SetGems(100, 0);
    // Cleared last, so that journal indexes and trigger counts in the tests start from their own
    // first purchase.
    scripts_->fired.clear();
    scripts_->journal.clear();
  }
  ShopItemPtr Product(const char* id) { return ShopCatalog::Instance().FindById(id); }
  int64_t Coins() const { return profile_->GetCoins(); }
  int64_t Gems() const { return profile_->GetGems(); }
  // Counts the firings since the list was last cleared; a test that wants the count of one
  // purchase clears the list first.
  int Fired(int kind) const { return static_cast<int>(std::count(scripts_->fired.begin(), scripts_->fired.end(), kind)); }

  pugi::xml_document products_;
  engine::LogCapture log_;
};

TEST_F(ShopTest, ASecondPurchaseCountsUpAndARentalIsNotRentedTwice) {
  const ShopItemPtr tonic = Product("tonic");
  EXPECT_TRUE(Shop::CheckPrice2(tonic));
  EXPECT_TRUE(Shop::CheckPrice2(tonic));
  EXPECT_TRUE(Shop::CheckPrice(tonic));
  ASSERT_TRUE(Owned(tonic));
  EXPECT_EQ(Owned(tonic)->Count(), 3);
  EXPECT_EQ(Gems(), 100 - 2 * 6);
  EXPECT_EQ(Coins(), 1000 - 30);
  ASSERT_EQ(scripts_->journal.size(), 3u);
  // The second field tells the balance: "0" for this third purchase, paid in coins, and "1" for
  // the second, paid in gems.
  EXPECT_EQ(scripts_->journal[2].second, (std::vector<std::string>{"tonic", "0", "0"}));
  EXPECT_EQ(scripts_->journal[1].second, (std::vector<std::string>{"tonic", "1", "0"}));
  EXPECT_EQ(Fired(Shop::kPurchaseTrigger), 3);

  const ShopItemPtr ring = Product("ring");
  // False here does not mean refused: the 100 coins are taken and the timer is set, but the count
  // stays 0 because the ring is only rented.
  EXPECT_FALSE(Shop::CheckPrice(ring)) << "a rental answers false: the caller keeps no bought count";
  ASSERT_TRUE(Owned(ring));
  EXPECT_EQ(Owned(ring)->Count(), 0);
  EXPECT_EQ(Owned(ring)->TimerEnd(), kNow + 600);
  EXPECT_EQ(Coins(), 1000 - 30 - 100);
  EXPECT_FALSE(Shop::CheckPrice(ring));
  EXPECT_EQ(Coins(), 1000 - 30 - 100) << "the running rental is not charged again";
  // Three tonics and one rental make four entries; the refused second rental adds none.
  EXPECT_EQ(scripts_->journal.size(), 4u);

  // At the largest count nothing more is bought or charged.
  Owned(tonic)->SetCount(std::numeric_limits<int32_t>::max());
  // One more would take the 32-bit count past its maximum, so the purchase has to be refused
  // before the 6 gems are taken.
  EXPECT_FALSE(Shop::CheckPrice2(tonic));
  EXPECT_EQ(Gems(), 100 - 12);
}

TEST_F(ShopTest, ARentalIsBoughtOutOnlyWhileItRuns) {
  const ShopItemPtr ring = Product("ring");
  ASSERT_FALSE(Shop::CheckPrice(ring));
  const ItemRecordPtr owned = Owned(ring);
  std::vector<ItemRecordPtr> permanent;
  // The handler writes to a local vector by reference, so it must be removed before the test
  // returns.
  profile_->GetInventory().MadePermanent.Add(this, [&](const ItemRecordPtr& record) { permanent.push_back(record); });
  struct Case {
    int64_t clock;
    // The rental ends at kNow + 600, and that second itself already counts as over; kNow + 599 is
    // the last one that can be bought out. The successful case has to follow the two late ones
    // because it ends the rental, and the repeat at the same clock shows that a permanent ring is
    // not sold again.
    bool bought;
  } cases[] = {{kNow + 600, false}, {kNow + 700, false}, {kNow + 599, true}, {kNow + 599, false}};
  for (const Case& t : cases) {
    GameData::SetClock(t.clock);
    scripts_->fired.clear();
    const int64_t gems = Gems();
    EXPECT_EQ(Shop::CheckOffer(ring), t.bought) << t.clock;
    EXPECT_EQ(Fired(GameRules::kTriggerNotEnough), 0) << "a rental that ran out opens no dialog";
    EXPECT_EQ(gems - Gems(), t.bought ? 15 : 0) << t.clock;
    if (t.bought) {
      // Buying out fires the expiry trigger too, once, although the item stays with the player.
      EXPECT_EQ(Fired(Inventory::kTriggerItemExpired), 1);
    }
  }
  profile_->GetInventory().MadePermanent.RemoveAll(this);
  EXPECT_EQ(owned->Count(), 1);
  // An end of -1 marks a record without a running timer, which is why the timer check further down
  // finds nothing to expire.
  EXPECT_EQ(owned->TimerEnd(), -1);
  ASSERT_EQ(permanent.size(), 1u);
  EXPECT_EQ(permanent[0], owned);
  EXPECT_EQ(scripts_->journal.back().second, (std::vector<std::string>{"ring", "1", "1"}));
  EXPECT_FALSE(Shop::CheckOfferById("nothing"));

  // Bought out, the rental's timer does not end it again.
  GameData::SetClock(kNow + 10000);
  scripts_->fired.clear();
  // The clock is now well past the old end of kNow + 600, so an end left in place by the buy-out
  // would show up here as an expiry.
  profile_->GetInventory().CheckTimers();
  EXPECT_EQ(Fired(Inventory::kTriggerItemExpired), 0);
}

TEST_F(ShopTest, ASaleLowersThePurchasePricesButNotTheUpgradeBuyOutOrBundlePrices) {
  for (const char* id : {"tonic", "ring", "cloak", "reset"}) {
    auto sale = std::make_shared<SaleOffer>();
    sale->Timed = false;
    // One sale text lowers both currencies in proportion: tonic goes from 30 coins to 15 and from
    // 6 gems to 3.
    sale->PriceText = std::to_string(Product(id)->GetBasePrice() / 2);  // half of every price
    Product(id)->StoreSale = sale;
  }
  // The coins and gems are the amounts each purchase should take. The order matters: the ring has
  // to be rented before its buy-out can succeed, and the rental is negated because it answers
  // false even when it goes through.
  struct Case {
    const char* name;
    std::function<bool()> buy;
    int64_t coins, gems;
  } cases[] = {
      {"coins at the sale", [&] { return Shop::CheckPrice(Product("tonic")); }, 15, 0},
      {"gems at the sale", [&] { return Shop::CheckPrice2(Product("tonic")); }, 0, 3},
      {"rental at the sale", [&] { return !Shop::CheckPrice(Product("ring")); }, 50, 0},
      {"buy-out raw", [&] { return Shop::CheckOffer(Product("ring")); }, 0, 15},
      {"bundle raw", [&] { return Shop::CheckBundlePrice(Product("reset")); }, 0, 10},
  };
  for (const Case& t : cases) {
    // Read afresh for each case, so a difference covers that one purchase and not the ones before
    // it.
    const int64_t coins = Coins(), gems = Gems();
    EXPECT_TRUE(t.buy()) << t.name;
    EXPECT_EQ(coins - Coins(), t.coins) << t.name;
    EXPECT_EQ(gems - Gems(), t.gems) << t.name;
  }
}

TEST_F(ShopTest, UpgradesPayTheNextGradesRawPriceAndARenewalStartsFromNow) {
  ASSERT_TRUE(Shop::CheckPrice2(Product("cloak")));
  ASSERT_TRUE(Shop::CheckPrice2(Product("mail")));
  const ItemRecordPtr cloak = Owned(Product("cloak"));
  const ItemRecordPtr mail = Owned(Product("mail"));
  // The next grade is worked out from the player's level, and the upgrades below need one to be
  // present.
  cloak->RecomputeVariant(profile_->GetLevel());
  mail->RecomputeVariant(profile_->GetLevel());
  ASSERT_TRUE(cloak->GetNextVariant());
  ASSERT_TRUE(mail->GetNextVariant());
  // An old end far ahead separates the two possible results: counting from now gives kNow + 300,
  // extending the old end would give kNow + 5300.
  cloak->SetTimerEnd(kNow + 5000);

  int64_t coins = Coins();
  EXPECT_FALSE(Shop::CheckItemPrice(Product("cloak"))) << "a timed next grade renews the rental";
  // The price is that of grade 1, 70 coins, not the 50 of the cloak itself.
  EXPECT_EQ(coins - Coins(), 70);
  EXPECT_EQ(cloak->TimerEnd(), kNow + 300) << "from now, not from the old end";
  EXPECT_TRUE(cloak->IsUpgraded());
  EXPECT_EQ(cloak->TargetLevel(), 1);
  EXPECT_EQ(scripts_->journal.back().second[1], "0");

  const int64_t gems = Gems();
  // The mail's next grade has no duration, so this upgrade is permanent and answers true, unlike
  // the cloak's.
  EXPECT_TRUE(Shop::CheckItemPrice2(Product("mail")));
  EXPECT_EQ(gems - Gems(), 11);
  EXPECT_TRUE(mail->IsUpgraded());
  EXPECT_EQ(mail->Level(), 1);

  // Nothing owned, or nothing above: false, no dialog, nothing charged.
  scripts_->fired.clear();
  coins = Coins();
  EXPECT_FALSE(Shop::CheckItemPrice(Product("tonic")));
  EXPECT_FALSE(Shop::CheckItemPrice2(Product("tokens")));
  EXPECT_FALSE(Shop::CheckItemPrice2(nullptr));
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Fired(GameRules::kTriggerNotEnough), 0);
}

TEST_F(ShopTest, BundlesApplyTheirKindAndACounterThatWouldOverflowIsRefusedBeforeTheCharge) {
  EXPECT_TRUE(Shop::CheckBundlePrice(Product("tokens")));
  EXPECT_EQ(profile_->GetCounter("tokens"), 50);
  EXPECT_EQ(Gems(), 96);
  // Brings the counter from 50 to ten below the 32-bit maximum, so the next bundle of 50 would
  // overshoot by 40.
  profile_->AddCounterByName("tokens", std::numeric_limits<int32_t>::max() - 60);
  EXPECT_FALSE(Shop::CheckBundlePrice(Product("tokens")));
  EXPECT_EQ(Gems(), 96);
  // The refusal leaves the record alone as well: the count is still 1 from the first bundle.
  EXPECT_EQ(Owned(Product("tokens"))->Count(), 1);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "cannot take"));
  EXPECT_TRUE(Shop::CheckBundlePrice(Product("reset")));
  EXPECT_EQ(Gems(), 86);
}

TEST_F(ShopTest, EachShortfallOpensTheDialogOfItsBalanceAndChangesNothing) {
  // One of each is below every price tried here, the lowest being tonic's 6 gems, so each case
  // must fall short.
  profile_->SetCoins(1);
  profile_->SetGems(1, 0);
  int flows = 0;
  GameData::PurchaseHooks hooks = GameData::GetPurchaseHooks();
  struct Case {
    const char* name;
    std::function<void()> buy;
    // The kind selects the notice text. The same lack of gems is reported as 6 by the online
    // purchase and as 3 by the one that follows the rules.
    int kind;
  } cases[] = {
      {"coins", [] { EXPECT_FALSE(Shop::CheckPrice(ShopCatalog::Instance().FindById("tonic"))); }, 2},
      {"gems", [] { EXPECT_FALSE(Shop::CheckPrice2(ShopCatalog::Instance().FindById("tonic"))); }, 3},
      {"bundle", [] { EXPECT_FALSE(Shop::CheckBundlePrice(ShopCatalog::Instance().FindById("reset"))); }, 3},
      {"online gems", [&] { Shop::BuyWithCurrency1(ShopCatalog::Instance().FindById("tonic"), [&](int) { ++flows; }); }, 6},
      {"gems by the rules", [&] { Shop::BuyWithCurrency2(ShopCatalog::Instance().FindById("tonic"), [&](int) { ++flows; }); }, 3},
  };
  for (const Case& t : cases) {
    scripts_->fired.clear();
    scripts_->slots.clear();
    t.buy();
    EXPECT_EQ(Fired(GameRules::kTriggerNotEnough), 1) << t.name;
    EXPECT_EQ(Fired(Shop::kPurchaseTrigger), 0) << t.name;
    // The trigger is the same for each shortfall, so only the text in the slot shows which dialog
    // was asked for.
    EXPECT_EQ(scripts_->slots[GameRules::kNoticeTextSlot], GameRules::NotEnoughText(t.kind)) << t.name;
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Gems(), 1);
    EXPECT_FALSE(Owned(Product("tonic"))) << t.name;
  }
  // The callbacks handed to the two currency purchases must not run when the balance falls short.
  EXPECT_EQ(flows, 0);
  EXPECT_FALSE(Shop::CheckPrice(nullptr));
  EXPECT_FALSE(Shop::CheckOffer(nullptr));
  (void)hooks;
}

}  // namespace
}  // namespace riposte
