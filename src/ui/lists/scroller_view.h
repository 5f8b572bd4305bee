#pragma once
// The virtualised list scroller: a long list of items along one axis where only the cells
// within one and a half view lengths of the middle exist as objects. Cells come from one
// prefab through a data source, go back to a first-in first-out pool when they leave the kept
// range, and sit at their cumulative cell sizes. The view tracks the cell nearest the middle
// (the centred cell), snaps to a cell when a drag ends with speed, and scrolls to any index at
// once or with a tween.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/rect.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/unity_event.h"
#include "ui/lists/flex_scroll_rect.h"
#include "ui/lists/cell_size_list.h"
#include "ui/ui_behaviour_base.h"

namespace riposte {

class ScrollerView;
class ScrollerCell;

// A run of item indexes: start and length.
struct RangeInt {
  int start = 0;
  int length = 0;
  RangeInt() = default;
  RangeInt(int s, int l) : start(s), length(l) {}
};

struct RangeIntUtil {
  // Only asked of a range of length 1 or more.
  static int Last(const RangeInt& r) { return r.start + r.length - 1; }
  static bool SameAs(const RangeInt& a, const RangeInt& b) { return a.start == b.start && a.length == b.length; }
  static bool Contains(const RangeInt& r, int index) { return r.start <= index && index < r.start + r.length; }
};

// What feeds a list scroller view; the screens implement it.
class IScrollerDataSource {
 public:
  virtual ~IScrollerDataSource() = default;
  virtual int GetItemCount(ScrollerView& view) {
    (void)view;
    return 0;
  }
  // The cell's length along the axis; 0 or below leaves it at 0.
  virtual float GetCellSize(ScrollerView& view, int index) {
    (void)view;
    (void)index;
    return 0.0f;
  }
  // The cell to show at the index, as a rule through ScrollerView::GetCell<T>.
  virtual engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index);
};

class IScrollerListener {
 public:
  virtual ~IScrollerListener() = default;
  virtual void OnCellAction(ScrollerView& view, int index) = 0;
  virtual void OnCellAlternateAction(ScrollerView& view, int index) = 0;
  virtual void OnCenteredCellAction(ScrollerView& view, int index) = 0;
};

// The base of the cells a list scroller view shows.
class ScrollerCell : public UiBehaviourBase, public engine::IPointerClickHandler, public engine::ISelectHandler {
 public:
  class CellEvent : public engine::UnityEvent<int> {};

  CellEvent& Clicked() { return clicked_; }
  CellEvent& Selected() { return selected_; }
  CellEvent& DoubleClicked() { return double_clicked_; }

  int Index() const { return itemIndex; }
  // Stores the index and fills the cell from it.
  void SetIndex(int index) {
    itemIndex = index;
    OnRefresh();
  }
  void ClearListeners();
  virtual float Alpha() const { return alpha_; }
  virtual void SetAlpha(float alpha);
  engine::Ref<engine::RectTransform> RectTransform();
  engine::Rect Rect();

  // The click hook, then the click event; a second click raises the double click too.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The selection hook and the selection event.
  void OnSelect(engine::BaseEventData& eventData) override;
  // The click hook and the click event alone.
  void OnSubmitClick(engine::BaseEventData& eventData);

  int itemIndex = -1;

 protected:
  virtual void OnSelected() {}
  virtual void OnClicked() {}
  virtual void OnRefresh() {}

 private:
  CellEvent clicked_;
  CellEvent selected_;
  CellEvent double_clicked_;
  float alpha_ = 1.0f;
};

// The kept index range and the live cell of each index in it.
class VisibleCellMap {
 public:
  const RangeInt& Range() const { return range_; }
  void SetRange(const RangeInt& range) { range_ = range; }
  engine::Ref<ScrollerCell> Get(int index) const;
  void Set(int index, const engine::Ref<ScrollerCell>& cell) { cells_[index] = cell; }
  void Remove(int index) { cells_.erase(index); }
  bool Empty() const { return cells_.empty(); }
  int Count() const { return static_cast<int>(cells_.size()); }
  // Index order (no address order).
  const std::map<int, engine::Ref<ScrollerCell>>& Cells() const { return cells_; }
  void Clear() {
    cells_.clear();
    range_ = RangeInt();
  }

