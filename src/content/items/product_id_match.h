#pragma once
// The test a product search keeps: the product's id equals the captured key (ordinal).
#include <string>
#include <string_view>
#include <utility>

#include "content/items/shop_item.h"

namespace riposte {

class ProductIdMatch {
 public:
  explicit ProductIdMatch(std::string key) : key_(std::move(key)) {}
  bool operator()(const ShopItem& product) const { return product.Id == key_; }
  bool operator()(const ShopItemPtr& product) const { return product && product->Id == key_; }
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace riposte
