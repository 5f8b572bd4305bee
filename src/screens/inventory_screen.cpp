#include "screens/inventory_screen.h"

#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/hub/hub_navigation.h"

namespace riposte {

void InventoryScreen::RefreshPanels() {
  // The panels are not built yet: each refresh is counted so callers can be checked.
  ++panel_refreshes_;
}

engine::Ref<PurchasePanel> InventoryScreen::EnsurePurchasePanel() {
  if (purchasePanel) return purchasePanel;
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>(kCanvasName, transform());
  auto drawn = canvas->AddComponent<engine::Canvas>();
  // Over the hub's canvas, in the middle the hub leaves free.
  drawn->set_overrideSorting(true);
  drawn->set_sortingOrder(kCanvasOrder);
  purchasePanel = PurchasePanel::Build(*canvas->transform());
  return purchasePanel;
}

void InventoryScreen::SelectSlotEntry(int slot, const std::string& key) {
  (void)slot;
  const ShopItemPtr product = key.empty() ? nullptr : ShopCatalog::Instance().FindById(key);
  SelectedItemView view;
  view.definition = product;
  if (product && GameData::Profile()) view.record = GameData::Profile()->GetInventory().FindItem(product->Id);
  SelectItem(std::move(view));
  if (auto panel = EnsurePurchasePanel()) panel->SetProduct(product);
}

void InventoryScreen::OnShown() {
  SimpleScreen::OnShown();
  HubNavigation::ShowItemCountersIfPresent(true);
  // A shop link names the product to show: it is selected in its section, as a cell would be.
  const auto* link = std::any_cast<ScreenArgs>(&args());
  if (link && !link->second.empty() && ShopCatalog::Instance().FindById(link->second)) {
    ShowSection(link->screen);
    SelectSlotEntry(link->screen, link->second);
  }
}

std::string InventoryScreen::DumpState() const {
  std::string out;
  if (selected_.definition) out += "selected=" + selected_.definition->Id;
  const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  if (!second_panel_entry_.empty()) add("entry=" + second_panel_entry_);
  if (panel_refreshes_ > 0) add("refreshes=" + engine::FormatInt(panel_refreshes_));
  return out;
}

}  // namespace riposte
