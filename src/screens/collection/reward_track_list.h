#pragma once
// The reward-track tab: rows of one or two track entries that unlock by player level. The
// list places itself on the player's level, keeps the column (first or second entry) when the
// player moves up and down, and moves sideways inside a row. PairRowView is the row with its
// two entry views and the track segment through it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/ui/layout_group.h"
#include "profile/level_choice_track.h"
#include "screens/collection/collection_tab_list.h"
#include "screens/collection/reward_entry_views.h"

namespace riposte {

class TrackSegment : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> above;
  engine::Ref<engine::GameObject> below;
  engine::Ref<engine::GameObject> branch;

  // The first row has no part above, the last none below; the branch leads to a second entry.
  void Set(bool isFirst, bool isLast, bool hasSecond);
};

class PairRowView : public CollectionRowCell {
 public:
  static constexpr float kTrackSpacing = 95.0f;
  static constexpr float kViewLevel = 0.33333334f;

  // Set in the prefab; each may be absent.
  engine::Ref<RewardTrackView> firstView;
  engine::Ref<RewardTrackView> secondView;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layout;
  engine::Ref<TrackSegment> segment;

  void Bind(const std::vector<ChoiceSlotPtr>& entries, bool isFirst, bool isLast,
            const engine::Ref<CollectionTabList>& list, float spacing);
  // The side grid's form: its own spacing and no track segment.
  void BindPlain(const std::vector<ChoiceSlotPtr>& entries, const engine::Ref<CollectionTabList>& list,
                 float spacing);
  bool SecondShown() const { return secondView && secondView->gameObject()->activeSelf(); }
  // The view of a column to move to from the current view: none when it is the current one.
  engine::Ref<RewardTrackView> ViewForKind(int32_t kind, const PulseCell* current) const;
  engine::Ref<RewardTrackView> ViewByKind(int32_t kind) const;
  void ClickEntryById(const std::string& id);
  void RefreshViews();
  void ResetViews();
  void OnDestroy() override;

 private:
  void Fill(const std::vector<ChoiceSlotPtr>& entries);
  void WireView(const engine::Ref<RewardTrackView>& view);
  void OnViewClicked() { Clicked().Invoke(Index()); }
};

class RewardTrackList : public CollectionTabList {
 public:
  static constexpr const char* kStateKey = "collection_track";
  using CellEvent = engine::Event<engine::Ref<PairRowView>>;

  // Some entry is open at or below the player's level.
  static bool HasCollectible();
  // The row to stand on for a level: the last row of an open entry the level reaches before
  // the first entry that is hidden or above it; row 0 when none. The entry, when one was found.
  static int RowForLevel(const std::vector<ChoiceSlotPtr>& entries, int32_t level, ChoiceSlotPtr& target);

  std::string StateKey() const override { return kStateKey; }
  void Init() override;
  void BuildRows() override;
  void OnCellFocused(const engine::Ref<ScrollerCell>& cell) override;
  bool FocusById(const std::string& id, float duration) override { return FocusByItemId(id, duration); }

  int GetItemCount(ScrollerView& view) override;
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;

  // Rebinds the created row at the index; an index without a created row does nothing (logged).
  void RefreshCell(int index);
  int IndexOfEntry(const ChoiceSlot* entry) const;
  engine::Ref<PairRowView> CellForEntry(const ChoiceSlot* entry) const;
  int IndexOfItemId(const std::string& id) const;
  bool FocusByItemId(const std::string& id, float duration);
  bool FocusEntry(const ChoiceSlotPtr& entry, float duration);
  void PositionOnPlayerLevel(float duration);

  int32_t CurrentSlotKind();
  void SetSlotKind(int32_t kind) {
    if (kind != RewardTrackView::kSingle) slot_kind_ = kind;
  }
  void SetCurrentItem(const engine::Ref<PulseCell>& item) override;
  bool SelectUp() { return SelectVertical(true); }
  bool SelectDown() { return SelectVertical(false); }
  bool SelectFirstEntry() { return SelectByKind(RewardTrackView::kFirst); }
  bool SelectSecondEntry() { return SelectByKind(RewardTrackView::kSecond); }

  bool Move(int direction) override;
  bool MoveSideways(int direction) override;
  bool IsBlockedSideways(int direction) override;
  CellEvent& CellFocused() { return cell_event_; }
  const std::vector<ChoiceGroup>* Rows() const { return rows_; }
  // The rows shown, for a list not over the track's own (tests, the benchmarks).
  void UseRows(const std::vector<ChoiceGroup>* rows) { rows_ = rows; }

 private:
  bool SelectVertical(bool up);
  bool SelectByKind(int32_t kind);
  void BindRow(PairRowView& row, int index);

  CellEvent cell_event_;
  const std::vector<ChoiceGroup>* rows_ = nullptr;
  int32_t slot_kind_ = 0;
  engine::Routine click_when_stopped_;
};

}  // namespace riposte
