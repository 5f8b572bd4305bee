/*
 * Keeps cells by item index in a map: storing a cell also stamps its itemIndex, and storing null
 * removes the entry.
 */
#include "ui/lists/scroller_view_least.h"

namespace riposte {

engine::Ref<ScrollerCell> ScrollerView::GetCellAt(int index) const {
  const auto it = cells_.find(index);
  return it == cells_.end() ? engine::Ref<ScrollerCell>() : it->second;
}

void ScrollerView::SetCellAt(int index, const engine::Ref<ScrollerCell>& cell) {
  if (cell) {
    cell->itemIndex = index;
    cells_[index] = cell;
  } else {
    cells_.erase(index);
  }
}

}  // namespace riposte
