#pragma once
// The side grid of the collection screen: every item the reward track gave, two per row. It
// fills itself from the profile's collection, takes one more entry per collect (an item shown
// already updates in place; an item that names a move is not shown), and answers the
// controller's moves between its cells.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "profile/profile_definition_list.h"
#include "screens/collection/reward_track_list.h"
#include "ui/lists/scroller_view.h"

namespace riposte {

class ItemPairGrid : public engine::MonoBehaviour, public IScrollerDataSource {
 public:
  static constexpr float kRowSize = 200.0f;
  static constexpr float kSpacing = 15.0f;
  static constexpr float kJumpSeconds = 0.5f;
  static constexpr float kLockShare = 0.25f;

  struct Row {
    std::vector<ChoiceSlotPtr> entries;  // one or two
  };
  using RowPtr = std::shared_ptr<Row>;

  // Set in the prefab.
  engine::Ref<engine::GameObject> emptyState;
  engine::Ref<ScrollerView> scroller;
  engine::Ref<engine::GameObject> rowPrefab;

  // Every entry of the profile's collection, then the scroller at row 0.
  void Setup();
  void AddItem(const ProfileDefinitionEntryPtr& item, bool refresh);
  void Clear();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<RowPtr>& Rows() const { return rows_; }
  bool HasRows();
  void JumpToRow(int index);
  engine::Ref<PairRowView> RowViewOf(const Row* row) const;
  engine::Ref<PairRowView> NextRowView(const engine::Ref<PairRowView>& view) const;
  engine::Ref<PairRowView> PreviousRowView(const engine::Ref<PairRowView>& view) const;

  int32_t CurrentColumn();
  void SetColumn(int32_t kind) {
    if (kind != RewardTrackView::kSingle) column_ = kind;
  }
  engine::Ref<RewardTrackView> SelectedCell();
  void SetSelectedCell(const engine::Ref<RewardTrackView>& view);
  int32_t NavigationValue() const { return navigation_value_; }
  void SetNavigationValue(int32_t value) { navigation_value_ = value; }
  bool MoveUp() { return MoveVertical(true); }
  bool MoveDown() { return MoveVertical(false); }
  bool MoveLeft() { return MoveSideways(false); }
  bool MoveRight() { return MoveSideways(true); }
  bool IsScrolledPastQuarter();
  bool IsAtFirstRow() const;
  bool IsAtLastRow();
  bool IsLeftColumn() { return CurrentColumn() == RewardTrackView::kFirst; }
  bool IsRightColumn() { return CurrentColumn() == RewardTrackView::kSecond; }

  int GetItemCount(ScrollerView& view) override;
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;

 private:
  bool MoveVertical(bool up);
  bool MoveSideways(bool right);
  engine::Ref<PairRowView> ActiveRowView() const;
  int IndexOfRow(const Row* row) const;
  ChoiceSlotPtr FindEntry(const std::string& id) const;

  std::vector<RowPtr> rows_;
  // The listed entries by item id: an add finds the one to update at once.
  std::unordered_map<std::string, ChoiceSlotPtr> by_id_;
  RowPtr open_row_;
  int32_t column_ = 0;
  int32_t navigation_value_ = 0;
  engine::Ref<RewardTrackView> selected_;
};

}  // namespace riposte
