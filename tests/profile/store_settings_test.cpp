// The service settings' store rows applied to the catalogue for the player's segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "data/settings_reader.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "profile/game_data.h"
#include "support/engine_fixture.h"
#include "support/rule_hooks_fake.h"

namespace riposte {
namespace {

// Runs store rows through GameData against products placed in the shared ShopCatalog and checks
// what those products hold afterwards. Rows act in two passes: ApplyStoreSettings writes ids,
// texts and amounts onto a product, and ApplySegmentPrices builds its StoreSale record, matching
// the row's sale key and unlock key to the product's StoreProductId and StoreVariant. Store types
// are not passed along with the rows but looked up in SettingsReader, so they must be loaded there
// first. The reader, the player's segment and the device clock outlive a test, so TearDown puts
// them back. The last two tests also load SegmentRowTable from XML to check which rows it lists.
class StoreSettingsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pugi::xml_document doc;
    // One type for each outcome: a kind that fills GemAmount, one that fills CoinAmount and one
    // that fills neither. The values differ so that a product's StoreValue shows which type was
    // applied.
    doc.load_string(
        "<storeRows><!-- types --><storeType key='g' kind='gems' value='7'/>"
        "<storeType key='c' kind='coins' value='8'/><storeType key='x' kind='other' value='9'/></storeRows>");
    SettingsReader::Instance().StoreRows().Load(doc.first_child());
    // The player is in segment 3 for every test here: a row listing "4,3" applies, one listing
    // "5,7" does not, and one with no segment applies to everybody.
    GameData::Segment().values[1] = 3;
  }
  void TearDown() override {
    SettingsReader::Instance().StoreRows().Clear();
    GameData::Segment() = GameData::SegmentRecord();
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }
  // The catalogue shares the returned item, so a test sees through this pointer whatever GameData
  // later changes on the product. The category is the group name that GetProductGroup looks up,
  // and only "store" products get sale prices.
  ShopItemPtr Product(const char* id, const char* category = "store") {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // The texts are separate pieces that the code under test joins: priceText alone becomes
  // StoreName, and priceText plus priceSuffix becomes StoreTitle, here "Pile" and "Pile of gems".
  static SegmentRow Row(const char* product, const char* key, int64_t amount) {
    SegmentRow row;
    row.productId = product;
    row.storeKey = key;
    row.amount = amount;
    row.saleKey = std::string("com.") + product;
    row.priceText = "Pile";
    row.priceSuffix = " of gems";
    row.text3 = "best value";
    row.unlockKey = "v2";
    return row;
  }
};

TEST_F(StoreSettingsTest, RowsSetStoreTextsAndTheAmountTheirStoreTypeNames) {
  const auto gems = Product("gems");
  const auto coins = Product("coins");
  const auto plain = Product("plain");
  const auto locked = Product("locked");
  // The name equals the row's priceText on purpose: a product with SaleLock set and this same
  // store name is the one that keeps its values. Its id stays "kept" and its GemAmount stays 0
  // instead of becoming 50.
  locked->StoreName = "Pile";
  locked->SaleLock = 1;
  locked->StoreProductId = "kept";
  // Locked in the shop is another thing: the store settings still apply.
  const auto shopLocked = Product("shopLocked");
  // Same store name as the locked product, so the kind of lock is the only difference between the
  // two cases.
  shopLocked->StoreName = "Pile";
  shopLocked->LockValue = 1;
  engine::LogCapture log;
  // The rows also cover two lookups that fail: "missing" is not in the catalogue and "nope" is no
  // store type. The "nope" row comes after the good row for the same product, which shows that it
  // does not undo what that row set.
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
  // The whole batch logs a single error, even though two of its rows fail a lookup.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(StoreSettingsTest, TheLaterMatchingRowGivesThePrice) {
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  gems->StoreVariant = "v2";
  gems->StorePriceText = "$4.99 (store)";
  // Belongs to another category, so the group size of 1 checked below shows that "store" does not
  // pick it up.
  Product("sword", "weapon");
  SegmentRow first = Row("gems", "g", 1);
  first.saleAmount = 499;
  first.saleText = " 4.99";
  SegmentRow second = first;
  second.saleAmount = 999;
  second.saleText = " 9.99";
  // This row and the next come after the two matching ones. As the later match wins, either would
  // replace the 999 with its own amount if its segment or unlock key were not checked.
  SegmentRow otherSegment = first;
  otherSegment.segment = "5,7";
  otherSegment.saleAmount = 1;
  SegmentRow otherVariant = first;
  otherVariant.unlockKey = "v1";
  otherVariant.saleAmount = 2;
  GameData::ApplySegmentPrices({first, second, otherSegment, otherVariant});
  ASSERT_TRUE(gems->StoreSale);
  EXPECT_EQ(gems->StoreSale->Amount, 999);
  // A sale's text is priceSuffix followed by saleText, so " of gems" and " 9.99" are joined and
  // priceText is left out.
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
  // The rule hooks supply the time that sales are compared with. 1000 lies inside the window that
  // runs from 0 to 5000.
  hooks->gameTime = 1000;
  // No productId is set: a sale row finds its product through saleKey and unlockKey alone.
  SegmentRow row;
  row.saleKey = "com.gems";
  row.unlockKey = "v2";
  row.saleAmount = 150;
  row.saleEnd = 5000;
  row.priceText = "unused";
  row.saleName = "Spring deal";
  row.priceSuffix = "3.";
  row.saleText = "99";
  row.saleFlag = true;
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  gems->StoreVariant = "v2";
  gems->GemAmount = 100;
  gems->StorePriceText = "4.99";
  GameData::ApplySegmentPrices({row});
  ASSERT_TRUE(gems->StoreSale);
  // Refers to the record that StoreSale holds now. Applying prices again replaces or clears that
  // record, so the checks after the next apply go through gems->StoreSale instead.
  const SaleOffer& tag = *gems->StoreSale;
  EXPECT_EQ(tag.StoreProductId, "com.gems");
  EXPECT_EQ(tag.Label, "Spring deal");
  EXPECT_EQ(tag.EndTime, 5000);
  EXPECT_EQ(tag.Amount, 150);
  EXPECT_EQ(tag.PriceText, "3.99") << "the second text leads";
  EXPECT_EQ(tag.PriceNumber, "3.99");
  ASSERT_TRUE(tag.Source);
  // The cast is unchecked and relies on ApplySegmentPrices having stored a SegmentRow as the
  // source.
  EXPECT_EQ(static_cast<const SegmentRow*>(tag.Source.get())->saleKey, "com.gems") << "a record of the offer";
  EXPECT_EQ(tag.StartTime, 0);
  EXPECT_TRUE(tag.Timed);
  EXPECT_TRUE(tag.Flag1) << "the row's own flag";
  EXPECT_FALSE(tag.ShowFlag);
  EXPECT_TRUE(tag.Flag3);
  // In force until its end: the product's current values come from it.
  EXPECT_EQ(gems->GetDisplayPrice(), "3.99");
  EXPECT_FLOAT_EQ(gems->GetPriceNumber(), 3.99f);
  EXPECT_EQ(gems->GetGemAmount(), 150);
  // The end time is exclusive: at exactly 5000 the product is back to its own price text and its
  // own 100 gems.
  hooks->gameTime = 5000;
  EXPECT_EQ(gems->GetDisplayPrice(), "4.99") << "ended";
  EXPECT_EQ(gems->GetGemAmount(), 100);

  // Without an end time the offer has no window to be in force in.
  hooks->gameTime = 1000;
  // The record is still made and still marked as timed, but it is not in force, so the gem amount
  // stays at the product's 100.
  row.saleEnd = 0;
  GameData::ApplySegmentPrices({row});
  ASSERT_TRUE(gems->StoreSale);
  EXPECT_TRUE(gems->StoreSale->Timed);
  EXPECT_EQ(gems->GetGemAmount(), 100);
  row.saleFlag = false;
  GameData::ApplySegmentPrices({row});
  EXPECT_FALSE(gems->StoreSale->Flag1);

  // The product's prices are recomputed with it: granted amounts to the coin unit.
  hooks->priceExponent = 2;
  gems->CoinAmount = 1000;
  row.saleAmount = 250;
  GameData::ApplySegmentPrices({row});
  // An exponent of 2 divides by 100 and the result is whole: 250 gives 2.5, which becomes 3, and
  // the product's own 1000 coins become 10.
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
    // Each case starts from an empty catalogue, otherwise the "gems" products of earlier cases
    // would still be in it.
    ShopCatalog::ResetForTests();
    const auto product = Product("gems");
    // When the row has no id the product has none either, so the two still match and the amount
    // alone decides the case.
    product->StoreProductId = *c.storeId ? "com.gems" : "";
    product->StoreVariant = "v2";
    SegmentRow row;
    row.saleKey = c.storeId;
    row.unlockKey = c.variant;
    row.segment = c.segment;
    row.saleAmount = c.price;
    GameData::ApplySegmentPrices({row});
    EXPECT_EQ(product->StoreSale != nullptr, c.priced);
  }
}

