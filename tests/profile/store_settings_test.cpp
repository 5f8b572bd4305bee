// The service settings' store rows applied to the catalogue for the player's segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "data/settings_reader.h"
#include "device/device_info.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "profile/game_data.h"
#include "support/engine_fixture.h"
#include "support/rule_hooks_fake.h"

namespace riposte {
namespace {

class StoreSettingsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pugi::xml_document doc;
    doc.load_string(
        "<storeRows><!-- types --><storeType key='g' kind='gems' value='7'/>"
        "<storeType key='c' kind='coins' value='8'/><storeType key='x' kind='other' value='9'/></storeRows>");
    SettingsReader::Instance().StoreRows().Load(doc.first_child());
    GameData::Segment().values[1] = 3;
  }
  void TearDown() override {
    SettingsReader::Instance().StoreRows().Clear();
    GameData::Segment() = GameData::SegmentRecord();
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }
  ShopItemPtr Product(const char* id, const char* category = "store") {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  static SegmentRow Row(const char* product, const char* key, int64_t amount) {
    SegmentRow row;
    row.productId = product;
    row.storeKey = key;
    row.amount = amount;
    row.storeId = std::string("com.") + product;
    row.text1 = "Pile";
    row.text2 = " of gems";
    row.text3 = "best value";
    row.text4 = "v2";
    return row;
  }
};

TEST_F(StoreSettingsTest, RowsSetStoreTextsAndTheAmountTheirStoreTypeNames) {
  const auto gems = Product("gems");
  const auto coins = Product("coins");
  const auto plain = Product("plain");
  const auto locked = Product("locked");
  locked->StoreName = "Pile";
  locked->SaleLock = 1;
  locked->StoreProductId = "kept";
  // Locked in the shop is another thing: the store settings still apply.
  const auto shopLocked = Product("shopLocked");
  shopLocked->StoreName = "Pile";
  shopLocked->LockValue = 1;
  engine::LogCapture log;
  GameData::ApplyStoreSettings({Row("gems", "g", 120), Row("coins", "c", 5000), Row("plain", "x", 9),
                                Row("missing", "g", 1), Row("locked", "g", 50), Row("plain", "nope", 77),
                                Row("shopLocked", "g", 60)});
  EXPECT_EQ(gems->GemAmount, 120);
  EXPECT_EQ(gems->StoreProductId, "com.gems");
  EXPECT_EQ(gems->StoreTitle, "Pile of gems");
  EXPECT_EQ(gems->StoreName, "Pile");
  EXPECT_EQ(gems->StoreNote, "best value");
  EXPECT_EQ(gems->StoreValue, "7");
  EXPECT_EQ(gems->StoreVariant, "v2");
  EXPECT_EQ(coins->CoinAmount, 5000);
  EXPECT_EQ(coins->GemAmount, 0);
  EXPECT_EQ(plain->GemAmount, 0) << "a kind of neither amount";
  EXPECT_EQ(plain->CoinAmount, 0);
  EXPECT_EQ(plain->StoreValue, "9") << "the row naming no store type changed nothing";
  EXPECT_EQ(locked->StoreProductId, "kept") << "a locked product of the same store name keeps its values";
  EXPECT_EQ(locked->GemAmount, 0);
  EXPECT_EQ(shopLocked->GemAmount, 60);
  EXPECT_EQ(shopLocked->StoreProductId, "com.shopLocked");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(StoreSettingsTest, TheLaterMatchingRowGivesThePrice) {
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  gems->StoreVariant = "v2";
  gems->StorePriceText = "$4.99 (store)";
  Product("sword", "weapon");
  SegmentRow first = Row("gems", "g", 1);
  first.price = 499;
  first.thirdPriceText = " 4.99";
  SegmentRow second = first;
  second.price = 999;
  second.thirdPriceText = " 9.99";
  SegmentRow otherSegment = first;
  otherSegment.segment = "5,7";
  otherSegment.price = 1;
  SegmentRow otherVariant = first;
  otherVariant.text4 = "v1";
  otherVariant.price = 2;
  GameData::ApplySegmentPrices({first, second, otherSegment, otherVariant});
  ASSERT_TRUE(gems->StoreSale);
  EXPECT_EQ(gems->StoreSale->Amount, 999);
  EXPECT_EQ(gems->StoreSale->PriceText, " of gems 9.99");
  EXPECT_FALSE(gems->StoreSale->ShowFlag);
  EXPECT_TRUE(gems->StoreSale->Flag3);
  EXPECT_EQ(gems->StorePriceText, "$4.99 (store)") << "the store's own text stays for after the offer";
  EXPECT_EQ(GameData::GetProductGroup("store").size(), 1u);
  EXPECT_TRUE(GameData::GetProductGroup("nothing").empty());

  // Settings without a matching row clear the price records.
  GameData::ApplySegmentPrices({});
  EXPECT_FALSE(gems->StoreSale);
}

TEST_F(StoreSettingsTest, AnOfferRowBecomesThePriceRecordOfItsProduct) {
  engine::DeviceClock::SetFixedOffsetSeconds(0);
  DeviceInfo::ResetForTests();
  testing::ScopedRuleHooks hooks;
  hooks->gameTime = 1000;
  SegmentRow row;
  row.storeId = "com.gems";
  row.text4 = "v2";
  row.price = 150;
  row.secondPrice = 5000;
  row.priceText = "unused";
  row.secondPriceText = "Spring deal";
  row.text2 = "3.";
  row.thirdPriceText = "99";
  row.flag = true;
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  gems->StoreVariant = "v2";
  gems->GemAmount = 100;
  gems->StorePriceText = "4.99";
  GameData::ApplySegmentPrices({row});
  ASSERT_TRUE(gems->StoreSale);
  const SaleOffer& tag = *gems->StoreSale;
  EXPECT_EQ(tag.StoreProductId, "com.gems");
  EXPECT_EQ(tag.Label, "Spring deal");
  EXPECT_EQ(tag.EndTime, 5000);
  EXPECT_EQ(tag.Amount, 150);
  EXPECT_EQ(tag.PriceText, "3.99") << "the second text leads";
  EXPECT_EQ(tag.PriceNumber, "3.99");
  ASSERT_TRUE(tag.Source);
  EXPECT_EQ(static_cast<const SegmentRow*>(tag.Source.get())->storeId, "com.gems") << "a record of the offer";
  EXPECT_EQ(tag.StartTime, 0);
  EXPECT_TRUE(tag.Timed);
  EXPECT_TRUE(tag.Flag1) << "the row's own flag";
  EXPECT_FALSE(tag.ShowFlag);
  EXPECT_TRUE(tag.Flag3);
  // In force until its end: the product's current values come from it.
  EXPECT_EQ(gems->GetDisplayPrice(), "3.99");
  EXPECT_FLOAT_EQ(gems->GetPriceNumber(), 3.99f);
  EXPECT_EQ(gems->GetGemAmount(), 150);
  hooks->gameTime = 5000;
  EXPECT_EQ(gems->GetDisplayPrice(), "4.99") << "ended";
  EXPECT_EQ(gems->GetGemAmount(), 100);

  // Without an end time the offer has no window to be in force in.
  hooks->gameTime = 1000;
  row.secondPrice = 0;
  GameData::ApplySegmentPrices({row});
  ASSERT_TRUE(gems->StoreSale);
  EXPECT_TRUE(gems->StoreSale->Timed);
  EXPECT_EQ(gems->GetGemAmount(), 100);
  row.flag = false;
  GameData::ApplySegmentPrices({row});
  EXPECT_FALSE(gems->StoreSale->Flag1);

  // The product's prices are recomputed with it: granted amounts to the coin unit.
  hooks->priceExponent = 2;
  gems->CoinAmount = 1000;
  row.price = 250;
  GameData::ApplySegmentPrices({row});
  EXPECT_EQ(gems->StoreSale->Amount, 3);
  EXPECT_EQ(gems->CoinAmount, 10);
}

TEST_F(StoreSettingsTest, OfferRowsThatDoNotFitTheProductAreSkipped) {
  struct Case {
    const char* what;
    const char* storeId;
    const char* variant;
    const char* segment;
    int64_t price;
    bool priced;
  } cases[] = {
      {"id and group match", "com.gems", "v2", "", 10, true},
      {"another store id", "com.coins", "v2", "", 10, false},
      {"another group", "com.gems", "v1", "", 10, false},
      {"in the player's segment", "com.gems", "v2", "4,3", 10, true},
      {"outside the player's segment", "com.gems", "v2", "5,7", 10, false},
      {"no amount but an id", "com.gems", "v2", "", 0, true},
      {"no amount and no id", "", "v2", "", 0, false},
      {"a negative amount and no id", "", "v2", "", -5, false},
      {"an amount without an id", "", "v2", "", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopCatalog::ResetForTests();
    const auto product = Product("gems");
    product->StoreProductId = *c.storeId ? "com.gems" : "";
    product->StoreVariant = "v2";
    SegmentRow row;
    row.storeId = c.storeId;
    row.text4 = c.variant;
    row.segment = c.segment;
    row.price = c.price;
    GameData::ApplySegmentPrices({row});
    EXPECT_EQ(product->StoreSale != nullptr, c.priced);
  }
}

TEST_F(StoreSettingsTest, OfferPricingClearsBothSlotsOfTheStoreGroupOnly) {
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  const auto sword = Product("sword", "weapon");
  sword->StoreProductId = "com.gems";
  for (const auto& item : {gems, sword}) {
    item->StoreSale = std::make_shared<SaleOffer>("", "", 0, 0, "", "90", 0, 0);
    item->ScriptSale = std::make_shared<SaleOffer>("", "", 0, 0, "", "80", 0, 0);
  }
  GameData::ApplyOfferPrices();
  EXPECT_FALSE(gems->StoreSale) << "no rows loaded";
  EXPECT_FALSE(gems->ScriptSale);
  SegmentRow row;
  row.storeId = "com.gems";
  row.price = 10;
  GameData::ApplySegmentPrices({row});
  EXPECT_TRUE(gems->StoreSale);
  EXPECT_EQ(sword->StoreSale->PriceText, "90") << "only the store group is priced";
  EXPECT_TRUE(sword->ScriptSale);
}

TEST_F(StoreSettingsTest, SegmentRowsAreReadBoundedAndFiltered) {
  pugi::xml_document doc;
  doc.load_string(
      "<storeRows><row product='a' segment='3' amount='5'/><!-- x --><row product='b'/>"
      "<row product='c' segment='4'/><storeType key='k' kind='gems'/></storeRows>");
  SegmentRowTable table;
  table.Load(doc.first_child());
  ASSERT_EQ(table.Rows().size(), 3u);
  EXPECT_EQ(table.Rows()[0].amount, 5);
  std::vector<std::string> ids;
  for (const auto& row : table.GetSegmentRows(3)) ids.push_back(row.productId);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(table.FindStoreType("k"));
  EXPECT_EQ(table.FindStoreType("k")->kind, "gems");
  EXPECT_EQ(table.FindStoreType("z"), nullptr);

  std::string many = "<storeRows>";
  for (size_t i = 0; i < SegmentRowTable::kMaxRows + 3; ++i) many += "<row/>";
  many += "</storeRows>";
  doc.load_string(many.c_str());
  engine::LogCapture log;
  table.Load(doc.first_child());
  EXPECT_EQ(table.Rows().size(), SegmentRowTable::kMaxRows);
}

}  // namespace
}  // namespace riposte
