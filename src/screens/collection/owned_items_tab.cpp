/*
 * Shows the player's items of the configured kind as a list of icons and tracks which one is
 * focused. Building the rows filters and sorts the inventory's records into a list that the
 * scroller then reads by index. Each cell resolves its record's definition to the one to display
 * and loads its picture. Focus tells the listeners first, then dims the held cells and restores
 * the focused one.
 */
#include "screens/collection/owned_items_tab.h"

#include <algorithm>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "ui/collection_ui_settings.h"
#include "ui/widgets/ui_element.h"

namespace riposte {
namespace {

// The pointer is borrowed from the current profile; callers fetch it anew for each use and must
// handle null when there is no profile.
Inventory* CurrentInventory() {
  const auto& profile = GameData::Profile();
  return profile ? &profile->GetInventory() : nullptr;
}

}  // namespace

void OwnedItemCell::SetItem(const ShopItemPtr& definition) {
  if (!definition) {
    Log::Error(kNoDefinitionText);
    return;
  }
  // The object is named after the given definition, while the picture below follows the displayed
  // one; the two ids may differ.
  gameObject()->set_name(std::string(kNameFormat) + definition->Id);
  ShopItemPtr shown = definition;
  if (Inventory* inventory = CurrentInventory()) {
    if (const ItemRecordPtr record = inventory->FindById(definition.get())) {
      if (ShopItemPtr display = record->GetDisplayDefinition()) shown = display;
    }
  }
  if (!shown) {
    Log::Error(std::string(kNothingOwnedText) + definition->Id);
    return;
  }
  item_ = shown;
  // A reused cell may still be dimmed to 0.5 from an earlier focus change.
  SetAlpha(1.0f);
  if (!image) return;
  image->SetPath(std::string(PulseCell::kImageFolder) + shown->Id);
  if (auto rect = engine::RefCast<engine::RectTransform>(image->transform())) {
    rect->set_sizeDelta(CollectionUiLook::IconSize());
  }
}

void OwnedItemCell::SetAlpha(float alpha) {
  ScrollerCell::SetAlpha(alpha);
  if (image) image->SetAlpha(alpha);
}

void ItemNameLabel::Show(const ShopItemPtr& definition) {
  item_ = definition;
  // The panel's title already names the item: under it stand the item's details, or nothing.
  if (!label) return;
  const bool details = definition && !definition->Details.empty();
  label->gameObject()->SetActive(details);
  if (details) label->SetAlias(definition->Details);
}

bool OwnedItemsTab::Before(const ItemRecordPtr& a, const ItemRecordPtr& b) {
  const ShopItem* left = a ? a->GetDefinition().get() : nullptr;
  const ShopItem* right = b ? b->GetDefinition().get() : nullptr;
  // Two missing definitions compare as equal, which the sort needs: if each came before the other,
  // the order would be invalid.
  if (left == nullptr || right == nullptr) return left == nullptr && right != nullptr;
  // Display number 3 with catalogue place 9 comes before number 5 with place 1; the place decides
  // between equal numbers.
  if (left->DisplayNumber != right->DisplayNumber) return left->DisplayNumber < right->DisplayNumber;
  return left->CatalogIndex < right->CatalogIndex;
}

std::vector<ItemRecordPtr> OwnedItemsTab::Collect(const std::vector<ItemRecordPtr>& records) {
  std::vector<ItemRecordPtr> kept;
  for (const ItemRecordPtr& record : records) {
    // Null records are dropped here, before Before and GetCellView read them.
    if (record && record->GetCount() > 0) kept.push_back(record);
  }
  std::stable_sort(kept.begin(), kept.end(), &OwnedItemsTab::Before);
  return kept;
}

void OwnedItemsTab::Init() {
  CollectionTabList::Init();
  RestoreFocus();
}

void OwnedItemsTab::BuildRows() {
  // Cleared first, so that without a profile the tab is empty instead of keeping old records.
  records_.clear();
  if (Inventory* inventory = CurrentInventory()) records_ = Collect(inventory->FindByCategory(CollectionUiSettings::OwnedKind(), "", true));
}

void OwnedItemsTab::OnCellFocused(const engine::Ref<ScrollerCell>& cell) {
  if (!cell) return;
  CollectionTabList::OnCellFocused(cell);
  cell_event_.Invoke(engine::RefCast<OwnedItemCell>(cell));
  if (!scroller) return;
  // The focused cell may be among the held ones, so its full alpha has to be set after this loop.
  for (const auto& [index, held] : scroller->CellMap().Cells()) {
    if (held) held->SetAlpha(0.5f);
  }
  cell->SetAlpha(1.0f);
}

bool OwnedItemsTab::FocusById(const std::string& id, float duration) {
  const int index = IndexOfId(id);
  if (index < 0) return false;
  JumpTo(index, duration);
  return true;
}

void OwnedItemsTab::MarkAllSeen() {
  Inventory* inventory = CurrentInventory();
  if (!inventory) return;
  for (const ItemRecordPtr& record : inventory->FindByCategory(CollectionUiSettings::OwnedKind(), "", false)) {
    // The mark is cleared on the definition itself, so other holders of that definition see it
    // too. The count is not tested here, unlike in Collect.
    if (record && record->GetDefinition()) record->GetDefinition()->SetNew(false);
  }
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
}

float OwnedItemsTab::GetCellSize(ScrollerView&, int) { return PrefabCellHeight(); }

engine::Ref<ScrollerCell> OwnedItemsTab::GetCellView(ScrollerView& view, int index) {
  auto cell = view.GetCell<OwnedItemCell>(index);
  // Cells outside the records are returned unfilled; this also guards the indexing below.
  if (!cell || index < 0 || index >= static_cast<int>(records_.size())) return cell;
  cell->SetList(engine::Ref<CollectionTabList>(this));
  cell->SetItem(records_[static_cast<size_t>(index)]->GetDefinition());
  return cell;
}

// False means a marked game object blocked the step. True says that the jump was requested, even
// if there is no earlier item.
bool OwnedItemsTab::Previous() {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  JumpToPrevious(kStepSeconds);
  return true;
}

bool OwnedItemsTab::Next() {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  JumpToNext(kStepSeconds);
  return true;
}

bool OwnedItemsTab::Move(int direction) {
  if (direction == 0) return Previous();
  if (direction == 1) return Next();
  return false;
}

int OwnedItemsTab::IndexOfId(const std::string& id) const {
  for (size_t i = 0; i < records_.size(); ++i) {
    // Returns the first match, and -1 when the id is not listed, which FocusById turns into false.
    if (records_[i] && records_[i]->GetId() == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace riposte