TEST_F(StoreSettingsTest, OfferPricingClearsBothSlotsOfTheStoreGroupOnly) {
  const auto gems = Product("gems");
  gems->StoreProductId = "com.gems";
  // Shares the store id of gems, so the row below fits both products and only the category keeps
  // this one out.
  const auto sword = Product("sword", "weapon");
  sword->StoreProductId = "com.gems";
  for (const auto& item : {gems, sword}) {
    item->StoreSale = std::make_shared<SaleOffer>("", "", 0, 0, "", "90", 0, 0);
    item->ScriptSale = std::make_shared<SaleOffer>("", "", 0, 0, "", "80", 0, 0);
  }
  // SetUp loaded store types but no rows, so this pass finds no sale and only clears the two
  // slots.
  GameData::ApplyOfferPrices();
  EXPECT_FALSE(gems->StoreSale) << "no rows loaded";
  EXPECT_FALSE(gems->ScriptSale);
  SegmentRow row;
  row.saleKey = "com.gems";
  row.saleAmount = 10;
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
  // Row "b" names no segment and is listed for every player, "c" is for segment 4 and drops out,
  // and the rest keep their document order.
  for (const auto& row : table.GetSegmentRows(3)) ids.push_back(row.productId);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(table.FindStoreType("k"));
  EXPECT_EQ(table.FindStoreType("k")->kind, "gems");
  EXPECT_EQ(table.FindStoreType("z"), nullptr);

  std::string many = "<storeRows>";
  // Three rows more than the table takes: the surplus is dropped and the load still succeeds.
  for (size_t i = 0; i < SegmentRowTable::kMaxRows + 3; ++i) many += "<row/>";
  many += "</storeRows>";
  doc.load_string(many.c_str());
  engine::LogCapture log;
  table.Load(doc.first_child());
  EXPECT_EQ(table.Rows().size(), SegmentRowTable::kMaxRows);
}


