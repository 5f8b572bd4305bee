/*
 * Lays collected items out two to a row and moves a selection through them. AddItem fills the open
 * row, the last one, and begins another when it holds two; an index by id points to the same
 * entries, so a repeated item is updated instead of added. The rows are the scroller's data: a new
 * row needs a reload, while a second entry only rebinds the row's view. The selection is a cell
 * plus a remembered column, which vertical moves follow from row to row.
 */
#include "screens/collection/item_pair_grid.h"

#include <algorithm>
#include <cmath>

#include "fight/loadout/move_list.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/widgets/ui_element.h"

namespace riposte {
namespace {

// Collected items show as taken entries of level 0, of the grid's own kind.
constexpr int kDisplayKind = 3;

}  // namespace

void ItemPairGrid::Setup() {
  if (!scroller) return;
  scroller->SetCellPrefab(rowPrefab);
  scroller->Setup(this, nullptr);
  if (const auto& profile = GameData::Profile()) {
    // No refresh per item, because the single Reload after the loop shows them all.
    for (const ProfileDefinitionEntryPtr& entry : profile->GetDefinitionList().GetEntries()) AddItem(entry, false);
  }
  scroller->Reload();
  scroller->JumpToIndex(0, 0.0f);
}

ChoiceSlotPtr ItemPairGrid::FindEntry(const std::string& id) const {
  const auto found = by_id_.find(id);
  return found == by_id_.end() ? nullptr : found->second;
}

void ItemPairGrid::AddItem(const ProfileDefinitionEntryPtr& item, bool refresh) {
  if (!item || !item->GetDefinition()) return;
  const std::shared_ptr<ItemDefinition>& definition = item->GetDefinition();
  const std::string alias = definition->text2;
  if (ChoiceSlotPtr shown = FindEntry(definition->GetId())) {
    // The row and the id index share this entry, so changing it here keeps the item's place in the
    // grid.
    shown->SetDefinition(definition);
    shown->SetAlias(alias);
    return;
  }
  // Items that are known moves are left out of this grid.
  if (MoveList::Instance().FindById(definition->GetId())) return;
  auto entry = std::make_shared<ChoiceSlot>(definition, 0, ChoiceSlot::kTaken, kDisplayKind);
  entry->SetAlias(alias);
  by_id_.emplace(definition->GetId(), entry);
  // With three new items the first two share row 0 and the third opens row 1.
  if (!open_row_ || open_row_->entries.size() >= 2) {
    open_row_ = std::make_shared<Row>();
    open_row_->entries.push_back(entry);
    rows_.push_back(open_row_);
    if (refresh && scroller) {
      // The position is read before the reload and put back after it, so a new row does not move
      // the player's view.
      const float position = scroller->Position();
      scroller->Reload();
      scroller->SetPosition(position);
    }
  } else {
    open_row_->entries.push_back(entry);
    // If the row has no view now, nothing is lost: GetCellView binds both entries when the
    // scroller asks for the row.
    if (auto view = RowViewOf(open_row_.get())) view->BindPlain(open_row_->entries, nullptr, kSpacing);
  }
  if (emptyState) emptyState->SetActive(false);
}

void ItemPairGrid::Clear() {
  // The open row must go together with the rows, or the next item would join a row the scroller no
  // longer knows.
  open_row_ = nullptr;
  rows_.clear();
  by_id_.clear();
  selected_ = nullptr;
  // 0 means no column chosen yet; CurrentColumn then works one out again.
  column_ = 0;
  if (scroller) scroller->Reload();
  if (emptyState) emptyState->SetActive(true);
}

bool ItemPairGrid::HasRows() { return scroller && scroller->GetItemCount() > 0; }

void ItemPairGrid::JumpToRow(int index) {
  if (scroller) scroller->JumpToIndex(index, kJumpSeconds);
}

int ItemPairGrid::IndexOfRow(const Row* row) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].get() == row) return static_cast<int>(i);
  }
  return -1;
}

engine::Ref<PairRowView> ItemPairGrid::RowViewOf(const Row* row) const {
  const int index = IndexOfRow(row);
  if (index < 0 || !scroller) return nullptr;
  return engine::RefCast<PairRowView>(scroller->GetVisibleCell(index));
}

engine::Ref<PairRowView> ItemPairGrid::NextRowView(const engine::Ref<PairRowView>& view) const {
  if (!view || !scroller) return nullptr;
  return engine::RefCast<PairRowView>(scroller->GetVisibleCell(view->Index() + 1));
}

