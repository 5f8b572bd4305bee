/*
 * Answers the purchase panel by looking the inventory screen up afresh on each call, so no pointer
 * to a screen is held between calls. Without a screen the answers are false, 0 and null, and
 * restoring the selection does nothing.
 */
#include "screens/inventory/inventory_purchase_host.h"

#include "screens/hub/hub_navigation.h"
#include "screens/inventory_screen.h"

namespace riposte {

bool InventoryPurchaseHost::HasShopScreen() { return InventoryScreen::Instance() != nullptr; }

int InventoryPurchaseHost::ShopMode() {
  const auto screen = InventoryScreen::Instance();
  return screen ? screen->Section() : 0;
}

ServicePanel* InventoryPurchaseHost::StoreOverlay() {
  const auto screen = InventoryScreen::Instance();
  return screen ? screen->GetServicePanel().get() : nullptr;
}

void InventoryPurchaseHost::RememberSelection(const ShopItemPtr& product) {
  // Only the id is kept; a null product empties it, which turns RestoreSelection into a no-op.
  remembered_ = product ? product->Id : std::string();
}

void InventoryPurchaseHost::RestoreSelection() {
  const auto screen = InventoryScreen::Instance();
  if (screen && screen->itemList && !remembered_.empty()) screen->itemList->Refresh(remembered_);
}

void InventoryPurchaseHost::RefreshHubPanel() { HubNavigation::UpdateIfPresent(); }

}  // namespace riposte
