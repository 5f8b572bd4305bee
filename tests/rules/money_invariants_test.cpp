// The money invariants over the shipped catalogue and every item action: each purchase changes
// a balance by the price of what it granted, no loop of buying and selling ends richer than it
// started (also under a deep sale), and grants delivered again, reordered or failed credit once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/remote_grants.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

constexpr int64_t kStart = 1000000;

class MoneyInvariantsTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ASSERT_TRUE(products_.load_string(testing::ReadSourceFile("assets/data/products.xml").c_str()));
    ASSERT_TRUE(ShopCatalog::Instance().Load(products_.child(catalog_names::kRoot), {"power", "guard"}));
    pugi::xml_document master;
    ASSERT_TRUE(master.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
    float factor = 0.0f;
    ASSERT_TRUE(engine::TryParseFloat(master.document_element().child("offerFactor").attribute("value").value(),
                                      engine::NumberStyles::Float, factor));
    MasterSettings::Current().PriceFactor = factor;
    for (const ShopItemPtr& item : ShopCatalog::Instance().Products()) {
      if (item && item->Id != "sword" && item->Id != "axe" && item->Id != "fist") shipped_.push_back(item);
    }
    ASSERT_GE(shipped_.size(), 10u);
  }
  // A unit paid for whose wait still runs is granted: the wait's end or its skip hands it over.
  int32_t CountOf(const ShopItemPtr& item) {
    const ItemRecordPtr owned = Owned(item);
    if (!owned) return 0;
    return owned->Count() + (owned->Count() == 0 && Waits(item) ? 1 : 0);
  }
  bool Waits(const ShopItemPtr& item) { return Owned(item) && Owned(item)->TimerEnd() > 0; }
  // The balances' worth: coins and gems are never traded for each other here, so each is
  // checked on its own.
  struct Wallet {
    int64_t coins, gems;
  };
  Wallet Now() const { return {profile_->GetCoins(), profile_->GetGems()}; }

  pugi::xml_document products_;
  std::vector<ShopItemPtr> shipped_;
};

TEST_F(MoneyInvariantsTest, EachPurchaseChargesThePriceOfWhatItGranted) {
  const std::vector<int> types = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  engine::LogCapture log;
  for (const ShopItemPtr& item : shipped_) {
    for (int type : types) {
      for (int count : {1, 3}) {
        SCOPED_TRACE(item->Id + " type " + std::to_string(type) + " count " + std::to_string(count));
        profile_->SetCoins(kStart);
        profile_->SetGems(kStart, 0);
        const Wallet before = Now();
        const int32_t owned = CountOf(item);
        const int32_t counter = profile_->GetCounter(item->Id);
        const bool waited = Waits(item);
        Perform(item, type, count);
        const Wallet after = Now();
        const int64_t granted = int64_t{CountOf(item)} - owned;
        const int64_t counted = int64_t{profile_->GetCounter(item->Id)} - counter;
        ASSERT_GE(after.coins, 0);
        ASSERT_GE(after.gems, 0);
        if (type == 7) {
          // A sale pays the sell price for the unit it took, never more.
          EXPECT_EQ(after.coins - before.coins, -granted * item->GetSellPrice());
          EXPECT_EQ(after.gems, before.gems);
          continue;
        }
        const int64_t coinsPaid = before.coins - after.coins;
        const int64_t gemsPaid = before.gems - after.gems;
        if (type == 10 || type == 11 || type == 17) {
          // A skip that ends a wait hands over the unit already paid for at the skip price;
          // otherwise, and for a scripted pack nothing here opens, nothing is given, free or paid.
          EXPECT_EQ(granted, 0);
          EXPECT_EQ(coinsPaid, 0);
          EXPECT_EQ(gemsPaid, waited && !Waits(item) ? item->SkipPrice : 0);
          continue;
        }
        if (coinsPaid == 0 && gemsPaid == 0) continue;
        if (type == 1 || type == 8) {
          EXPECT_EQ(gemsPaid, 0);
          EXPECT_EQ(coinsPaid, item->GetCoinPrice() * granted) << "charged " << coinsPaid << " for " << granted;
        } else if (type == 2 || type == 9 || type == 18) {
          EXPECT_EQ(coinsPaid, 0);
          const int64_t units = item->Category == GameData::kCounterKind ? counted / std::max(1, item->ExtraAmount) : granted;
          EXPECT_EQ(gemsPaid, item->GetPrice() * units) << "charged " << gemsPaid << " for " << units;
        } else {
          ADD_FAILURE() << "type " << type << " charged " << coinsPaid << " coins and " << gemsPaid << " gems";
        }
      }
    }
  }
}