 private:
  RangeInt range_;
  std::map<int, engine::Ref<ScrollerCell>> cells_;
};

// Idle cells, first in first out; a pooled cell is inactive, a handed-out one active.
class CellViewPool {
 public:
  engine::Ref<ScrollerCell> Get();
  void Return(const engine::Ref<ScrollerCell>& cell);
  int Count() const { return static_cast<int>(cells_.size()); }
  const std::deque<engine::Ref<ScrollerCell>>& Cells() const { return cells_; }
  void Clear() { cells_.clear(); }

 private:
  std::deque<engine::Ref<ScrollerCell>> cells_;
};
using CellPool = CellViewPool;

// The scroll component of the list scroller: the game's scroll view along one axis, with
// begin- and end-drag events raised after its own drag handling.
class ScrollerScrollRect : public FlexScrollRect {
 public:
  static constexpr const char* kContentName = "Content";

  void CreateContent();
  // 1 = horizontal, else vertical.
  void SetAxis(int axis);
  int Axis() const { return axis_; }
  float ContentLength() const;
  void SetContentLength(float length);
  void SetNormalizedPosition(float value);
  engine::UnityEvent<>& BeginDragEvent() { return begin_drag_; }
  engine::UnityEvent<>& EndDragEvent() { return end_drag_; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  int axis_ = 0;
  engine::UnityEvent<> begin_drag_;
  engine::UnityEvent<> end_drag_;
};

class ScrollerView : public engine::MonoBehaviour {
 public:
  static constexpr float kSnapDuration = 0.5f;
  static constexpr float kCentringSpeedLimit = 50.0f;
  static constexpr const char* kNoCellText = "ScrollerView: the data source gave no cell for index ";
  static constexpr const char* kWrongCellText = "ScrollerView: cannot make a cell of type ";

  void Setup(IScrollerDataSource* dataSource, IScrollerListener* listener);
  void Reload();
  void Refresh();
  void JumpToIndex(int index, float duration);
  void ScrollTo(float position, float duration);
  void SetPosition(float position);
  float GetPositionOfIndex(int index);
  int GetItemCount();
  bool IsMoving() const;
  void DestroyAllCells();
  void StopTween();
  void RaiseCenteredCellChanged() { centered_cell_changed_.Invoke(centered_cell_); }

  // A cell of type T for the index: from the pool, else a new copy of the prefab under the
  // content; null (with one error naming T) when none can be made or it is not a T.
  template <class T>
  engine::Ref<T> GetCell(int index) {
    engine::Ref<ScrollerCell> cell = TakeCell(index);
    T* typed = cell ? dynamic_cast<T*>(cell.get()) : nullptr;
    if (typed == nullptr) {
      if (cell) pool_.Return(cell);
      LogWrongCell(typeid(T));
      return nullptr;
    }
    return engine::Ref<T>(typed);
  }
  engine::Ref<ScrollerCell> GetVisibleCell(int index) const { return cell_map_.Get(index); }
  // The same lookup under the name the list screens use.
  engine::Ref<ScrollerCell> GetCellAt(int index) const { return GetVisibleCell(index); }
  // Enters a cell into the kept map by hand (list screens' tests).
  void SetCellAt(int index, const engine::Ref<ScrollerCell>& cell);

