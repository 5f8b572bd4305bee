/*
 * Fills the reward track's rows and moves the selection through them. The rows are borrowed from
 * the level track; the scroller asks for a count, a height and a cell, and the cell is bound anew
 * down to its one or two entry views. Focusing jumps to the row and then activates a view in it,
 * at once or, for the player's level, after the movement has ended. Vertical moves follow a
 * remembered column, which outlasts rows with a single entry.
 */
#include "screens/collection/reward_track_list.h"

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/widgets/ui_element.h"

namespace riposte {
namespace {

int32_t RewardTrackListPlayerLevel() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetProtectedInt() : 0;
}

void RewardTrackListSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The active check matters: Fill hides the second view of a one-entry row without clearing the
// entry it showed before.
bool Shows(const engine::Ref<RewardTrackView>& view, const ChoiceSlot* entry) {
  return view && view->gameObject()->activeSelf() && view->Entry().get() == entry;
}

// Clicks the entry's view once the list has come to rest on its row; ends with the list.
engine::Routine ClickWhenStopped(engine::Ref<RewardTrackList> list, ChoiceSlotPtr entry) {
  while (list && list->scroller && list->scroller->IsMoving()) co_yield nullptr;
  if (!list || !list->scroller) co_return;
  // The scroller may have come to rest on another row; then neither view matches and nothing is
  // clicked.
  auto row = engine::RefCast<PairRowView>(list->scroller->CenteredCell());
  if (!row) co_return;
  if (Shows(row->firstView, entry.get())) {
    row->firstView->Activate();
  } else if (Shows(row->secondView, entry.get())) {
    row->secondView->Activate();
  }
}

}  // namespace

// ---- segment and row

void TrackSegment::Set(bool isFirst, bool isLast, bool hasSecond) {
  RewardTrackListSetActive(above, !isFirst);
  RewardTrackListSetActive(below, !isLast);
  RewardTrackListSetActive(branch, hasSecond);
}

void PairRowView::WireView(const engine::Ref<RewardTrackView>& view) {
  if (!view) return;
  view->SetOwner(engine::Ref<engine::Component>(this));
  view->SetReference(true);
  view->SetLevel(kViewLevel);
  // A row can be bound many times, so the listener is removed before it is added; otherwise one
  // click would be reported several times.
  view->onClick().RemoveListener(this, &PairRowView::OnViewClicked);
  view->onClick().AddListener(this, &PairRowView::OnViewClicked);
}

void PairRowView::Fill(const std::vector<ChoiceSlotPtr>& entries) {
  if (firstView) {
    firstView->Show(entries.empty() ? nullptr : entries[0]);
    // The slot is set after Show, which resets it to 0. One entry gives slots 1 and 0; with two,
    // the first view's 1 is then replaced, giving 2 and 3.
    firstView->SetSlot(RewardTrackView::kSingle);
  }
  const bool two = entries.size() > 1;
  if (secondView) {
    secondView->gameObject()->SetActive(two);
    secondView->SetSlot(0);
    if (two) {
      secondView->Show(entries[1]);
      secondView->SetSlot(RewardTrackView::kSecond);
      if (firstView) firstView->SetSlot(RewardTrackView::kFirst);
    }
  }
}

void PairRowView::Bind(const std::vector<ChoiceSlotPtr>& entries, bool isFirst, bool isLast,
                       const engine::Ref<CollectionTabList>& list, float spacing) {
  // BindPlain hides the segment, so it has to run before the segment is switched on.
  BindPlain(entries, list, spacing);
  if (segment) {
    segment->gameObject()->SetActive(true);
    segment->Set(isFirst, isLast, entries.size() > 1);
  }
}

void PairRowView::BindPlain(const std::vector<ChoiceSlotPtr>& entries, const engine::Ref<CollectionTabList>& list,
                            float spacing) {
  WireView(firstView);
  WireView(secondView);
  Fill(entries);
  SetList(list);
  if (layout) layout->set_spacing(spacing);
  if (segment) segment->gameObject()->SetActive(false);
}

// Returning none tells SelectVertical to go on to the next row. For the second column, a one-entry
// row offers its first view unless that is the current one; in a two-entry row, standing on the
// first view gives the second.
engine::Ref<RewardTrackView> PairRowView::ViewForKind(int32_t kind, const PulseCell* current) const {
  const bool firstIsCurrent = firstView.get() == current;
  const bool secondIsCurrent = secondView.get() == current;
  if (kind == RewardTrackView::kSecond) {
    if (SecondShown() && !secondIsCurrent) return secondView;
    if (!firstIsCurrent && !secondIsCurrent) return firstView;
    return nullptr;
  }
  if (kind == RewardTrackView::kFirst) return firstIsCurrent ? nullptr : firstView;
  return nullptr;
}

