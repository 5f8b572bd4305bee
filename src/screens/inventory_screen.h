#pragma once
// Screen 3, the shop and equipment screen: eight tabs over the catalogue's categories, the
// tab's products in a list (owned and buyable, with prices and the new and sale marks), the
// selected product's view, its detail panel (sell price, equip, take off, sell, upgrade, a
// container's chances) and its purchase panel, the last three on a slide panel. Every action goes
// through the rules' one item dispatcher; a refusal changes nothing and opens its notice. The
// panels live on a canvas of the screen's own, built on first use (a bare screen object builds
// them too). The selected item view keeps the item's definition and, when owned, its record;
// the second panel's selected view names a registry entry (a job for the selected item).
#include <array>
#include <memory>
#include <string>

#include "content/items/shop_item.h"
#include "core/screens/simple_screen.h"
#include "screens/inventory/inventory_panels.h"
#include "services/purchase_panel.h"
#include "services/service_panel.h"

namespace riposte {

class ItemRecord;

// What the selected item view shows.
struct SelectedItemView {
  ShopItemPtr definition;
  std::shared_ptr<ItemRecord> record;
};

// A tab: the kind value it stands for, the catalogue category it lists, its caption key.
struct ShopTab {
  int kind;
  const char* category;
  const char* caption;
};

class InventoryScreen : public SimpleScreen<InventoryScreen, 3> {
 public:
  static constexpr int kPanelCount = 4;
  static constexpr int kTabCount = 8;
  // Tab indexes 0 to 7 stand for kinds 1, 2, 3, 4, 5, 6, 8 and 7.
  static constexpr std::array<ShopTab, kTabCount> kTabs = {{{1, "weapon", "shop_tab_weapons"},
                                                            {2, "armor", "shop_tab_armour"},
                                                            {3, "helmet", "shop_tab_helmets"},
                                                            {4, "charm", "shop_tab_charms"},
                                                            {5, "tonic", "shop_tab_tonics"},
                                                            {6, "plain", "shop_tab_goods"},
                                                            {8, "pack", "shop_tab_packs"},
                                                            {7, "store", "shop_tab_store"}}};
  // The rules' item action types the panels use.
  static constexpr int kEquipAction = 5;
  static constexpr int kTakeOffAction = 6;
  static constexpr int kSellAction = 7;
  static constexpr int kProcessAction = 15;

  static constexpr const char* kCanvasName = "InventoryCanvas";
  // Under the hub's canvas (its header, tabs and pull-down menu draw over the screen).
  static constexpr int kCanvasOrder = -1;

  const char* TypeName() const override { return "InventoryScreen"; }

  // The kind value of tab index (0 outside 0 to 7) and of the current tab.
  static int KindOfTab(int index);
  int GetTabKind() const { return KindOfTab(tab_); }
  // The tab listing the category; -1 for a category no tab lists.
  static int TabOfCategory(const std::string& category);
  int CurrentTab() const { return tab_; }
  const std::string& Filter() const { return filter_; }
  // The tab's products the list shows: owned and buyable, in the catalogue's order; the filter
  // (when not empty) keeps those whose id or shown title contains it.
  std::vector<ShopItemPtr> TabProducts(int index) const;
  bool FilterAccepts(const ShopItem& product) const;

  // Switches to the tab of the kind code and sets the list filter; a code no tab has changes
  // nothing.
  void SelectTab(int tabCode, const std::string& filter);
  // The tab at the index (a press on it); the list shows from its first entry.
  void ShowTabIndex(int index);
  // Selects the product of the name in the current tab, else in the tab that lists it.
  void SelectEntry(const std::string& name);
  // Selects the catalogue product of the key (in the tab of the slot when it lists it, else in
  // its own tab) as the shown item and in the purchase panel. An unknown key clears both.
  void SelectSlotEntry(int slot, const std::string& key);
  // Shows the product when the current filter accepts it.
  void ShowProduct(const ShopItemPtr& product);

  // The panels, built on first use.
  void EnsurePanels();
  engine::Ref<PurchasePanel> EnsurePurchasePanel();
  // The store's busy overlay a money product is bought through, made on first use.
  engine::Ref<ServicePanel> GetServicePanel();
  engine::Ref<PurchasePanel> purchasePanel;
  engine::Ref<ItemListView> itemList;
  engine::Ref<ItemView> itemView;
  engine::Ref<ItemDetailView> detailPanel;
  engine::Ref<InventorySlidePanel> slidePanel;
  std::array<engine::Ref<engine::Button>, kTabCount> tabButtons{};

  // The selected item view; an empty view while nothing is selected.
  const SelectedItemView& get_Selected() const { return selected_; }
  void SelectItem(SelectedItemView view) { selected_ = std::move(view); }
  void ClearSelectedItem();

  // The registry entry of the second panel's selected view; empty while none is selected.
  const std::string& GetSecondPanelEntry() const { return second_panel_entry_; }
  void SelectSecondPanelEntry(std::string entry) { second_panel_entry_ = std::move(entry); }
  void ResetSecondPanelSelection() { second_panel_entry_.clear(); }

  // Refreshes the four panels from the profile, in turn: the list, the item view, the detail
  // panel, the purchase panel.
  void RefreshPanels();
  // How many times the panels were refreshed.
  int panelRefreshes() const { return panel_refreshes_; }

  // The actions on the shown product, each one call of the rules' item dispatcher; 1 done.
  int Equip();
  int TakeOff();
  int Sell();
  // The first recipe serving the item's category, started as an item process.
  int Upgrade();
  // A container's chances (window 40); false for a product without contents.
  bool ShowChances();

  // Shows a section of the screen (6: the shop's default section, the store tab).
  void ShowSection(int section);
  int Section() const { return section_; }
  std::string DumpState() const override;

 protected:
  // The hub's tracked-item counters slide in over this screen; the screen manager hides them
  // when it leaves.
  void OnShown() override;
  void OnDestroy() override;

 private:
  int Perform(int type, const ShopItemPtr& item);
  void RefreshSelection();
  void OnPurchaseChanged();
  void OnSlideMoved();
  SelectedItemView selected_;
  engine::Ref<ServicePanel> servicePanel_;
  std::string second_panel_entry_;
  std::string filter_;
  int panel_refreshes_ = 0;
  int section_ = 0;
  int tab_ = 0;
  bool refreshing_ = false;
};

// The name the game's other folders use for screen 3.
using ScreenC = InventoryScreen;

}  // namespace riposte
