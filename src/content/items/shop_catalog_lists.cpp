// The catalogue's category lists, groups and sale look-up.
#include "content/items/shop_catalog.h"

#include "content/rules/rule_hooks.h"
#include "foundation/log.h"

namespace riposte {

const std::vector<std::shared_ptr<ShopItem>>& ShopCatalog::CategoryList(int index) const {
  // The result is a reference, so an index out of range needs an empty list that outlives the
  // call.
  static const std::vector<std::shared_ptr<ShopItem>> kNone;
  if (index < 0 || index >= static_cast<int>(kCategoryCount)) return kNone;
  return categories_[static_cast<std::size_t>(index)];
}

const ShopGroup* ShopCatalog::FindGroup(std::string_view name) const {
  for (const ShopGroup& group : groups_) {
    // The pointer leads into groups_ itself, so it must not be kept across a change to that
    // container.
    if (group.Name == name) return &group;
  }
  return nullptr;
}

std::shared_ptr<ShopItem> ShopCatalog::FindBySaleKey(std::string_view key, int64_t t, const KeyTest& known) const {
  // An empty key would equal the SaleKey of every product that has none.
  if (key.empty()) return nullptr;
  for (const auto& product : products_) {
    if (!product) continue;
    // The product's own SaleKey matches even with no sale running; the label counts only while its
    // sale is the active one.
    bool matches = product->SaleKey == key;
    if (!matches) {
      const SaleOfferPtr sale = product->GetActiveSale(t);
      matches = sale && sale->Label == key;
    }
    if (!matches) continue;
    const bool unlocked = known ? known(product->UnlockKey) : RuleHooks::Current().IsKeyKnown(product->UnlockKey);
    // A match that is still locked does not end the search, so a later product with the same key
    // can be returned.
    if (unlocked) return product;
  }
  // This is also reached when products matched but all of them were locked.
  Log::Error("No product is on the sale " + std::string(key));
  return nullptr;
}

}  // namespace riposte
