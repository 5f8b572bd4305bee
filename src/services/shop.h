#pragma once
// Buying catalogue products with the profile's two balances, gems and coins: each operation
// checks the balance, then changes the owned item, takes the price off (the balance read again),
// asks for one deferred save, journals the purchase and fires the purchase trigger. Short of the
// balance the not-enough dialog opens and nothing changes; a purchase that could not be granted
// (a count at its largest, an owned rental) is refused before anything is charged. Main thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "content/items/shop_item.h"
#include "profile/item_record.h"
#include "rules/pack_shop.h"

namespace riposte {

class Shop {
 public:
  // Not-enough dialog kinds.
  static constexpr int kNotEnoughCoins = 2;
  static constexpr int kNotEnoughGems = 3;
  static constexpr int kNotEnoughOnlineGems = 6;
  // Gem change reasons: a purchase, and the buy-out of a rental.
  static constexpr int kChargeReason = 10;
  static constexpr int kBuyOutReason = 11;
  static constexpr int kPurchaseJournalKind = 6;
  static constexpr int kPurchaseTrigger = 10;
  // The purchase journal's currency index.
  static constexpr int kCoinsIndex = 0;
  static constexpr int kGemsIndex = 1;
  // Price types handed to the rules' purchase flow.
  static constexpr int kGemsPriceType = 2;
  static constexpr int kOnlineGemsPriceType = 19;

  // The product's prices with its sale when one runs (truncated); the raw ones are its fields.
  static int64_t PriceInGems(const ShopItem& product);
  static int64_t PriceInCoins(const ShopItem& product);

  // One more of the product: count + 1 on the owned record, else a new record of 1 (the purchase
  // sound only then). False only when the count is at its largest or there is no profile.
  static bool BuyItem(const ShopItemPtr& product, bool playSound);
  // Rents the product: a new record of count 0 that runs out after its duration; false when it
  // is owned already.
  static bool BuyTimedItem(const ShopItemPtr& product, bool playSound);
  static void ApplyUpgrade(const ShopItemPtr& next, const ItemRecordPtr& owned, bool playSound);
  // The rental starts again from now with the next product's duration, leading to its grade.
  static void RenewUpgrade(const ShopItemPtr& next, const ItemRecordPtr& owned, bool playSound);
  // Makes the rental permanent for the product's renew price in gems.
  static void BuyOut(const ItemRecordPtr& owned, const ShopItemPtr& product);

  // Buys (true) or rents (false) with coins at the sale price.
  static bool CheckPrice(const ShopItemPtr& product);
  // Buys with gems at the sale price.
  static bool CheckPrice2(const ShopItemPtr& product);
  // Upgrades the owned record to its next grade at the raw price: coins (true for a permanent
  // upgrade, false for a renewed rental) or gems (always permanent).
  static bool CheckItemPrice(const ShopItemPtr& product);
  static bool CheckItemPrice2(const ShopItemPtr& product);
  // Buys out the owned rental while it still runs, at the raw renew price.
  static bool CheckOffer(const ShopItemPtr& product);
  static bool CheckOfferById(const std::string& productId);
  // Buys with gems at the raw price and applies the product's kind (progress reset, counter).
  static bool CheckBundlePrice(const ShopItemPtr& product);
  // Checks the gems, then hands the purchase to the rules' flow (price type 19 or 2) with the
  // owned record; the flow confirms, charges and grants. The callback gets the flow's answer.
  // An online pack goes to the pack shop instead (19: for its first server currency, checked
  // against that currency rather than the gems); the callback gets 1 when the request went out,
  // and `packBought` hears the server's answer once.
  using Confirmation = std::function<void(int result)>;
  static void BuyWithCurrency1(const ShopItemPtr& product, const Confirmation& confirmation,
                               const PackCompletion& packBought = nullptr);
  static void BuyWithCurrency2(const ShopItemPtr& product, const Confirmation& confirmation,
                               const PackCompletion& packBought = nullptr);

  static void RecordPurchase(const ShopItemPtr& product, int currencyIndex, bool buyOut);
  static void FirePurchaseTrigger(const ShopItemPtr& product);
};

}  // namespace riposte
