// The stores the service settings fill.
#include "data/service_stores.h"

#include <gtest/gtest.h>

#include "foundation/event_hub.h"
#include "platform/engine/device_clock.h"

#include <string>
#include <vector>

namespace riposte {
namespace {

NewsEntry News(int id, std::string name) {
  NewsEntry entry;
  entry.id = id;
  entry.text1 = std::move(name);
  return entry;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : NewsStore::Entries()) names.push_back(entry.text1);
  return names;
}

// Adding a list at once leaves what adding its entries one by one leaves.
TEST(NewsStoreTest, AddingAllAtOnceIsAddingEachInTurn) {
  const std::vector<std::vector<NewsEntry>> lists = {
      {},
      {News(1, "a"), News(2, "b"), News(1, "c"), News(3, "d"), News(2, "e")},
      {News(7, "x"), News(7, "y"), News(7, "z")},
      {News(9, "new"), News(0, "zero")},
  };
  for (const auto& list : lists) {
    NewsStore::Clear();
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsStore::Add(std::move(held));
    }
    for (NewsEntry entry : list) NewsStore::Add(std::move(entry));
    const std::vector<std::string> one_by_one = Names();

    NewsStore::Clear();
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsStore::Add(std::move(held));
    }
    NewsStore::AddAll(list);
    EXPECT_EQ(Names(), one_by_one);
  }
  NewsStore::Clear();
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

class ShopProductSaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          1'700'000'000LL * engine::DeviceClock::kTicksPerSecond);
    engine::DeviceClock::SetFixedOffsetSeconds(0);
  }
  void TearDown() override { engine::DeviceClock::UseSystem(); }
  static ShopProduct Product(int64_t saleEnd, int64_t salePrice, std::string salePriceText) {
    ShopProduct product;
    product.id = "gems_small";
    product.price = 100;
    product.priceText = "$1";
    product.saleEnd = saleEnd;
    product.salePrice = salePrice;
    product.salePriceText = std::move(salePriceText);
    return product;
  }
};

TEST_F(ShopProductSaleTest, PriceAndTextFollowTheSaleWhileItRuns) {
  const int64_t now = EventHub::Now();
  const struct {
    int64_t saleEnd, salePrice;
    const char* saleText;
    bool onSale;
    int64_t price;
    const char* text;
  } cases[] = {
      {now - 10, 60, "$0.6", false, 100, "$1"},  // the sale has ended
      {now + 10, 60, "$0.6", true, 60, "$0.6"},
      {now + 10, 0, "$0.6", true, 100, "$0.6"},  // no sale price, but its text
      {now + 10, 60, "", true, 60, "$1"},
      {0, 60, "$0.6", false, 100, "$1"},
  };
  for (const auto& c : cases) {
    const ShopProduct product = Product(c.saleEnd, c.salePrice, c.saleText);
    EXPECT_EQ(product.IsOnSale(), c.onSale) << c.saleEnd - now;
    EXPECT_EQ(product.GetPrice(), c.price) << c.saleEnd - now;
    EXPECT_EQ(product.GetPriceText(), c.text) << c.saleEnd - now;
  }
  // The sale's end is local time: an offset east of UTC keeps it running longer.
  engine::DeviceClock::SetFixedOffsetSeconds(3600);
  engine::DeviceClock::AdvanceSeconds(61);  // past the kept offset
  EXPECT_TRUE(Product(EventHub::Now() - 10, 60, "").IsOnSale());
}

TEST_F(ShopProductSaleTest, ProductsAndGroupsReadTheirElements) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<group name='gems'><entry product='gems_small' price='100' salePrice='60' saleEnd='5'"
      " priceText='$1' salePriceText='$0.6' amount='50'/><entry product='gems_big'/></group>"));
  const ShopProductGroup group = ShopProductGroup::Load(document.document_element());
  EXPECT_EQ(group.Name, "gems");
  ASSERT_EQ(group.Products.size(), 2u);
  EXPECT_EQ(group.Products[0].salePrice, 60);
  EXPECT_EQ(group.Products[0].amount, 50);
  EXPECT_EQ(group.Products[1].price, 0);
  std::string described;
  group.Products[0].Describe(described, "; ");
  EXPECT_EQ(described.find("name=gems_small; price=100; salePrice=60; amount=50; saleEnd=5; "), 0u);
  EXPECT_NE(described.find("salePriceText=$0.6; "), std::string::npos);
  EXPECT_TRUE(ShopProductGroup().Name.empty());
}

}  // namespace
}  // namespace riposte
