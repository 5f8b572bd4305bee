#pragma once
// Screen 3: the list and detail screen. Opens and shows; of its panels only the purchase panel
// is built (on a canvas of the screen's own, shown once a product is selected). It keeps what
// the panels select: the selected item view (the item's definition and, when owned, its record)
// and the second panel's selected view, which names a registry entry (a job for the selected
// item).
#include <memory>
#include <string>

#include "content/items/shop_item.h"
#include "core/screens/simple_screen.h"
#include "services/purchase_panel.h"

namespace riposte {

class ItemRecord;

// What the selected item view shows.
struct SelectedItemView {
  ShopItemPtr definition;
  std::shared_ptr<ItemRecord> record;
};

class InventoryScreen : public SimpleScreen<InventoryScreen, 3> {
 public:
  static constexpr int kPanelCount = 4;

  static constexpr const char* kCanvasName = "InventoryCanvas";
  static constexpr int kCanvasOrder = 5;

  const char* TypeName() const override { return "InventoryScreen"; }

  // Selects the catalogue product of the key as the shown item and in the purchase panel; the
  // slot names the list it stands in (the lists are not built yet). An unknown key clears both.
  void SelectSlotEntry(int slot, const std::string& key);
  // The purchase panel, built on first use.
  engine::Ref<PurchasePanel> EnsurePurchasePanel();
  engine::Ref<PurchasePanel> purchasePanel;

  // The selected item view; an empty view while nothing is selected.
  const SelectedItemView& get_Selected() const { return selected_; }
  void SelectItem(SelectedItemView view) { selected_ = std::move(view); }
  void ClearSelectedItem() { selected_ = SelectedItemView(); }

  // The registry entry of the second panel's selected view; empty while none is selected.
  const std::string& GetSecondPanelEntry() const { return second_panel_entry_; }
  void SelectSecondPanelEntry(std::string entry) { second_panel_entry_ = std::move(entry); }
  void ResetSecondPanelSelection() { second_panel_entry_.clear(); }

  // Refreshes the four panels from the profile.
  void RefreshPanels();
  // How many times each panel was refreshed.
  int panelRefreshes() const { return panel_refreshes_; }
  // Shows a section of the screen (6: the shop's default section); the sections are not built
  // yet, so only the request is kept.
  void ShowSection(int section) { section_ = section; }
  int Section() const { return section_; }
  std::string DumpState() const override;

 protected:
  // The hub's tracked-item counters slide in over this screen; the screen manager hides them
  // when it leaves.
  void OnShown() override;

 private:
  SelectedItemView selected_;
  std::string second_panel_entry_;
  int panel_refreshes_ = 0;
  int section_ = 0;
};

// The name the game's other folders use for screen 3.
using ScreenC = InventoryScreen;

}  // namespace riposte
