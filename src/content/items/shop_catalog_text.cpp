/*
 * Resolves a text to a product, trying it as an id first and then as a category, whose first
 * product wins.
 */
#include "content/items/shop_catalog.h"

namespace riposte {

std::shared_ptr<ShopItem> ShopCatalog::FindForText(std::string_view text) const {
  if (text.empty()) return nullptr;
  if (std::shared_ptr<ShopItem> product = FindById(text)) return product;
  for (const std::shared_ptr<ShopItem>& product : products_) {
    if (product && product->Category == text) return product;
  }
  return nullptr;
}

}  // namespace riposte
