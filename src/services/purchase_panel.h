#pragma once
// The inventory screen's purchase panel: it shows one catalogue product (its title and the price
// the rules charge, a sale's included) with a buy button that buys it through the rules for
// coins, for gems when it has no coin price, or as a store product in the store's category. Hidden while it has no product. The free-gift step takes its buy
// button over. A container product shows its chances (window 40) before it is bought. Built by
// code under the screen's canvas.
#include <memory>

#include "content/items/shop_item.h"
#include "platform/engine/event.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"

namespace riposte {

class PurchasePanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "PurchasePanel";
  static constexpr const char* kPriceCoins = "purchase_price_coins";
  static constexpr const char* kPriceGems = "purchase_price_gems";
  static constexpr const char* kBuyCaption = "purchase_buy";
  // The rules' action types of a purchase in coins and in gems.
  static constexpr int kCoinPurchase = 1;
  static constexpr int kGemPurchase = 2;
  static constexpr int kStorePurchase = 3;

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> priceLabel;
  engine::Ref<engine::Button> buyButton;

  // Shows the product (none hides the panel) and refreshes.
  void SetProduct(ShopItemPtr product);
  const ShopItemPtr& Product() const { return product_; }
  // Shows the product's texts again and raises Changed.
  void Refresh();
  engine::Event<>& Changed() { return changed_; }
  std::string DumpState() const override;

  // The panel under the parent (a rect of the canvas), its buy button buying the product.
  static engine::Ref<PurchasePanel> Build(engine::Transform& parent);
  // A product with a loot record of its id in the content tables: its buy button opens the
  // contents dialog (window 40) and buys on its first button.
  static bool HasContents(const ShopItem& product);
  // The rules' action type the product is bought with.
  static int PurchaseType(const ShopItem& product);
  // A press on the buy button: a container shows its chances first.
  void Buy();

 private:
  void BuyNow();
  ShopItemPtr product_;
  engine::Event<> changed_;
};

}  // namespace riposte
