/*
 * Keeps the state of the shop and equipment screen (tab, filter, section and selection) and brings
 * its panels in line with it. A choice from a row, link or tab ends in SelectSlotEntry, which sets
 * the selection, switches the tab if needed, hands the product to the purchase panel and calls
 * RefreshPanels. Actions run through GameRules and then refresh the panels and the hub, because
 * the rules may have changed what is owned. The panels are built on first need by EnsurePanels, so
 * code that relies on them calls it first.
 */
#include "screens/inventory_screen.h"

#include <algorithm>

#include "content/config/object_registry.h"
#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/offer_item.h"
#include "profile/player_profile.h"
#include "quests/scripted_step.h"
#include "rules/game_rules.h"
#include "screens/hub/hub_navigation.h"
#include "screens/internal/inventory/inventory_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace {

// Looked up anew at each call; null also when no profile is loaded, so callers treat that as not
// owned.
std::shared_ptr<ItemRecord> OwnedRecord(const ShopItem& product) {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetInventory().FindItem(product.Id) : nullptr;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

int InventoryScreen::KindOfTab(int index) {
  return index >= 0 && index < kTabCount ? kTabs[static_cast<std::size_t>(index)].kind : 0;
}

// Returns -1 for a category without a tab, which SelectSlotEntry takes as staying on the current
// tab.
int InventoryScreen::TabOfCategory(const std::string& category) {
  for (int i = 0; i < kTabCount; ++i) {
    if (category == kTabs[static_cast<std::size_t>(i)].category) return i;
  }
  return -1;
}

bool InventoryScreen::FilterAccepts(const ShopItem& product) const {
  // Matching is by case-sensitive substring, on the id or on the title as shown, so results can
  // differ with the language. An empty filter accepts everything.
  return filter_.empty() || Contains(product.Id, filter_) || Contains(ShownTitle(product), filter_);
}

std::vector<ShopItemPtr> InventoryScreen::TabProducts(int index) const {
  std::vector<ShopItemPtr> products;
  if (index < 0 || index >= kTabCount) return products;
  const std::string category = kTabs[static_cast<std::size_t>(index)].category;
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    // Variants get no row of their own.
    if (!product || product->Category != category || product->IsVariant()) continue;
    // A product the shop does not offer stays listed while the player owns it.
    if (!product->Available && !OwnedRecord(*product)) continue;
    if (FilterAccepts(*product)) products.push_back(product);
  }
  // The packs the game server sells follow the catalogue's own, those on offer now.
  if (category == catalog_names::kCategories[catalog_names::kPackCategory]) {
    // Offers are built anew here and again in SelectSlotEntry, so they are matched by id and not
    // by pointer.
    for (const auto& offer : GameData::BuildOfferItems()) {
      if (offer && offer->Shown && FilterAccepts(*offer)) products.push_back(offer);
    }
  }
  return products;
}

engine::Ref<ServicePanel> InventoryScreen::GetServicePanel() {
  if (servicePanel_) return servicePanel_;
  // The canvas must exist before the overlay can be hung under it; the screen's own transform is
  // the fallback.
  EnsurePanels();
  const engine::Ref<engine::Transform> canvas = transform()->Find(kCanvasName);
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(
      "StoreOverlay", canvas ? canvas : engine::Ref<engine::Transform>(transform()));
  // Made inactive before the component goes on, so creating the overlay does not show it.
  go->SetActive(false);
  servicePanel_ = go->AddComponent<ServicePanel>();
  return servicePanel_;
}

void InventoryScreen::EnsurePanels() {
  // BuildList sets itemList, so the nested EnsurePanels call from ShowTabIndex below returns here
  // at once and the two do not loop.
  if (itemList) return;
  inventory_prefab::Build(*this);
  if (purchasePanel) purchasePanel->Changed().Add(this, &InventoryScreen::OnPurchaseChanged);
  if (slidePanel) slidePanel->MoveFinished.Add(this, &InventoryScreen::OnSlideMoved);
  // Passing the current tab fills the list without counting as a change, so no product gets
  // selected by building.
  ShowTabIndex(tab_);
}

