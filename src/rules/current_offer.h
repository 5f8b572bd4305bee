#pragma once
// The current special offer the hub's offer panel shows: its name prefix (the themed sprites'
// names start with it), its price colour and its price items (currency name and count). None
// is current until the rules pick one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/config/tracked_items.h"
#include "platform/engine/color.h"

namespace riposte {

struct CurrentOffer {
  struct PriceItem {
    std::string name;
    std::int64_t count = 0;
  };
  std::string namePrefix;
  engine::Color colour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  std::vector<PriceItem> priceItems;

  static std::shared_ptr<CurrentOffer> Get();
  static void Set(std::shared_ptr<CurrentOffer> offer);
};

}  // namespace riposte
