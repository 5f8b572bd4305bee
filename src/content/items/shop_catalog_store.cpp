// The catalogue's side of the in-app store: the store's product list and its metadata.
#include <set>

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"

namespace riposte {

std::vector<std::shared_ptr<ShopItem>> ShopCatalog::GetStoreProducts() const {
  std::vector<std::shared_ptr<ShopItem>> result;
  for (const auto& item : products_) {
    if (item && item->IsRealMoney()) result.push_back(item);
  }
  return result;
}

// Builds what the store is asked for: one definition per store id, though several products may
// share an id.
std::vector<engine::StoreProductDefinition> ShopCatalog::BuildIapProducts() const {
  std::vector<engine::StoreProductDefinition> definitions;
  std::set<std::string> taken;
  for (const auto& item : products_) {
    if (!item || !item->IsRealMoney() || item->StoreProductId.empty()) continue;
    // A repeated id fails to insert, so the first product in catalogue order decides whether the
    // id is consumable.
    if (!taken.insert(item->StoreProductId).second) continue;
    // The second value is the product type: 0 for a consumable, 1 for anything else.
    definitions.push_back({item->StoreProductId, item->Consumable ? 0 : 1});
  }
  return definitions;
}

void ShopCatalog::ConfigureIapProducts(const std::vector<engine::StoreProduct>& products) {
  // An empty answer leaves the prices read from the catalogue in place.
  if (products.empty()) return;
  // The real-money products are collected once and reused for every store product.
  const auto listed = GetStoreProducts();
  for (const auto& product : products) AddIapProduct(product, listed);
}

void ShopCatalog::AddIapProduct(const engine::StoreProduct& product, const std::vector<std::shared_ptr<ShopItem>>& products) {
  for (const auto& item : products) {
    // The walk goes on after a match because each item sharing the store id needs the price; an id
    // no item carries changes nothing.
    if (!item || item->StoreProductId != product.definition.id) continue;
    item->SetStorePrice(product.metadata.localizedPriceText, product.metadata.localizedPrice,
                        product.metadata.isoCurrencyCode);
  }
}

std::vector<std::shared_ptr<ShopItem>> ShopCatalog::FindByStoreId(std::string_view storeId) const {
  std::vector<std::shared_ptr<ShopItem>> result;
  // Without this an empty id would return every product that has no store id. The category is not
  // checked, unlike in GetStoreProducts.
  if (storeId.empty()) return result;
  for (const auto& item : products_) {
    if (item && item->StoreProductId == storeId) result.push_back(item);
  }
  return result;
}

}  // namespace riposte

namespace riposte {

void ShopItem::RecomputePrices(int precision) {
  if (!StoreSale) return;
  // The store's own price texts stay: while the record is in force the price getters read it.
  RoundSalePrice(StoreSale.get(), precision);
  // The granted coins are rounded only when a store sale record exists, since the method has
  // returned otherwise.
  if (CoinAmount > 0) CoinAmount = RuleState::RoundToPrecision(CoinAmount, precision);
}

}  // namespace riposte
