#include "content/items/shop_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {
namespace {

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
  ShopItem::DurationOverride() = 5;
  const ShopItem timed = Read("<item duration='600'/>");
  const ShopItem none = Read("<item duration='0'/>");
  ShopItem::DurationOverride() = -1;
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
  item.NeverNew = 1;
  item.SetNew(false);
  EXPECT_FALSE(item.IsNew());
}

}  // namespace
}  // namespace riposte