engine::Ref<PurchasePanel> InventoryScreen::EnsurePurchasePanel() {
  EnsurePanels();
  return purchasePanel;
}

void InventoryScreen::ShowTabIndex(int index) {
  if (index < 0 || index >= kTabCount) return;
  // Compared before tab_ is overwritten on the next line.
  const bool changed = index != tab_;
  // Set ahead of EnsurePanels: a first build fills the list for tab_ in a nested call, which has
  // to see the new index.
  tab_ = index;
  EnsurePanels();
  for (int i = 0; i < kTabCount; ++i) {
    const auto& button = tabButtons[static_cast<std::size_t>(i)];
    // The shown tab reads as pressed: it takes no press of its own.
    if (button) button->set_interactable(i != tab_);
  }
  const std::string keep = selected_.definition ? selected_.definition->Id : std::string();
  if (!itemList) return;
  itemList->Fill(TabProducts(tab_), keep);
  // On the same tab only the rows and tab buttons are redone, for instance after a new filter; the
  // selection stays.
  if (!changed) return;
  // The detail panel follows the tab: its first row, or nothing on an empty tab.
  const auto& entries = itemList->Entries();
  // SelectSlotEntry selects a product first and switches the tab after. Finding it among the new
  // rows keeps the first row from replacing it.
  const bool kept = std::any_of(entries.begin(), entries.end(), [&keep](const ShopItemPtr& p) { return p && p->Id == keep; });
  if (kept) return;
  if (!entries.empty()) {
    SelectSlotEntry(tab_, entries.front()->Id);
    return;
  }
  ClearSelectedItem();
  // Otherwise the purchase panel would go on offering the product of the tab just left.
  if (purchasePanel) purchasePanel->SetProduct(nullptr);
  RefreshPanels();
}

void InventoryScreen::SelectTab(int tabCode, const std::string& filter) {
  for (int i = 0; i < kTabCount; ++i) {
    if (KindOfTab(i) != tabCode) continue;
    // The filter goes in before ShowTabIndex, which lists the products through it. A code without
    // a tab changes nothing and is only logged.
    filter_ = filter;
    section_ = tabCode;
    ShowTabIndex(i);
    return;
  }
  Log::InfoFormat("Inventory screen: no tab of kind {0}", tabCode);
}

void InventoryScreen::SelectEntry(const std::string& name) {
  // An empty name leaves the selection alone, whereas SelectSlotEntry would clear it for an empty
  // key.
  if (name.empty()) return;
  SelectSlotEntry(tab_, name);
}

void InventoryScreen::SelectSlotEntry(int slot, const std::string& key) {
  ShopItemPtr product = key.empty() ? nullptr : ShopCatalog::Instance().FindById(key);
  // A game-server pack is no catalogue product: the offers on show have it.
  if (!product && !key.empty()) {
    for (const auto& offer : GameData::BuildOfferItems()) {
      if (offer && offer->Shown && offer->Id == key) product = offer;
    }
  }
  if (product) {
    const int own = TabOfCategory(product->Category);
    // The slot counts only if the product belongs there: slot 2 with a product of tab 5 gives 5. A
    // category without a tab gives -1, and the tab is left as it is.
    const int wanted = slot >= 0 && slot < kTabCount && TabOfCategory(product->Category) == slot ? slot : own;
    SelectedItemView view;
    view.definition = product;
    view.record = OwnedRecord(*product);
    // The selection comes before the tab switch so that ShowTabIndex can recognise the product in
    // the new list.
    SelectItem(std::move(view));
    if (wanted >= 0 && wanted != tab_) {
      ShowTabIndex(wanted);
    }
  } else {
    ClearSelectedItem();
  }
  // With the tab unchanged nothing above has built the panels, and purchasePanel is empty until
  // they are.
  EnsurePanels();
  if (purchasePanel) purchasePanel->SetProduct(product);
  RefreshPanels();
  // Choosing a product brings a closed column back in at the default speed; clearing the selection
  // does not move it.
  if (product && slidePanel && !slidePanel->IsOpen()) slidePanel->SetOpen(true, -1.0f);
}

