#pragma once
// Small questions screens, scripted steps and the purchase flow ask about the items the player
// owns. Every query answers false (or 0) for a missing product or item and never logs; the item
// of a product is the current profile's record of the product's id. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "content/items/shop_item.h"
#include "profile/item_record.h"

namespace riposte {

class ItemQueries {
 public:
  // The server-side items' sources, above this folder; each member may be empty.
  struct ServerItems {
    // The category text of the content service's item index entry of a key; none when there
    // is no entry.
    std::function<std::optional<std::string>(const std::string& key)> findCategory;
    // The online player state's consumable count of a product id.
    std::function<int(const std::string& productId)> consumableCount;
    // The player state's selected item id of category 0, 1 or 2.
    std::function<std::string(int category)> selectedId;
  };

  // The two product groups that are server-side items, the index categories and the key that
  // is never selected.
  static constexpr const char* kServerGroups[2] = {"avatar", "frame"};
  static constexpr const char* kCategories[4] = {"avatar", "frame", "banner", "emote"};
  static constexpr const char* kNeverSelectedKey = "none";

  static bool OwnsItem(const ShopItem* product, bool positiveCount);
  // While the clock is below the item's timer end: whether it is upgraded; else true.
  static bool IsUsable(const ItemRecord* item);
  static bool IsTimerRunning(const ItemRecord* item);
  static bool CanUpgrade(const ItemRecord* item);
  // The product exists, is not owned and its bonus is above 0.
  static bool IsOfferedNew(const ShopItem* product, const ItemRecord* item);
  // (usable, selected); a server-side item by the sources given (none: not one).
  static std::pair<bool, bool> GetUseState(const ShopItem* product, const ServerItems& items = {});

  // The sum, over the registry's perk schemes that accept the product's owned item, of each
  // scheme's perk count for it (a negative count adds nothing); 0 without product or item.
  static std::int64_t SumRegistryBonus(const ShopItem* product);
  // The shop tab the text is passed through as is; any other tab gets the catalogue product
  // found for the text.
  static constexpr int kTextTab = 8;
  // Reports the opening (with the script context's origin code) and shows the list screen with
  // the tab as its kind: `first` holds the text for tab 8, `second` the found product's id for
  // the others. The screen manager's answer.
  static bool OpenShop(int tab, const std::string& text);
};

}  // namespace riposte