engine::Ref<PairRowView> ItemPairGrid::PreviousRowView(const engine::Ref<PairRowView>& view) const {
  if (!view || !scroller) return nullptr;
  return engine::RefCast<PairRowView>(scroller->GetVisibleCell(view->Index() - 1));
}

int32_t ItemPairGrid::CurrentColumn() {
  if (column_ != 0) return column_;
  const auto view = selected_;
  // The selected cell decides unless its slot is 0 or the single one; then the first column is
  // taken. The result is stored, so it holds until the column is set again.
  column_ = view && view->Slot() != RewardTrackView::kSingle && view->Slot() != 0 ? view->Slot()
                                                                                : RewardTrackView::kFirst;
  return column_;
}

engine::Ref<PairRowView> ItemPairGrid::ActiveRowView() const {
  if (selected_) {
    if (auto row = engine::RefCast<PairRowView>(selected_->Owner())) return row;
  }
  return scroller ? engine::RefCast<PairRowView>(scroller->CenteredCell()) : nullptr;
}

engine::Ref<RewardTrackView> ItemPairGrid::SelectedCell() {
  if (selected_) return selected_;
  if (auto row = scroller ? engine::RefCast<PairRowView>(scroller->CenteredCell()) : nullptr) {
    // With nothing selected, the centred row's cell in the current column becomes the selection,
    // without being activated.
    selected_ = row->ViewByKind(CurrentColumn());
  }
  return selected_;
}

void ItemPairGrid::SetSelectedCell(const engine::Ref<RewardTrackView>& view) {
  selected_ = view;
  // Clearing the selection keeps the column, so the next move stays in it.
  if (view) SetColumn(view->Slot());
}

bool ItemPairGrid::MoveVertical(bool up) {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  engine::Ref<PulseCell> reference = selected_;
  engine::Ref<PairRowView> row = ActiveRowView();
  // Without a selection this decides whether the active row itself can be the target. In the first
  // column, a move down skips that row's first view and goes on to the next row, while a move up
  // lands on that first view.
  if (!reference && row) reference = up ? engine::Ref<PulseCell>(row->secondView) : engine::Ref<PulseCell>(row->firstView);
  const int32_t kind = CurrentColumn();
  while (row) {
    engine::Ref<RewardTrackView> view;
    if (kind == RewardTrackView::kSecond) {
      // A row with only one entry shown offers its first view to a move along the second column.
      view = row->SecondShown() ? row->secondView : row->firstView;
    } else if (kind == RewardTrackView::kFirst) {
      view = row->firstView;
    }
    if (view && view.get() != reference.get()) {
      // Selected before it is activated, so whatever the click runs already finds the new cell
      // here.
      SetSelectedCell(view);
      view->Activate();
      return true;
    }
    row = up ? PreviousRowView(row) : NextRowView(row);
  }
  return false;
}

bool ItemPairGrid::MoveSideways(bool right) {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  engine::Ref<PairRowView> row = ActiveRowView();
  if (!row) return false;
  // A row without its second view sends a right move to its first.
  engine::Ref<RewardTrackView> view = right && row->SecondShown() ? row->secondView : row->firstView;
  if (!view) return false;
  SetSelectedCell(view);
  view->Activate();
  return true;
}

bool ItemPairGrid::IsScrolledPastQuarter() {
  if (!scroller) return false;
  // The rows share one height, so no centred cell is needed to find the limit.
  return scroller->DistanceToTarget() > kLockShare * kRowSize;
}

bool ItemPairGrid::IsAtFirstRow() const {
  const auto row = ActiveRowView();
  return row && row->Index() == 0;
}

bool ItemPairGrid::IsAtLastRow() {
  const auto row = ActiveRowView();
  // False without an active row; with 3 rows it is true at index 2.
  return row && scroller && row->Index() + 1 == scroller->GetItemCount();
}

int ItemPairGrid::GetItemCount(ScrollerView&) { return RowCount(); }

float ItemPairGrid::GetCellSize(ScrollerView&, int) { return kRowSize; }

engine::Ref<ScrollerCell> ItemPairGrid::GetCellView(ScrollerView& view, int index) {
  auto row = view.GetCell<PairRowView>(index);
  // The range is checked before the rows are indexed; for an index outside it the cell is returned
  // unbound.
  if (row && index >= 0 && index < RowCount()) row->BindPlain(rows_[static_cast<size_t>(index)]->entries, nullptr, kSpacing);
  return row;
}

}  // namespace riposte
