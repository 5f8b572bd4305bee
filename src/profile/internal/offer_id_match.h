#pragma once
// The test the offer list uses to find a catalogue item by id (ordinal comparison).
#include <string>
#include <utility>

#include "content/items/shop_item.h"

namespace riposte {

struct OfferIdMatch {
  explicit OfferIdMatch(std::string id) : id(std::move(id)) {}
  bool operator()(const ShopItem& item) const { return item.Id == id; }
  bool operator()(const ShopItemPtr& item) const { return item && (*this)(*item); }
  std::string id;
};

}  // namespace riposte
