#include "content/items/shop_catalog.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/number_format.h"

namespace riposte {

int ShopCatalog::CategoryIndex(std::string_view category) {
  const auto* begin = std::begin(catalog_names::kCategories);
  const auto* end = std::end(catalog_names::kCategories);
  const auto* found = std::find(begin, end, category);
  return found == end ? -1 : static_cast<int>(found - begin);
}

int ShopCatalog::CountNew() const {
  int count = 0;
  for (const auto& item : products_) {
    if (!item || !item->IsNew()) continue;
    const int category = CategoryIndex(item->Category);
    if (category >= 0 && category != catalog_names::kUncountedCategory) ++count;
  }
  return count;
}

std::shared_ptr<ShopItem> ShopCatalog::BestSaleProduct(int64_t t) const {
  std::shared_ptr<ShopItem> best;
  double bestPrice = 0.0;
  for (const auto& item : products_) {
    if (!item || CategoryIndex(item->Category) != catalog_names::kMoneyCategory || !item->GetActiveSale(t)) continue;
    double price = 0.0;
    if (!engine::TryParseDouble(item->StorePriceNumber, engine::NumberStyles::Float, price)) price = 0.0;
    // On equal prices the later product wins.
    if (!best || price >= bestPrice) {
      best = item;
      bestPrice = price;
    }
  }
  return best;
}

int64_t ShopCatalog::LatestSaleEnd(int64_t t) const {
  int64_t latest = -1;
  for (const auto& item : products_) {
    if (!item || CategoryIndex(item->Category) != catalog_names::kMoneyCategory) continue;
    const SaleOfferPtr sale = item->GetActiveSale(t);
    if (sale && sale->Timed && sale->EndTime > latest) latest = sale->EndTime;
  }
  return latest;
}

}  // namespace riposte
