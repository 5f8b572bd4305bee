#pragma once
// What the purchase panel reaches of screen 3 and the hub: whether the screen is shown, its
// section as the mode, its store overlay for a money product, the list's selection kept across a
// purchase, and the hub's refresh.
#include <string>

#include "services/purchase_panel.h"

namespace riposte {

class InventoryPurchaseHost : public PurchasePanelHost {
 public:
  bool HasShopScreen() override;
  int ShopMode() override;
  ServicePanel* StoreOverlay() override;
  void RememberSelection(const ShopItemPtr& product) override;
  void RestoreSelection() override;
  void RefreshHubPanel() override;

 private:
  std::string remembered_;
};

}  // namespace riposte
