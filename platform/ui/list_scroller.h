#pragma once
// The list-scroller kit: a virtualised list along one axis. A data source says how many cells
// there are, how long each is and which cell view shows a data index; only the cells that
// overlap the view exist as active objects, the rest wait in a recycle list for reuse. The
// scroller keeps its own scroll position and velocity (dragging, inertia, edges), can loop
// (three copies of the list, the position kept in the middle one) and can snap: when a free
// movement slows below a threshold it tweens the cell under a watch point to a jump point and
// reports it. docs/engine.md, "List-scroller kit".
//
// Layout: the scroller's own rect is the view; it makes a "Container" child whose length is
// padding + cells + spacing, moved by the scroll position (0 = the first cell at the top or left).
// Cells are placed from the top (vertical) or the left (horizontal) and stretch across.
// The frame step is LateUpdate: a tween, else the free movement on the scaled frame time, then
// the loop wrap, the snap check and the visible cells.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/rect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class ListScroller;

// The base of a cell view: a data source subclasses it and fills it in GetCellView.
class ListScrollerCell : public MonoBehaviour {
 public:
  // Cells of one identifier are reused for each other.
  std::string cellIdentifier;
  // The data index it shows and its place in the (looped) list; -1 while recycled.
  int dataIndex = -1;
  int cellIndex = -1;
  bool active = false;
  // Called by RefreshActiveCellViews.
  virtual void RefreshCellView() {}
};

class IListScrollerDataSource {
 public:
  virtual ~IListScrollerDataSource() = default;
  virtual int GetNumberOfCells(ListScroller& scroller) = 0;
  virtual float GetCellViewSize(ListScroller& scroller, int dataIndex) = 0;
  // A cell for the data index (ListScroller::GetCellView gives a recycled or new one).
  virtual Ref<ListScrollerCell> GetCellView(ListScroller& scroller, int dataIndex, int cellIndex) = 0;
};

class ListScroller : public UIBehaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  enum class ScrollDirection { Vertical = 0, Horizontal = 1 };
  using SnappedHandler = std::function<void(ListScroller&, int cellIndex, int dataIndex, const Ref<ListScrollerCell>&)>;
  using ScrolledHandler = std::function<void(ListScroller&, float scrollPosition)>;
  using TweeningHandler = std::function<void(ListScroller&, bool tweening)>;

  ListScroller() = default;

  // Settings (read at the next reload or step).
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  float spacing = 0.0f;
  RectOffset padding;
  bool loop = false;
  bool inertia = true;
  // Velocity kept per second (like a scroll view's).
  float decelerationRate = 0.135f;
  bool snapping = false;
  float snapVelocityThreshold = 100.0f;
  // The point of the view (0 start, 1 end) whose cell is snapped, the point of the view it is
  // brought to, and the point of the cell that lands there.
  float snapWatchOffset = 0.5f;
  float snapJumpToOffset = 0.5f;
  float snapCellCenterOffset = 0.5f;
  bool snapUseCellSpacing = false;
  float snapTweenTime = 1.0f;

  SnappedHandler scrollerSnapped;
  ScrolledHandler scrollerScrolled;
  TweeningHandler scrollerTweeningChanged;

  IListScrollerDataSource* dataSource() const { return data_source_; }
  // Setting it reloads at the next step.
  void set_dataSource(IListScrollerDataSource* source);

  // Asks the data source again; the position becomes `scrollPositionFactor` of the scroll size
  // (in the middle copy when looping).
  void ReloadData(float scrollPositionFactor = 0.0f);
  void RefreshActiveCellViews();
  // A recycled cell made from the same prefab identifier, activated, or a new copy of `prefab`
  // under the container.
  Ref<ListScrollerCell> GetCellView(const Ref<ListScrollerCell>& prefab);
  // The active cell showing the data index (null when it is not in view).
  Ref<ListScrollerCell> GetCellViewAtDataIndex(int dataIndex) const;
  const std::vector<Ref<ListScrollerCell>>& ActiveCellViews() const { return active_; }
  int RecycledCellCount() const { return static_cast<int>(recycled_.size()); }

  // Brings the data index's cell point `cellOffset` to the view point `scrollerOffset`, at once
  // or by a linear tween of `tweenTime` seconds; `onComplete` runs once it is there.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                       float tweenTime = 0.0f, std::function<void()> onComplete = {});

  float ScrollPosition() const { return position_; }
  void SetScrollPosition(float p);
  // How far it can scroll: the list's length minus the view's (0 when the list fits).
  float ScrollSize() const;
  float ScrollRectSize() const;
  int NumberOfCells() const { return count_; }
  float LinearVelocity() const { return velocity_; }
  void SetLinearVelocity(float v);
  Vector2 Velocity() const;
  void SetVelocity(const Vector2& v);
  bool IsTweening() const { return tweening_; }
  bool IsScrolling() const { return dragging_ || tweening_ || velocity_ != 0.0f; }
  // The first and last cell index in view (-1 when none).
  int StartCellViewIndex() const { return first_; }
  int EndCellViewIndex() const { return last_; }
  Ref<RectTransform> container() const { return container_; }

  void Awake() override;
  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  // "cells=12 position=420 velocity=0 visible=1..3", with "looping", "tweening", "dragging".
  std::string DumpState() const override;

  // One step of `dt` seconds (what LateUpdate does).
  void Step(float dt);

 private:
  void EnsureContainer();
  float Along(const Vector2& v) const;
  float CellStart(int cellIndex) const;
  float CellSize(int cellIndex) const;
  int CellAt(float position) const;
  int DataIndexOf(int cellIndex) const { return count_ > 0 ? cellIndex % count_ : -1; }
  int TotalCells() const { return loop_copies_ * count_; }
  float ContentLength() const;
  float CopyLength() const;
  float Clamp(float p) const;
  float TargetFor(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;
  void Wrap();
  void Snap();
  void StartTween(float target, float time, std::function<void()> done, bool snap);
  void SetTweening(bool v);
  void Layout();
  void Recycle(const Ref<ListScrollerCell>& cell);

  IListScrollerDataSource* data_source_ = nullptr;
  bool reload_pending_ = false;
  Ref<RectTransform> container_;
  int count_ = 0;
  int loop_copies_ = 1;
  std::vector<float> sizes_;   // per data index
  std::vector<float> starts_;  // per cell index (copies included), from the content start
  float position_ = 0.0f;
  float velocity_ = 0.0f;
  bool dragging_ = false;
  float drag_velocity_ = 0.0f;
  bool moved_freely_ = false;  // a free movement runs that may end in a snap
  bool tweening_ = false;
  float tween_from_ = 0.0f;
  float tween_to_ = 0.0f;
  float tween_time_ = 0.0f;
  float tween_elapsed_ = 0.0f;
  bool tween_is_snap_ = false;
  int snap_cell_ = -1;
  std::function<void()> tween_done_;
  int first_ = -1;
  int last_ = -1;
  std::vector<Ref<ListScrollerCell>> active_;  // by cell index
  std::vector<Ref<ListScrollerCell>> recycled_;
};

}  // namespace engine
