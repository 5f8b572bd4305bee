/*
 * Checks a shop item on its own: how it is filled from one XML element, what a clone carries over,
 * what SetDefaults puts back and which position the catalogue gives it. Read turns a string into
 * an item that outlives its document, and the tests then compare the fields directly. The duration
 * override and the catalogue are process-wide, so the tests that change them put them back before
 * they return.
 */
#include "content/items/shop_item.h"

#include <gtest/gtest.h>

#include "base/switch_flags.h"

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {
namespace {

// The document is destroyed on return, so the constructor must have taken what it needs from the
// element, and no node may be kept in the item.
ShopItem Read(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  return ShopItem(doc.document_element());
}

TEST(ShopItemTest, ReadsTheCatalogueElement) {
  const ShopItem item = Read(
      "<item id='sword' unlock='a' unlockKey='b' category='weapon' subCategory='blade' coins='120' gems='3'"
      " level='2' playerLevel='4' duration='60' consumable='true' hidden='true' text1='' lock='1'>"
      "<levels name='swords'/></item>");
  EXPECT_EQ(item.Id, "sword");
  EXPECT_EQ(item.UnlockKey, "b");  // the second attribute wins
  EXPECT_EQ(item.Category, "weapon");
  EXPECT_EQ(item.SubCategory, "blade");
  EXPECT_EQ(item.CoinPrice, 120);
  EXPECT_EQ(item.GemPrice, 3);
  EXPECT_EQ(item.ItemLevel, 2);
  EXPECT_EQ(item.PlayerLevel, 4);
  EXPECT_TRUE(item.HasPlayerLevel);
  EXPECT_EQ(item.Duration, 60);
  EXPECT_TRUE(item.Consumable);
  // The hidden attribute is stored the other way round, as not available. LoadedAvailable holds
  // the same state as read from the element.
  EXPECT_FALSE(item.Available);
  EXPECT_FALSE(item.LoadedAvailable);
  EXPECT_TRUE(item.IsLocked());
  EXPECT_EQ(item.DisplayText1, ShopItem::kDefaultDisplayText);  // empty keeps the default
  EXPECT_EQ(item.LevelTableName, "swords");
}

TEST(ShopItemTest, StorePriceTexts) {
  struct Case {
    const char* xml;
    const char* number;
    const char* currency;
  };
  // The number is what remains once the currency sign before it and the text after it are dropped:
  // "$4.99" gives 4.99 and a lone sign gives an empty number. The euro sign is three bytes in
  // UTF-8, and its literal is split because the digits 12 would otherwise be read as part of the
  // last hex escape. A priceNumber attribute wins over the text. Without a price the currency
  // stays empty too and does not get the default.
  const std::vector<Case> cases = {
      {"<item price='$4.99'/>", "4.99", ShopItem::kDefaultCurrencyCode},
      {"<item price='$'/>", "", ShopItem::kDefaultCurrencyCode},
      {"<item price='\xE2\x82\xAC" "12 net'/>", "12", ShopItem::kDefaultCurrencyCode},
      {"<item price='$3' priceNumber='2.5' currency='EUR'/>", "2.5", "EUR"},
      {"<item/>", "", ""},
  };
  for (const auto& c : cases) {
    const ShopItem item = Read(c.xml);
    EXPECT_EQ(item.StorePriceNumber, c.number) << c.xml;
    EXPECT_EQ(item.StoreCurrencyCode, c.currency) << c.xml;
  }
}

TEST(ShopItemTest, DurationOverrideReplacesOnlyPositiveDurations) {
  // The override is applied while the element is read, so it must be set before Read. The items
  // keep their result after it is switched off: 600 became 5, while 0 stays 0 because an item
  // without a duration must not turn into a timed one.
  SwitchFlags::Mutable().shopDurationOverride = 5;
  const ShopItem timed = Read("<item duration='600'/>");
  const ShopItem none = Read("<item duration='0'/>");
  SwitchFlags::Mutable().shopDurationOverride = -1;
  EXPECT_EQ(timed.Duration, 5);
  EXPECT_EQ(none.Duration, 0);
}

TEST(ShopItemTest, NeverNewItemsStayNotNew) {
  ShopItem item;
  item.NeverNew = 1;
  item.SetNew(true);
  EXPECT_FALSE(item.IsNew());
  item.NeverNew = 0;
  item.SetNew(true);
  EXPECT_TRUE(item.IsNew());
  // The item is new from the step before, so this covers clearing the mark while NeverNew is set.
  item.NeverNew = 1;
  item.SetNew(false);
  EXPECT_FALSE(item.IsNew());
}

// Every field the copy rule names travels with a clone; the run-time caches, the lock and the
// counter keep their defaults.
TEST(ShopItemTest, CloneCopiesTheSpareFieldsAndLeavesTheCaches) {
  ShopItem item;
  item.SpareText1 = "a";
  item.SpareText2 = "b";
  item.SpareText3 = "c";
  item.DescribeFlag = false;
  item.CopiedFlag = true;
  item.SpareValue = 7;
  // This value does not fit in 32 bits, so a copy that passed through a narrower type would be
  // noticed.
  item.SparePrice = 9000000000;
  item.CatalogIndex = 12;
  // The four fields SaleLock, SpareCounter, MissingCoins and MissingGems get values other than 0
  // so that the zeros expected in the clone cannot come from the original.
  item.SaleLock = 1;
  item.SpareCounter = 3;
  item.MissingCoins = 40;
  item.MissingGems = 2;
  const auto clone = item.Clone();
  EXPECT_EQ(clone->SpareText1, "a");
  EXPECT_EQ(clone->SpareText2, "b");
  EXPECT_EQ(clone->SpareText3, "c");
  EXPECT_FALSE(clone->DescribeFlag);
  EXPECT_TRUE(clone->CopiedFlag);
  EXPECT_EQ(clone->SpareValue, 7);
  EXPECT_EQ(clone->SparePrice, 9000000000);
  EXPECT_EQ(clone->CatalogIndex, 12);
  EXPECT_EQ(clone->SaleLock, 0);
  EXPECT_EQ(clone->SpareCounter, 0);
  EXPECT_EQ(clone->MissingCoins, 0);
  EXPECT_EQ(clone->MissingGems, 0);
}

TEST(ShopItemTest, SetDefaultsPutsPricesFlagsCachesAndSalesBack) {
  // The attributes hold values that differ from the defaults, because a field that already had its
  // default would pass even if SetDefaults left it out.
  ShopItem item = Read("<item id='x' coins='5' gems='6' skipPrice='7' coinAmount='8' gemAmount='9'"
                       " extraAmount='1' bonus='2' text5='t' text4='u' text1='v' level='3'"
                       " playerLevel='4' lock='1' duration='60' oneOnly='true' flag1='true'"
                       " flag2='true' grants='true' hidden='true' variantGate='1' neverNew='1'"
                       " displayNumber='5' number='6'/>");
  item.SparePrice = 1;
  item.SaleLock = 1;
  item.SpareCounter = 1;
  item.MissingCoins = 1;
  item.MissingGems = 1;
  item.CopiedFlag = true;
  item.DescribeFlag = false;
  item.StoreSale = std::make_shared<SaleOffer>();
  item.ScriptSale = std::make_shared<SaleOffer>();
  item.BaseItem = std::make_shared<ShopItem>();
  // Keeping the old map alive matters for the check below: a freed map's address could be used
  // again for the new one, and the two would then look the same.
  const auto oldSales = item.LevelSales;
  item.SetDefaults();

  const ShopItem fresh;
  EXPECT_EQ(item.Id, "x") << "texts outside the defaults stay";
  for (int64_t value : {item.CoinPrice, item.GemPrice, item.SkipPrice, item.SparePrice, item.CoinAmount,
                        item.GemAmount, item.Duration, item.MissingCoins, item.MissingGems}) {
    EXPECT_EQ(value, 0);
  }
  for (int32_t value : {item.ExtraAmount, item.Bonus, item.PlayerLevel, item.LockValue, item.ItemLevel,
                        item.SpareCounter, item.VariantGate, item.NeverNew, item.DisplayNumber,
                        item.SpareNumber, item.SaleLock}) {
    EXPECT_EQ(value, 0);
  }
  for (bool flag : {item.ShopFlag1, item.GrantsOnPurchase, item.CopiedFlag, item.ShopFlag2, item.OneOnly}) {
    EXPECT_FALSE(flag);
  }
  // Available and DescribeFlag are the two flags here that default to true, so they are checked
  // apart from the loop over the false ones.
  EXPECT_TRUE(item.Available);
  EXPECT_TRUE(item.DescribeFlag);
  EXPECT_EQ(item.DisplayText1, ShopItem::kDefaultDisplayText);
  EXPECT_TRUE(item.DisplayText4.empty());
  EXPECT_TRUE(item.DisplayText5.empty());
  EXPECT_FALSE(item.StoreSale);
  EXPECT_FALSE(item.ScriptSale);
  EXPECT_FALSE(item.BaseItem);
  ASSERT_TRUE(item.LevelSales);
  EXPECT_NE(item.LevelSales, oldSales) << "a new map, not the shared one emptied";
  ASSERT_TRUE(fresh.LevelSales) << "both constructors make the map";
  EXPECT_TRUE(fresh.DescribeFlag);
}

TEST(ShopItemTest, TheCatalogueNumbersItsProductsInFileOrder) {
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Products><product id='a'/><product/><product id='c'/></Products>"));
  // Products left by another test must go first, since they could be found under the same ids.
  ShopCatalog::ResetForTests();
  ASSERT_TRUE(ShopCatalog::Instance().Load(doc.document_element(), {}));
  const ShopItemPtr a = ShopCatalog::Instance().FindById("a");
  const ShopItemPtr c = ShopCatalog::Instance().FindById("c");
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->CatalogIndex, 0);
  // The product without an id takes position 1 although it is not stored, so c gets 2. Load still
  // reports success when it skips a product.
  EXPECT_EQ(c->CatalogIndex, 2) << "the position in the file, a skipped product counted";
  ShopCatalog::ResetForTests();
}

}  // namespace
}  // namespace riposte