engine::Ref<RewardTrackView> PairRowView::ViewByKind(int32_t kind) const {
  switch (kind) {
    case RewardTrackView::kFirst:
      return firstView;
    case RewardTrackView::kSecond:
      return SecondShown() ? secondView : firstView;
    case RewardTrackView::kSingle:
      return SecondShown() ? nullptr : firstView;
    default:
      return nullptr;
  }
}

void PairRowView::ClickEntryById(const std::string& id) {
  if (firstView && firstView->Entry() && firstView->Entry()->GetItemId() == id) {
    firstView->Activate();
  } else if (secondView) {
    // The id is not compared here: the focus methods have already found the row that holds it, so
    // it must be the second view's.
    secondView->Activate();
  }
}

void PairRowView::RefreshViews() {
  if (firstView) firstView->RefreshState();
  if (SecondShown()) secondView->RefreshState();
}

void PairRowView::ResetViews() {
  if (firstView) firstView->ClearEntry();
  if (secondView) {
    secondView->ClearEntry();
    secondView->gameObject()->SetActive(false);
  }
  if (segment) segment->gameObject()->SetActive(true);
}

void PairRowView::OnDestroy() {
  ClearListeners();
  if (firstView) firstView->ClearHandlers();
  if (secondView) secondView->ClearHandlers();
  ScrollerCell::OnDestroy();
}

// ---- list

bool RewardTrackList::HasCollectible() {
  const int32_t level = RewardTrackListPlayerLevel();
  for (const ChoiceSlotPtr& entry : LevelChoiceTrack::Instance().GetSlots()) {
    if (entry && entry->GetState() == ChoiceSlot::kOpen && entry->GetLevel() <= level) return true;
  }
  return false;
}

// Counts each rise in level as one row, so the index fits the rows only while a row holds the
// entries of one level, sorted upwards. For levels 1, 1, 2, 4 and a limit of 3, the first 1 gives
// index 0, the second is skipped, the 2 gives index 1 and becomes the target, and the 4 ends the
// loop.
int RewardTrackList::RowForLevel(const std::vector<ChoiceSlotPtr>& entries, int32_t level, ChoiceSlotPtr& target) {
  int index = -1;
  int32_t last = -1;
  target = nullptr;
  for (const ChoiceSlotPtr& entry : entries) {
    if (!entry) continue;
    if (entry->GetState() == ChoiceSlot::kHidden || entry->GetLevel() > level) break;
    if (entry->GetLevel() <= last) continue;
    last = entry->GetLevel();
    target = entry;
    ++index;
  }
  return index;
}

void RewardTrackList::Init() {
  CollectionTabList::Init();
  if (HasCollectible()) RestoreFocus();
}

void RewardTrackList::BuildRows() {
  // Rows given through UseRows are kept. The groups are not copied, so they have to stay in place
  // while the list uses them.
  if (!rows_) rows_ = &LevelChoiceTrack::Instance().GetGroups();
}

void RewardTrackList::OnCellFocused(const engine::Ref<ScrollerCell>& cell) {
  if (!cell) return;
  CollectionTabList::OnCellFocused(cell);
  cell_event_.Invoke(engine::RefCast<PairRowView>(cell));
}

int RewardTrackList::GetItemCount(ScrollerView&) { return rows_ ? static_cast<int>(rows_->size()) : 0; }

float RewardTrackList::GetCellSize(ScrollerView&, int) { return PrefabCellHeight(); }

void RewardTrackList::BindRow(PairRowView& row, int index) {
  const int count = rows_ ? static_cast<int>(rows_->size()) : 0;
  if (index < 0 || index >= count) return;
  row.Bind((*rows_)[static_cast<size_t>(index)].slots, index == 0, index + 1 == count,
           engine::Ref<CollectionTabList>(this), PairRowView::kTrackSpacing);
}

engine::Ref<ScrollerCell> RewardTrackList::GetCellView(ScrollerView& view, int index) {
  auto row = view.GetCell<PairRowView>(index);
  if (row) BindRow(*row, index);
  return row;
}

void RewardTrackList::RefreshCell(int index) {
  auto row = scroller ? engine::RefCast<PairRowView>(scroller->GetVisibleCell(index)) : nullptr;
  if (!row) {
    Log::Error("Reward track: no row made at " + engine::FormatInt(index) + " to refresh");
    return;
  }
  BindRow(*row, index);
}

int RewardTrackList::IndexOfEntry(const ChoiceSlot* entry) const {
  if (!rows_ || entry == nullptr) return -1;
  for (size_t i = 0; i < rows_->size(); ++i) {
    for (const ChoiceSlotPtr& slot : (*rows_)[i].slots) {
      if (slot.get() == entry) return static_cast<int>(i);
    }
  }
  return -1;
}

engine::Ref<PairRowView> RewardTrackList::CellForEntry(const ChoiceSlot* entry) const {
  const int index = IndexOfEntry(entry);
  if (index < 0 || !scroller) return nullptr;
  return engine::RefCast<PairRowView>(scroller->GetVisibleCell(index));
}