TEST_F(MoneyInvariantsTest, NoLoopOfBuyingSkippingAndSellingEndsRicher) {
  engine::LogCapture log;
  for (bool deepSale : {false, true}) {
    for (const ShopItemPtr& item : shipped_) {
      SCOPED_TRACE(item->Id + (deepSale ? " at 60% off" : ""));
      if (deepSale) {
        auto sale = std::make_shared<SaleOffer>();
        sale->Timed = false;
        sale->PriceText = engine::FormatInt(item->GetBasePrice() * 4 / 10);
        item->StoreSale = sale;
      }
      profile_->SetCoins(kStart);
      profile_->SetGems(kStart, 0);
      const Wallet start = Now();
      const int32_t owned = CountOf(item);
      for (int round = 0; round < 10; ++round) {
        for (int type : {1, 2, 11, 7, 8, 9, 10, 17, 7}) Perform(item, type, 1);
      }
      const Wallet end = Now();
      const int32_t gained = CountOf(item) - owned;
      // Whatever was kept was paid for; nothing comes out of nothing.
      EXPECT_LE(end.coins, start.coins);
      EXPECT_LE(end.gems, start.gems);
      if (gained > 0) EXPECT_TRUE(end.coins < start.coins || end.gems < start.gems || item->GetAnyPrice() == 0);
      item->StoreSale.reset();
    }
  }
}

// Grants over the profile: the same answer twice, in another order, one that fails and one
// after the confirmation: each grant credits once, the failed one once it can.
TEST_F(MoneyInvariantsTest, GrantsRepeatedReorderedAndFailedCreditOnce) {
  std::vector<std::function<void(bool, const std::string&)>> open;
  RemoteGrants grants;
  grants.InstallProfileHost([&](const std::string&, const std::string&, std::function<void(bool, const std::string&)> done) {
    open.push_back(std::move(done));
  });
  grants.SetSettings({"https://grants.example", 1000});
  // Each delivery first fails the confirmation still open, so nothing is confirmed by chance.
  const auto deliver = [&](const std::string& answer) {
    while (!open.empty()) {
      auto pending = std::move(open.back());
      open.pop_back();
      pending(false, "");
    }
    ASSERT_TRUE(grants.Request());
    auto done = std::move(open.back());
    open.pop_back();
    done(true, answer);
  };
  const std::string a = R"({"id":21,"name":"gems","target":"player","amount":25})";
  const std::string b = R"({"id":22,"name":"coins","target":"player","amount":40})";
  const std::string c = R"({"id":23,"name":"coins","target":"player","amount":7})";
  profile_->SetCoins(INT64_MAX - 5);  // c cannot be credited yet
  const int64_t gems = profile_->GetGems();
  deliver("[" + a + "," + c + "]");
  EXPECT_EQ(profile_->GetGems(), gems + 25);
  EXPECT_EQ(profile_->GetCoins(), INT64_MAX - 5);
  profile_->SetCoins(100);
  deliver("[" + c + "," + b + "," + a + "]");
  deliver("[" + b + "," + c + "]");
  ASSERT_EQ(open.size(), 1u);
  auto confirm = std::move(open.back());
  open.pop_back();
  confirm(true, "[21,22,23]");
  deliver("[" + a + "," + b + "," + c + "]");
  EXPECT_EQ(profile_->GetGems(), gems + 25);
  EXPECT_EQ(profile_->GetCoins(), 100 + 40 + 7);
}

}  // namespace
}  // namespace riposte
