/*
 * Feeds a scroller with the rows a subclass builds and turns directional input into clicks on
 * cells. The holder passes a direction to its list, which walks the rows from the current one
 * until it meets a different item and activates that. Two positions are kept side by side: the
 * index of the centred cell, which is saved and restored, and the current item, which is set by
 * selection or taken from the centred cell when first asked for. Init has to run before the list
 * hears of centring changes, and Shutdown ends that subscription.
 */
#include "screens/collection/collection_tab_list.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"
#include "rules/game_rules.h"
#include "rules/list_position_store.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

void CollectionTabList::Init() {
  if (scroller) {
    scroller->SetCellPrefab(cellPrefab);
    scroller->Setup(this, this);
    // The flag keeps a second Init from adding the handler twice, which would run every focus
    // change twice.
    if (!subscribed_) {
      scroller->CenteredCellChanged().Add(this, &CollectionTabList::HandleFocusedCell);
      subscribed_ = true;
    }
  }
  Rebuild();
  // Each list starts hidden, after its rows are built.
  gameObject()->SetActive(false);
}

void CollectionTabList::Shutdown() {
  // The flag makes a repeated call harmless, as when OnDestroy follows an explicit Shutdown.
  if (scroller && subscribed_) {
    scroller->CenteredCellChanged().Remove(
        engine::Delegate<void(engine::Ref<ScrollerCell>)>::Of(this, &CollectionTabList::HandleFocusedCell));
  }
  subscribed_ = false;
}

void CollectionTabList::OnDestroy() { Shutdown(); }

float CollectionTabList::PrefabCellHeight() {
  // Only a positive height is kept, so a rectangle that still measures 0 is measured again on the
  // next call.
  if (prefab_cell_height_ <= 0.0f && cellPrefab) {
    if (auto rect = engine::RefCast<engine::RectTransform>(cellPrefab->transform())) {
      prefab_cell_height_ = rect->rect().height;
    }
  }
  return prefab_cell_height_;
}

void CollectionTabList::Rebuild() {
  BuildRows();
  if (scroller) scroller->Reload();
}

void CollectionTabList::RefreshVisibleCells() {
  if (!scroller) return;
  for (const auto& [index, cell] : scroller->CellMap().Cells()) {
    // Setting a cell's own index again refills it in place, without a reload of the scroller.
    if (cell) cell->SetIndex(index);
  }
}

void CollectionTabList::OnScrollerFocus() {
  if (scroller) OnCellFocused(scroller->CenteredCell());
}

void CollectionTabList::OnCellFocused(const engine::Ref<ScrollerCell>& cell) {
  // Without a cell the last index stays. What gets saved is read from the scroller's centred cell,
  // not from this argument.
  if (cell) focused_index_ = cell->Index();
  SaveFocus();
}

void CollectionTabList::SaveFocus() {
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  GameRules::ListPositions().Set(StateKey(), focused ? focused->Index() : 0);
}

void CollectionTabList::RestoreFocus() {
  const int index = GameRules::ListPositions().Get(StateKey());
  // The list may have become shorter since the index was saved: with 5 rows a saved 5 is ignored
  // and the list stays where it is.
  if (index >= 0 && index < Count()) JumpTo(index, 0.0f);
}

void CollectionTabList::JumpTo(int index, float duration) {
  if (scroller) scroller->JumpToIndex(index, duration);
}

void CollectionTabList::JumpToFirst(float duration) { JumpTo(0, duration); }
void CollectionTabList::JumpToLast(float duration) { JumpTo(Count() - 1, duration); }

bool CollectionTabList::JumpToNext(float duration) {
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  if (!focused) return false;
  // Clamped to the last row: in a list of 5, index 4 gives min(5, 4) = 4. The result is still true
  // there, since false only means that no cell is centred.
  JumpTo(std::min(focused->Index() + 1, Count() - 1), duration);
  return true;
}

bool CollectionTabList::JumpToPrevious(float duration) {
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  if (!focused) return false;
  JumpTo(std::max(focused->Index() - 1, 0), duration);
  return true;
}

void CollectionTabList::JumpToIndexAnimated(ScrollerView& view, int index) {
  (void)view;
  JumpTo(index, kAnimatedJumpSeconds);
}

engine::Ref<ScrollerCell> CollectionTabList::NextCell(const engine::Ref<ScrollerCell>& cell) const {
  if (!cell || !scroller) return nullptr;
  return scroller->GetVisibleCell(cell->Index() + 1);
}

engine::Ref<ScrollerCell> CollectionTabList::PreviousCell(const engine::Ref<ScrollerCell>& cell) const {
  if (!cell || !scroller) return nullptr;
  return scroller->GetVisibleCell(cell->Index() - 1);
}

engine::Ref<PulseCell> CollectionTabList::ItemOf(const engine::Ref<ScrollerCell>& cell) const {
  if (!cell) return nullptr;
  return cell->GetComponentInChildren<PulseCell>(true);
}

