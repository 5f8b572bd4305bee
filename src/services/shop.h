#pragma once
// Buying a catalogue product with the profile's gems: the balance is checked, the product is
// added to the inventory, the price is taken off, a deferred save is asked for, and the
// purchase is journalled and reaches the scripts. Short of gems, the not-enough dialog opens
// and nothing changes. Main thread.
#include <memory>

#include "content/items/shop_item.h"

namespace riposte {

class Shop {
 public:
  static constexpr int kNotEnoughGems = 3;
  static constexpr int kChargeReason = 10;
  static constexpr int kPurchaseJournalKind = 6;
  static constexpr int kPurchaseTrigger = 10;
  // The gems index of the purchase journal (0 is coins).
  static constexpr int kGemsIndex = 1;

  // The product's gem price, with its sale when one runs.
  static int64_t PriceInGems(const ShopItem& product);
  // False for no product, no profile, or too few gems (then the not-enough dialog).
  static bool CheckPrice2(const ShopItemPtr& product);
  static void RecordPurchase(const ShopItemPtr& product, int currencyIndex, bool buyOut);
  static void FirePurchaseTrigger(const ShopItemPtr& product);
};

}  // namespace riposte