void InventoryScreen::ShowProduct(const ShopItemPtr& product) {
  if (!product || !FilterAccepts(*product)) return;
  SelectSlotEntry(TabOfCategory(product->Category), product->Id);
}

void InventoryScreen::ClearSelectedItem() {
  // Only the item view is emptied here; the other panels follow when the caller runs
  // RefreshPanels.
  selected_ = SelectedItemView();
  if (itemView) itemView->Show(nullptr, nullptr);
}

void InventoryScreen::RefreshSelection() {
  // Buying or selling can create or remove the record, so the one held is replaced by what the
  // profile has now.
  if (selected_.definition) selected_.record = OwnedRecord(*selected_.definition);
}

void InventoryScreen::RefreshPanels() {
  // Should a panel raise Changed while it is being redrawn, the call ends here instead of starting
  // a second round inside the first.
  if (refreshing_) return;
  ++panel_refreshes_;
  refreshing_ = true;
  // Read once before the panels are drawn, so they all show the same record.
  RefreshSelection();
  const std::string selectedId = selected_.definition ? selected_.definition->Id : std::string();
  if (itemList) itemList->Refresh(selectedId);
  if (itemView) itemView->Show(selected_.definition, selected_.record);
  if (detailPanel) detailPanel->Refresh(selected_.definition, selected_.record);
  if (purchasePanel && purchasePanel->Product()) {
    purchasePanel->UpdateView();
    // One of a worn kind is enough: an owned weapon, armour, helmet or charm is not offered again,
    // unless what the panel offers is its buy-out or its upgrade.
    const bool owned = selected_.record && selected_.record->Count() > 0 && selected_.definition &&
                       ItemDetailView::IsWearable(*selected_.definition);
    // An owned helmet with no button to show hides the panel; with an upgrade button it stays. A
    // product that is not wearable keeps the panel however many are owned.
    purchasePanel->gameObject()->SetActive(!owned || !purchasePanel->VisibleButtons().empty());
  }
  refreshing_ = false;
}

void InventoryScreen::OnPurchaseChanged() {
  // The panel's own refresh after a purchase: the other panels show what the rules changed.
  if (!refreshing_) RefreshPanels();
  HubNavigation::UpdateIfPresent();
}

void InventoryScreen::OnSlideMoved() {
  // Runs when the move has finished, so the list's switch changes at the end of the slide and not
  // at the press.
  if (itemList && slidePanel) itemList->SetSwitch(slidePanel->IsOpen());
}

int InventoryScreen::Perform(int type, const ShopItemPtr& item) {
  if (!item) return 0;
  // The rules get the current record, not one held since the last selection. The panels are
  // refreshed afterwards even for a result of 0.
  RefreshSelection();
  const int result = GameRules::PerformItemAction(item, selected_.record, type, 1, std::string());
  RefreshPanels();
  HubNavigation::UpdateIfPresent();
  return result;
}

int InventoryScreen::Equip() { return Perform(kEquipAction, selected_.definition); }

int InventoryScreen::TakeOff() { return Perform(kTakeOffAction, selected_.definition); }

int InventoryScreen::Sell() {
  // The refusal below is judged on the record, so that has to be current first.
  RefreshSelection();
  if (!selected_.definition) return 0;
  // A sale that would leave the category bare is told, not silently dropped.
  const GameRules::SaleRefusal refusal = GameRules::RefusedSale(*selected_.definition, selected_.record.get());
  if (refusal != GameRules::SaleRefusal::None) {
    WindowHelpers::ShowMessageBox(GameRules::kSaleRefusedTitle, GameRules::SaleRefusalText(refusal),
                                  std::string(WindowHelpers::kOkCaption), std::nullopt, nullptr);
    return 0;
  }
  return Perform(kSellAction, selected_.definition);
}

