// The service settings' store rows applied to the catalogue for the player's segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "data/settings_reader.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "support/engine_fixture.h"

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
    ShopCatalog::ResetForTests();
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
  ASSERT_TRUE(gems->FirstSegmentPrice);
  EXPECT_EQ(gems->FirstSegmentPrice->price, 999);
  EXPECT_EQ(gems->FirstSegmentPrice->displayText, " of gems 9.99");
  EXPECT_FALSE(gems->FirstSegmentPrice->switchA);
  EXPECT_TRUE(gems->FirstSegmentPrice->switchB);
  EXPECT_EQ(gems->StorePriceNumber, "999");
  EXPECT_EQ(GameData::GetProductGroup("store").size(), 1u);
  EXPECT_TRUE(GameData::GetProductGroup("nothing").empty());

  // Settings without a matching row clear the price records.
  GameData::ApplySegmentPrices({});
  EXPECT_FALSE(gems->FirstSegmentPrice);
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
