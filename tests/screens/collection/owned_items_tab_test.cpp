// The owned-items tab's order and filter: a strict weak order with records without a
// definition first, and only records with a count above 0.
#include "screens/collection/owned_items_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

ShopItemPtr Product(const std::string& id, int32_t display, int32_t place) {
  auto item = std::make_shared<ShopItem>();
  item->Id = id;
  item->DisplayNumber = display;
  item->CatalogIndex = place;
  return item;
}

ItemRecordPtr Record(const ShopItemPtr& product, int32_t count) {
  auto record = std::make_shared<ItemRecord>(1, product, false, count, 0, 0, 0, false, "");
  if (product) record->SetDefinition(product);
  return record;
}

std::vector<std::string> OwnedItemsTabIds(const std::vector<ItemRecordPtr>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r->GetDefinition() ? r->GetDefinition()->Id : "-");
  return out;
}

class OwnedItemsOrderTest : public engine::testing::EngineTest {};

TEST_F(OwnedItemsOrderTest, RecordsSortByDefinitionWithMissingOnesFirst) {
  const auto a = Record(Product("a", 2, 0), 1);
  const auto b = Record(Product("b", 1, 5), 1);
  const auto c = Record(Product("c", 1, 3), 2);
  const auto none1 = Record(nullptr, 1);
  const auto none2 = Record(nullptr, 1);
  const auto empty = Record(Product("e", 0, 0), 0);
  EXPECT_EQ(OwnedItemsTabIds(OwnedItemsTab::Collect({a, none1, b, empty, c, none2})),
            (std::vector<std::string>{"-", "-", "c", "b", "a"}));
  // Irreflexive and asymmetric on every pair, missing definitions included.
  const std::vector<ItemRecordPtr> all = {a, b, c, none1, none2, nullptr};
  for (const auto& x : all) {
    EXPECT_FALSE(OwnedItemsTab::Before(x, x));
    for (const auto& y : all) EXPECT_FALSE(OwnedItemsTab::Before(x, y) && OwnedItemsTab::Before(y, x));
  }
}

}  // namespace
}  // namespace riposte
