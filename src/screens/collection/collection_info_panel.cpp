/*
 * Fills the panel from whatever is selected in the current tab. The four Show methods take the
 * same path: ShowOnly switches to the part, a missing selection is logged and ends the call, then
 * SetTitle and the part's own Show do the rest. Parts absent from the prefab are skipped
 * throughout.
 */
#include "screens/collection/collection_info_panel.h"

#include "foundation/log.h"
#include "ui/text/item_names.h"

namespace riposte {
namespace {

void CollectionInfoSetActive(const engine::Component* part, bool on) {
  if (part != nullptr) part->gameObject()->SetActive(on);
}

bool CollectionInfoPanelShown(const engine::Component* part) {
  // Reads the same flag of the part that ShowOnly sets, so the answer follows the last part
  // chosen.
  return part != nullptr && part->gameObject()->activeSelf();
}

}  // namespace

void CollectionInfoPanel::SetTitle(const std::string& alias, bool shown, int fontSize) {
  if (!title) return;
  title->SetBaseFontSize(fontSize);
  // The alias is set even when the title is to stay hidden.
  title->SetAlias(alias);
  title->gameObject()->SetActive(shown);
}

void CollectionInfoPanel::ShowOnly(Part part) {
  // Each call sets all five objects, so nothing has to remember which part was up before. The hint
  // takes its turn as the part for None.
  CollectionInfoSetActive(hint.get(), part == Part::None);
  CollectionInfoSetActive(rewardEntry.get(), part == Part::Reward);
  CollectionInfoSetActive(movePanel.get(), part == Part::Move);
  CollectionInfoSetActive(achievement.get(), part == Part::Achievement);
  CollectionInfoSetActive(ownedItem.get(), part == Part::Owned);
}

void CollectionInfoPanel::Reset() {
  if (title) title->Clear();
  ShowOnly(Part::None);
}

void CollectionInfoPanel::ShowRewardEntry(const engine::Ref<RewardTrackView>& view) {
  ShowOnly(Part::Reward);
  if (!view || !view->Entry()) {
    Log::Error(std::string(kErrorPrefix) + (view ? kNoEntry : kNoView));
    return;
  }
  const ChoiceSlotPtr& entry = view->Entry();
  // Either a hidden entry or a locked view is enough to keep the title off.
  SetTitle(ItemNameAlias(entry->GetItemId(), entry->GetText()), entry->GetState() != ChoiceSlot::kHidden && !view->IsLocked(), kTitleFontSize);
  if (rewardEntry) rewardEntry->Show(entry, view->IsLocked() ? 1 : 0);
}

void CollectionInfoPanel::ShowMove(const engine::Ref<MoveCell>& cell) {
  ShowOnly(Part::Move);
  if (!cell || !cell->HasEntry()) {
    Log::Error(std::string(kErrorPrefix) + (cell ? kNoMove : kNoCell));
    return;
  }
  SetTitle(cell->Entry().titleAlias, true, kTitleFontSize);
  if (movePanel) movePanel->Show(cell->Entry(), MoveCell::EffectPercentages(cell->Entry()));
}

void CollectionInfoPanel::ShowAchievement(const engine::Ref<AchievementView>& view) {
  ShowOnly(Part::Achievement);
  if (!view || !view->Record()) {
    Log::Error(std::string(kErrorPrefix) + (view ? kNoRecord : kNoView));
    return;
  }
  // The title takes the record's id as its alias, while the part below shows the record's name.
  SetTitle(view->Record()->id, true, kTitleFontSize);
  if (achievement) achievement->Show(view->Record(), view->Progress());
}

void CollectionInfoPanel::ShowOwnedItem(const ShopItemPtr& definition) {
  ShowOnly(Part::Owned);
  if (!definition) {
    Log::Error(std::string(kErrorPrefix) + kNoItem);
    return;
  }
  SetTitle(ItemNameAlias(definition->Id, definition->Title), true, kTitleFontSize);
  if (ownedItem) ownedItem->Show(definition);
}

engine::Ref<engine::GameObject> CollectionInfoPanel::CollectButton() const {
  // The shown test covers a null part too, so the pointer is used only after it.
  return CollectionInfoPanelShown(rewardEntry.get()) ? rewardEntry->CollectButton() : nullptr;
}

engine::Ref<engine::GameObject> CollectionInfoPanel::PreviewButton() const {
  return CollectionInfoPanelShown(movePanel.get()) ? movePanel->PreviewButton() : nullptr;
}

}  // namespace riposte
