#include "screens/collection/collection_screen.h"

#include "foundation/log.h"

namespace riposte {

void CollectionScreen::SelectCell(const engine::Ref<PulseCell>& cell) {
  if (cell.get() == selected_.get()) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = cell;
  if (!cell) return;
  cell->SetSelected(true);
  if (!activeListHolder) return;
  if (auto row = engine::RefCast<CollectionRowCell>(cell->Owner())) activeListHolder->SetActiveList(row->List());
  activeListHolder->Select(cell);
}

bool CollectionScreen::StartCollect(const ChoiceSlotPtr& entry) {
  if (!entry || collecting_) return false;
  Log::Error("Collection: no collect sequence on this screen for " + entry->GetItemId());
  return false;
}

}  // namespace riposte