int RewardTrackList::IndexOfItemId(const std::string& id) const {
  if (!rows_) return -1;
  for (size_t i = 0; i < rows_->size(); ++i) {
    for (const ChoiceSlotPtr& slot : (*rows_)[i].slots) {
      if (slot && slot->GetItemId() == id) return static_cast<int>(i);
    }
  }
  return -1;
}

bool RewardTrackList::FocusByItemId(const std::string& id, float duration) {
  const int index = IndexOfItemId(id);
  if (index < 0 || index >= Count()) return false;
  JumpTo(index, duration);
  // Looked up after the jump, because the row may not have had a cell before it. The result is
  // true even when there is still none and nothing was clicked.
  if (auto row = engine::RefCast<PairRowView>(scroller->GetVisibleCell(index))) row->ClickEntryById(id);
  return true;
}

bool RewardTrackList::FocusEntry(const ChoiceSlotPtr& entry, float duration) {
  const int index = IndexOfEntry(entry.get());
  if (index < 0 || index >= Count()) return false;
  JumpTo(index, duration);
  if (auto row = engine::RefCast<PairRowView>(scroller->GetVisibleCell(index))) row->ClickEntryById(entry->GetItemId());
  return true;
}

void RewardTrackList::PositionOnPlayerLevel(float duration) {
  ChoiceSlotPtr target;
  int index =
      RowForLevel(LevelChoiceTrack::Instance().GetSlots(), RewardTrackListPlayerLevel(), target);
  // With no entry reached the index is -1: the list goes to the top row and, lacking a target,
  // clicks nothing.
  if (index < 0 || index >= Count()) index = 0;
  JumpTo(index, duration);
  if (!target) return;
  if (auto runner = JobRunner::Instance()) {
    // Drops the wait of an earlier call, so that two calls in a row do not click two targets.
    runner->Remove(click_when_stopped_);
    click_when_stopped_ = runner->Add(ClickWhenStopped(engine::Ref<RewardTrackList>(this), target));
  }
}

int32_t RewardTrackList::CurrentSlotKind() {
  // 0 means no column is chosen yet. The first call takes it from the selected view, or uses the
  // first column when that view is alone in its row, and the answer is then kept.
  if (slot_kind_ != 0) return slot_kind_;
  auto view = engine::RefCast<RewardTrackView>(CurrentItem());
  slot_kind_ = view && view->Slot() != RewardTrackView::kSingle && view->Slot() != 0 ? view->Slot()
                                                                                    : RewardTrackView::kFirst;
  return slot_kind_;
}

void RewardTrackList::SetCurrentItem(const engine::Ref<PulseCell>& item) {
  CollectionTabList::SetCurrentItem(item);
  // SetSlotKind ignores the single slot. Going down from a second entry (3) through a one-entry
  // row (1) keeps 3, so the next two-entry row is entered at its second view.
  if (auto view = engine::RefCast<RewardTrackView>(item)) SetSlotKind(view->Slot());
}

bool RewardTrackList::SelectVertical(bool up) {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  const int32_t kind = CurrentSlotKind();
  engine::Ref<PulseCell> reference = CurrentItem();
  engine::Ref<PairRowView> cell = GetCurrentCell<PairRowView>();
  // With nothing selected, the view at the edge being left stands in as the current one: the
  // second when going up, the first when going down.
  if (!reference && cell) reference = up ? engine::Ref<PulseCell>(cell->secondView) : engine::Ref<PulseCell>(cell->firstView);
  while (cell) {
    // The search begins in the current row, as the selected cell may be in another row or in the
    // other column; running out of rows gives false.
    if (auto view = cell->ViewForKind(kind, reference.get())) {
      view->Activate();
      return true;
    }
    cell = engine::RefCast<PairRowView>(up ? PreviousCell(cell) : NextCell(cell));
  }
  return false;
}

bool RewardTrackList::SelectByKind(int32_t kind) {
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  auto cell = GetCurrentCell<PairRowView>();
  if (!cell) return false;
  auto view = cell->ViewByKind(kind);
  if (!view) return false;
  view->Activate();
  return true;
}

bool RewardTrackList::Move(int direction) {
  switch (direction) {
    case 0:
      return SelectUp();
    case 1:
      return SelectDown();
    default:
      return MoveSideways(direction);
  }
}

bool RewardTrackList::MoveSideways(int direction) {
  return direction == 2 ? SelectFirstEntry() : SelectSecondEntry();
}

bool RewardTrackList::IsBlockedSideways(int direction) {
  const int32_t kind = CurrentSlotKind();
  if (direction == 2) return kind == RewardTrackView::kSingle || kind == RewardTrackView::kFirst;
  if (kind == RewardTrackView::kSecond || kind == RewardTrackView::kSingle) return true;
  auto cell = GetCurrentCell<PairRowView>();
  // From the first column, the way to the second is blocked when the current row shows just one
  // entry; with no current row it counts as open.
  return cell && !cell->SecondShown();
}

}  // namespace riposte