// What a row of the document gives: a switched-off, ignored or other-variant row never applies,
// a row without a store key takes the store type at its index, and its sale starts when it says.
TEST_F(StoreSettingsTest, TheDocumentsRowsCarryTheirSwitchesVariantsAndSaleTimes) {
  // The platform names come from the build, so the variant cases hold on whichever platform the
  // test runs.
  const std::string platform = BuildConfig::PlatformValue();
  struct Case {
    const char* what;
    std::string attributes;
    bool listed;
  };
  // A missing "enabled" counts as on and an empty "ignored" as not ignored. "variants" is a list
  // split by "|" in which one fitting entry is enough.
  const Case cases[] = {
      {"plain", "", true},
      {"enabled 1", "enabled='1'", true},
      {"switched off", "enabled='2'", false},
      {"ignored", "ignored='old'", false},
      {"ignored empty", "ignored=''", true},
      {"this platform", "variants='nowhere|" + platform + "'", true},
      {"this platform's form", "variants='" + BuildConfig::PlatformFormText() + "'", true},
      {"another variant", "variants='nowhere|none'", false},
      {"segments listing the player's", "segment='5,3'", true},
      {"segments without it", "segment='5,7'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_document doc;
    const std::string text = "<storeRows><row product='gems' " + c.attributes + "/></storeRows>";
    ASSERT_TRUE(doc.load_string(text.c_str()));
    SegmentRowTable table;
    table.Load(doc.first_child());
    EXPECT_EQ(table.GetSegmentRows(3).size(), c.listed ? 1u : 0u);
  }

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<storeRows><storeType key='g' kind='gems'/><storeType key='c' kind='coins'/>"
      "<row product='gems' storeItem='1' amount='30' saleKey='com.gems' saleAmount='40' saleStart='100'"
      " saleEnd='900' saleName='Deal' priceText='Pile' priceSuffix=' big' saleText='!' unlockKey='k'"
      " currency='EUR' note='n' saleFlag='true' value2='4'/>"
      "<row product='gems' storeItem='7'/><row product='gems' storeKey='c' storeItem='0'/></storeRows>"));
  SegmentRowTable table;
  table.Load(doc.first_child());
  ASSERT_EQ(table.Rows().size(), 3u);
  const SegmentRow& row = table.Rows()[0];
  ASSERT_TRUE(table.FindStoreType(row));
  // storeItem counts from zero over the storeType elements, so 1 is the second type, "c".
  EXPECT_EQ(table.FindStoreType(row)->kind, "coins") << "the type at index 1";
  EXPECT_EQ(table.FindStoreType(table.Rows()[1]), nullptr) << "an index past the types";
  EXPECT_EQ(table.FindStoreType(table.Rows()[2])->kind, "coins") << "a key wins over the index";
  EXPECT_EQ(table.Rows()[1].currencyCode, SegmentRow::kDefaultCurrencyCode);
  EXPECT_EQ(row.value2, 4);

  // Applied: the product takes the overrides, and the sale its window and texts.
  const auto gems = Product("gems");
  // ApplyStoreSettings gets only the row, which has no store key, so its index is resolved against
  // the types in the shared reader. Loading the same document there replaces the types from SetUp.
  SettingsReader::Instance().StoreRows().Load(doc.first_child());
  GameData::ApplyStoreSettings({row});
  EXPECT_EQ(gems->CoinAmount, 30);
  EXPECT_EQ(gems->StoreProductId, "com.gems");
  EXPECT_EQ(gems->StoreTitle, "Pile big");
  EXPECT_EQ(gems->StoreCurrencyCode, "EUR");
  EXPECT_EQ(gems->StoreVariant, "k");
  // Must follow ApplyStoreSettings: the product was created without a store id or variant, and the
  // "com.gems" and "k" written by that pass are what this sale is matched on.
  GameData::ApplySegmentPrices({row});
  ASSERT_TRUE(gems->StoreSale);
  EXPECT_EQ(gems->StoreSale->StartTime, 100);
  EXPECT_EQ(gems->StoreSale->EndTime, 900);
  EXPECT_EQ(gems->StoreSale->Label, "Deal");
  EXPECT_EQ(gems->StoreSale->PriceText, " big!");
  EXPECT_EQ(gems->StoreSale->Amount, 40);
  EXPECT_TRUE(gems->StoreSale->Flag1);
  // A sale for another unlock key, or a switched-off row, leaves the product without one.
  SegmentRow other = row;
  other.unlockKey = "q";
  SegmentRow off = row;
  // The switch is checked when prices are applied too, not just when the table lists its rows,
  // since this row is handed over directly.
  off.enabled = false;
  for (const SegmentRow& skipped : {other, off}) {
    GameData::ApplySegmentPrices({skipped});
    EXPECT_FALSE(gems->StoreSale);
  }
}

}  // namespace
}  // namespace riposte
