// The hub's badge and offer rules over the catalogue: which new marks count, which sale ends
// last and which money product's sale leads.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"

namespace riposte {
namespace {

class ShopCatalogBadgesTest : public ::testing::Test {
 protected:
  void SetUp() override { ShopCatalog::ResetForTests(); }
  void TearDown() override { ShopCatalog::ResetForTests(); }
  static ShopCatalog& Load(const char* products) {
    static pugi::xml_document document;
    EXPECT_TRUE(document.load_string(products));
    ShopCatalog& catalog = ShopCatalog::Instance();
    EXPECT_TRUE(catalog.Load(document.child(catalog_names::kRoot)));
    return catalog;
  }
};

TEST_F(ShopCatalogBadgesTest, OnlyNewProductsOfListedCategoriesCountAndPrizesNever) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="blade" category="weapon" /><product id="pack" category="pack" />
      <product id="prize" category="prize" /><product id="bare" />
      <product id="odd" category="offer" /><product id="seen" category="armor" /></products>)");
  for (const char* id : {"blade", "pack", "prize", "bare", "odd"}) catalog.FindById(id)->SetNew(true);
  EXPECT_EQ(catalog.CountNew(), 2);
  EXPECT_EQ(ShopCatalog::CategoryIndex("store"), catalog_names::kMoneyCategory);
  EXPECT_EQ(ShopCatalog::CategoryIndex("Weapon"), -1);
}

// Sales run in (start, end); only money products take part.
TEST_F(ShopCatalogBadgesTest, TheLatestSaleEndAndTheLeadingSaleAreTheMoneyProductsInForce) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="cheap" category="store" price="$1.99"><sale name="a" start="10" end="50" /></product>
      <product id="dear" category="store" price="$9.99"><sale name="b" start="10" end="40" /></product>
      <product id="same" category="store" price="$9.99"><sale name="c" start="20" end="30" /></product>
      <product id="odd" category="store" price="free"><sale name="d" start="10" end="90" /></product>
      <product id="item" category="weapon" price="$99"><sale name="e" start="10" end="99" /></product>
      </products>)");
  struct Case {
    std::int64_t t;
    std::int64_t latestEnd;
    const char* best;
  } cases[] = {
      {15, 90, "dear"},  // "free" reads as 0
      {25, 90, "same"},  // equal prices: the later product
      {45, 90, "cheap"},
      {60, 90, "odd"},
      {95, -1, nullptr},  // only the item's sale is left
      {10, -1, nullptr},  // the start itself is outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(catalog.LatestSaleEnd(c.t), c.latestEnd) << c.t;
    const auto best = catalog.BestSaleProduct(c.t);
    EXPECT_EQ(best ? best->Id : std::string(), c.best ? c.best : "") << c.t;
  }
}

}  // namespace
}  // namespace riposte