// Once found, the item is remembered until SetCurrentItem replaces it, so scrolling alone does not
// change the answer. Selection and the centred cell can therefore differ.
engine::Ref<PulseCell> CollectionTabList::CurrentItem() {
  if (current_item_) return current_item_;
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  if (!focused) return nullptr;
  current_item_ = ItemOf(focused);
  return current_item_;
}

engine::Ref<ScrollerCell> CollectionTabList::CurrentCell() {
  if (const engine::Ref<PulseCell> item = CurrentItem()) {
    if (auto row = engine::RefCast<ScrollerCell>(item->Owner())) return row;
  }
  return scroller ? scroller->CenteredCell() : nullptr;
}

namespace {

// From the current cell along one way to the first cell whose item is another one; clicked.
bool SelectAlong(CollectionTabList& list, bool forward) {
  // A marked list refuses the move before any cell is looked at.
  if (MarkerFlag::IsMarked(list.gameObject().get())) return false;
  const engine::Ref<PulseCell> current = list.CurrentItem();
  engine::Ref<ScrollerCell> cell = list.CurrentCell();
  while (cell) {
    const engine::Ref<PulseCell> item = list.ItemOf(cell);
    // Rows without an item are passed over, and so is the current item itself. The starting row is
    // tested too, so if the current item is not the one ItemOf gives for its row, that one is
    // clicked first.
    if (item && item.get() != current.get()) {
      item->Activate();
      return true;
    }
    cell = forward ? list.NextCell(cell) : list.PreviousCell(cell);
  }
  return false;
}

}  // namespace

bool CollectionTabList::SelectPrevious() { return SelectAlong(*this, false); }
bool CollectionTabList::SelectNext() { return SelectAlong(*this, true); }

bool CollectionTabList::IsScrolledPastMiddle() {
  if (!scroller) return false;
  const engine::Ref<ScrollerCell> focused = scroller->CenteredCell();
  const float size = GetCellSize(*scroller, focused ? focused->Index() : 0);
  // Measured against the height of the centred row, or of row 0 without one. For a row 200 high
  // the limit is 0.45 * 200 = 90: a remaining distance of 91 locks the list, 90 does not.
  return scroller->DistanceToTarget() > kLockShare * size;
}

bool CollectionTabList::IsAtFirst() const {
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  // Either index is enough: the cell centred now or the last one recorded by OnCellFocused.
  // Without a centred cell only the recorded one counts.
  if (focused) return focused->Index() == 0 || focused_index_ == 0;
  return focused_index_ == 0;
}

bool CollectionTabList::IsAtLast() const {
  const int count = scroller ? scroller->GetItemCount() : 0;
  const engine::Ref<ScrollerCell> focused = scroller ? scroller->CenteredCell() : nullptr;
  // As above, either index may be the last: with 5 rows that is index 4.
  return (focused && focused->Index() + 1 == count) || focused_index_ + 1 == count;
}

bool CollectionTabList::Move(int direction) {
  switch (direction) {
    case 0:
      return SelectPrevious();
    case 1:
      return SelectNext();
    default:
      return MoveSideways(direction);
  }
}

bool CollectionTabList::IsBlocked(int direction) {
  switch (direction) {
    case 0:
      return IsAtFirst();
    case 1:
      return IsAtLast();
    default:
      // Unless a subclass overrides it, sideways is always blocked, so the holder stops before the
      // sound and the move.
      return IsBlockedSideways(direction);
  }
}

void ActiveListHolder::SetActiveList(const engine::Ref<CollectionTabList>& list) {
  // Passing the list that is already active turns its focus off and on again, so it ends focused.
  if (list_) list_->SetFocused(false);
  list_ = list;
  if (list_) list_->SetFocused(true);
}

engine::Ref<PulseCell> ActiveListHolder::CurrentItem() {
  if (!list_) {
    Log::Error(kNoListText);
    return nullptr;
  }
  return list_->CurrentItem();
}

void ActiveListHolder::Select(const engine::Ref<PulseCell>& item) {
  if (!list_) {
    Log::Error(kNoListText);
    return;
  }
  list_->Select(item);
}

// Without a list this says not blocked, so a caller has to check for a list separately, as
// MoveInDirection does.
bool ActiveListHolder::IsBlocked(int direction) const { return list_ && list_->IsBlocked(direction); }

void ActiveListHolder::ActivateCurrent(bool withSound) {
  if (withSound) SoundCues::Play5(1.0f);
  if (const engine::Ref<PulseCell> item = CurrentItem()) item->Activate();
}

void ActiveListHolder::MoveInDirection(int direction) {
  try {
    if (!list_) {
      Log::Error(kNoListText);
      return;
    }
    // Tested before the sound, so a push against the edge or during a scroll is silent. After this
    // point the sound plays even if Move then finds nothing to select.
    if (list_->IsLocked() || list_->IsBlocked(direction)) return;
    SoundCues::Play5(1.0f);
    list_->Move(direction);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e, this);
  }
}

}  // namespace riposte