int InventoryScreen::Upgrade() {
  RefreshSelection();
  // Only something owned can be upgraded; without a record there is nothing to apply a recipe to.
  if (!selected_.record) return 0;
  const std::string scheme = ItemDetailView::UpgradeScheme(*selected_.record);
  const std::shared_ptr<ItemProcess> process =
      scheme.empty() ? nullptr : GameRules::CreateItemProcess(selected_.record, scheme);
  if (!process) {
    Log::InfoFormat("Inventory screen: nothing upgrades {0}", selected_.record->GetId());
    return 0;
  }
  // A refused check is told by the rules; an upgrade that passes it and still cannot run (no
  // next level, one already running) is told here, so the press never goes unanswered.
  const bool passesCheck = GameRules::CheckItemAction(*process, kProcessAction, 1).Allowed();
  // The check was asked before this call because running the process can change what it would
  // answer.
  const int result = GameRules::PerformItemAction(process, selected_.record, kProcessAction, 1, std::string());
  if (result == 0 && passesCheck) GameRules::ShowProcessRefusal(process);
  RefreshPanels();
  HubNavigation::UpdateIfPresent();
  return result;
}

bool InventoryScreen::ShowChances() {
  if (!selected_.definition || !PurchasePanel::HasContents(*selected_.definition)) return false;
  EnsurePanels();
  if (purchasePanel) purchasePanel->Buy();
  // True says that the product has contents; the outcome of Buy is not passed on.
  return true;
}

void InventoryScreen::ShowSection(int section) {
  SelectTab(section, filter_);
  // Set again because SelectTab leaves section_ untouched when no tab has this kind.
  section_ = section;
}

void InventoryScreen::OnShown() {
  SimpleScreen::OnShown();
  HubNavigation::ShowItemCountersIfPresent(true);
  EnsurePanels();
  // A shop link names the section and the product to show: it is selected there, as a row
  // would be; a tab step names the tab and its entry.
  if (const auto* link = std::any_cast<ScreenArgs>(&args())) {
    // The pointer form of any_cast gives null for another type of arguments, so each branch runs
    // only for its own kind. A section of 0 or less keeps the current tab.
    if (link->screen > 0) ShowSection(link->screen);
    if (!link->second.empty() && ShopCatalog::Instance().FindById(link->second)) {
      SelectSlotEntry(TabOfCategory(ShopCatalog::Instance().FindById(link->second)->Category), link->second);
      return;
    }
  } else if (const auto* tab = std::any_cast<InventoryTabArgs>(&args())) {
    // A tab step starts without a filter, so one left from an earlier visit cannot hide its entry.
    SelectTab(tab->tabCode, std::string());
    SelectEntry(tab->item);
    if (selected_.definition) return;
  }
  // Reached when the arguments led to no selection or there were none. An earlier selection is
  // kept; otherwise the first row is opened, and an empty list stays as it is.
  if (itemList && !selected_.definition) itemList->OpenEntry(0, false);
}

void InventoryScreen::OnDestroy() {
  // The events hold this object as their receiver, so it is taken out before it goes away.
  if (purchasePanel) purchasePanel->Changed().RemoveAll(this);
  if (slidePanel) slidePanel->MoveFinished.RemoveAll(this);
  SimpleScreen::OnDestroy();
}

// Tab and kind are always written, the rest only when set, as in "tab=2 kind=4 filter=ring
// refreshes=3".
std::string InventoryScreen::DumpState() const {
  std::string out = "tab=" + engine::FormatInt(tab_) + " kind=" + engine::FormatInt(GetTabKind());
  const auto add = [&out](const std::string& part) { out += " " + part; };
  if (selected_.definition) add("selected=" + selected_.definition->Id);
  if (!filter_.empty()) add("filter=" + filter_);
  if (!second_panel_entry_.empty()) add("entry=" + second_panel_entry_);
  if (panel_refreshes_ > 0) add("refreshes=" + engine::FormatInt(panel_refreshes_));
  return out;
}

}  // namespace riposte
