#include "content/items/shop_catalog.h"

namespace riposte {

int ShopCatalog::CountNew() const {
  int count = 0;
  for (const auto& item : products_) {
    if (item && item->Available && item->IsNew()) ++count;
  }
  return count;
}

std::shared_ptr<ShopItem> ShopCatalog::BestSaleProduct(int64_t t) const {
  std::shared_ptr<ShopItem> first;
  std::shared_ptr<ShopItem> best;
  int64_t bestEnd = -1;
  for (const auto& item : products_) {
    if (!item || !item->Available) continue;
    if (!first) first = item;
    const SaleOfferPtr sale = item->GetActiveSale(t);
    if (sale && sale->Timed && sale->EndTime > bestEnd) {
      best = item;
      bestEnd = sale->EndTime;
    }
  }
  return best ? best : first;
}

int64_t ShopCatalog::LatestSaleEnd(int64_t t) const {
  int64_t latest = -1;
  for (const auto& item : products_) {
    if (!item) continue;
    const SaleOfferPtr sale = item->GetActiveSale(t);
    if (sale && sale->Timed && sale->EndTime > latest) latest = sale->EndTime;
  }
  return latest;
}

}  // namespace riposte
