// The money invariants of the shop's own purchases over the shipped catalogue: each takes its
// one price off one balance, or nothing; no balance goes below zero.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "services/shop.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

constexpr int64_t kStart = 1000000;

class ShopMoneyTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ASSERT_TRUE(products_.load_string(testing::ReadSourceFile("assets/data/products.xml").c_str()));
    ASSERT_TRUE(ShopCatalog::Instance().Load(products_.child(catalog_names::kRoot), {"power", "guard"}));
    shipped_ = ShopCatalog::Instance().Products();
    ASSERT_GE(shipped_.size(), 10u);
  }
  struct Wallet {
    int64_t coins, gems;
  };
  Wallet Now() const { return {profile_->GetCoins(), profile_->GetGems()}; }

  pugi::xml_document products_;
  std::vector<ShopItemPtr> shipped_;
};

// The shop's own purchases over every shipped product, twice each (the second finds it owned): a
// purchase takes its one price off one balance and grants, or takes nothing; no balance goes
// below zero and a grant's count never wraps.
TEST_F(ShopMoneyTest, EachPurchaseTakesItsOnePriceOrNothing) {
  engine::LogCapture log;
  const auto next = [this](const ShopItemPtr& item) {
    const ItemRecordPtr owned = Owned(item);
    return owned ? owned->GetNextVariant() : nullptr;
  };
  struct Operation {
    const char* name;
    std::function<bool(const ShopItemPtr&)> buy;
    // The price taken when something is bought: (coins, gems), read before the purchase.
    std::function<std::pair<int64_t, int64_t>(const ShopItemPtr&)> price;
  };
  const std::vector<Operation> operations = {
      {"coins", Shop::CheckPrice, [](const ShopItemPtr& item) { return std::pair<int64_t, int64_t>{Shop::PriceInCoins(*item), 0}; }},
      {"gems", Shop::CheckPrice2, [](const ShopItemPtr& item) { return std::pair<int64_t, int64_t>{0, Shop::PriceInGems(*item)}; }},
      {"bundle", Shop::CheckBundlePrice, [](const ShopItemPtr& item) { return std::pair<int64_t, int64_t>{0, item->GemPrice}; }},
      {"upgrade with coins", Shop::CheckItemPrice,
       [&](const ShopItemPtr& item) { return std::pair<int64_t, int64_t>{next(item) ? next(item)->CoinPrice : 0, 0}; }},
      {"upgrade with gems", Shop::CheckItemPrice2,
       [&](const ShopItemPtr& item) { return std::pair<int64_t, int64_t>{0, next(item) ? next(item)->GemPrice : 0}; }},
      {"buy-out", Shop::CheckOffer, [&](const ShopItemPtr& item) {
         const ItemRecordPtr owned = Owned(item);
         const ShopItemPtr upgraded = owned && owned->IsUpgraded() ? next(item) : nullptr;
         return std::pair<int64_t, int64_t>{0, upgraded ? upgraded->SkipPrice : item->SkipPrice};
       }},
  };
  for (const ShopItemPtr& item : shipped_) {
    for (const Operation& operation : operations) {
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(item->Id + " " + operation.name + " round " + std::to_string(round));
        profile_->SetCoins(kStart);
        profile_->SetGems(kStart, 0);
        const Wallet before = Now();
        const auto [coins, gems] = operation.price(item);
        operation.buy(item);
        const Wallet after = Now();
        ASSERT_GE(after.coins, 0);
        ASSERT_GE(after.gems, 0);
        const int64_t coinsPaid = before.coins - after.coins;
        const int64_t gemsPaid = before.gems - after.gems;
        EXPECT_TRUE(coinsPaid == 0 || gemsPaid == 0) << "one balance pays";
        EXPECT_TRUE(coinsPaid == 0 || coinsPaid == coins) << "charged " << coinsPaid << " coins for " << coins;
        EXPECT_TRUE(gemsPaid == 0 || gemsPaid == gems) << "charged " << gemsPaid << " gems for " << gems;
        if (Owned(item)) EXPECT_GE(Owned(item)->Count(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace riposte