  // Settings.
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation) { orientation_ = orientation; }
  bool IsVertical() const { return orientation_ == 0; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  const engine::RectOffset& Padding() const { return padding_; }
  void SetPadding(const engine::RectOffset& padding) { padding_ = padding; }
  void SetInertia(bool v) { inertia_ = v; }
  void SetElasticity(float v) { elasticity_ = v; }
  void SetScrollSensitivity(float v) { scroll_sensitivity_ = v; }
  void SetDecelerationRate(float v) { deceleration_rate_ = v; }
  void SetAddComponents(bool v) { add_components_ = v; }
  bool CentringOff() const { return centring_off_; }
  void SetCentringOff(bool v) { centring_off_ = v; }
  engine::Ref<engine::GameObject> CellPrefab() const { return cell_prefab_; }
  void SetCellPrefab(const engine::Ref<engine::GameObject>& prefab) { cell_prefab_ = prefab; }
  float SwipeThreshold() const { return swipe_threshold_; }
  void SetSwipeThreshold(float v) { swipe_threshold_ = v; }

  IScrollerDataSource* get_DataSource() const { return data_source_; }
  IScrollerDataSource* DataSource() const { return data_source_; }
  // Marks the view for a reload on the next frame.
  void SetDataSource(IScrollerDataSource* source) {
    data_source_ = source;
    reload_needed_ = true;
  }
  IScrollerListener* Listener() const { return listener_; }
  void SetListener(IScrollerListener* listener) { listener_ = listener; }

  // State.
  const RangeInt& KeptRange() const { return cell_map_.Range(); }
  float Position() const { return position_; }
  float TargetPosition() const { return target_position_; }
  float DistanceToTarget() const;
  float Speed() const { return speed_; }
  bool IsEmpty() const { return is_empty_; }
  bool IsDragging() const { return dragging_; }
  const VisibleCellMap& CellMap() const { return cell_map_; }
  const CellViewPool& Pool() const { return pool_; }
  const CellSizeList& SizeTable() const { return size_table_; }
  engine::Ref<ScrollerScrollRect> ScrollComponent() const { return scroll_; }
  engine::Ref<ScrollerCell> CenteredCell() const { return centered_cell_; }
  void SetCenteredCell(const engine::Ref<ScrollerCell>& cell) { centered_cell_ = cell; }
  int CenteredIndex() const { return centered_cell_ ? centered_cell_->Index() : 0; }
  float CenteredCellSize();
  engine::Event<engine::Ref<ScrollerCell>>& CenteredCellChanged() { return centered_cell_changed_; }
  float ViewLength() const;
  float ContentOverflow() const;
  std::shared_ptr<engine::tween::Tweener> ActiveTween() const { return tween_; }

  void Update() override;
  void OnDestroy() override;
  // "items=N range=a+len position=P centred=I", plus " dragging".
  std::string DumpState() const override;

 private:
  engine::Ref<ScrollerCell> TakeCell(int index);
  static void LogWrongCell(const std::type_info& type);
  void ClearCells();
  void FillVisibleRange();
  RangeInt ComputeRange();
  int NearestIndex(float x);
  void CreateCell(int index, bool append);
  void RecycleFront();
  void RecycleBack();
  void RecycleIndex(int index);
  void UpdateKeptCells();
  void UpdateCenteredCell();
  void OnScrollValueChanged(engine::Vector2 normalized);
  void OnBeginDrag();
  void OnEndDrag();
  void OnCellClicked(int index);
  void OnCellDoubleClicked(int index);
  void OnCellSelected(int index);
  void BindEvents(const engine::Ref<ScrollerCell>& cell);
  engine::Ref<engine::RectTransform> OwnRect() const;

  int orientation_ = 0;
  float spacing_ = 0.0f;
  float leading_offset_ = 0.0f;
  float trailing_offset_ = 0.0f;
  engine::RectOffset padding_;
  bool inertia_ = true;
  float elasticity_ = 0.1f;
  float scroll_sensitivity_ = 1.0f;
  float deceleration_rate_ = 0.135f;
  IScrollerDataSource* data_source_ = nullptr;
  IScrollerListener* listener_ = nullptr;
  engine::Ref<engine::GameObject> cell_prefab_;
  float position_ = 0.0f;
  float last_range_position_ = 0.0f;
  float speed_ = 0.0f;
  float target_position_ = 0.0f;
  bool add_components_ = true;
  CellSizeList size_table_;
  VisibleCellMap cell_map_;
  CellViewPool pool_;
  engine::Ref<ScrollerScrollRect> scroll_;
  bool is_empty_ = true;
  bool reload_needed_ = false;
  bool range_dirty_ = false;
  std::shared_ptr<engine::tween::Tweener> tween_;
  bool dragging_ = false;
  bool centring_off_ = false;
  engine::Event<engine::Ref<ScrollerCell>> centered_cell_changed_;
  engine::Ref<ScrollerCell> centered_cell_;
  float swipe_threshold_ = 0.0f;
};

}  // namespace riposte
