#pragma once
// The game's list view: a scroll view whose content holds panels laid out along one axis by the
// content's horizontal or vertical layout group. Panels come from prefabs registered under text
// keys and go back to the interface object pool; only the panels that overlap the view show
// their content; the content size follows the panels' extent. Optional spacers at both ends let
// the first and last panel reach the middle of the view (snap and loop modes).
//
// Scrolling: instant and eased moves of the content (to a position, a child, an index or by a
// number of items), snapping the nearest child to the view's reference point once motion
// stops, endless lists that reorder their siblings (loop mode), drags on top of the engine's
// scroll view, a measured content velocity and four events.
//
// Layout changes are lazy: adding or releasing children marks the size dirty; the next
// ApplyPendingLayout (at the latest the next Update) recomputes it, and visibility is updated
// for two frames after each change and while anything moves.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/lists/panel_base.h"
#include "ui/pool_manager.h"

namespace riposte {

class LayoutContainer : public engine::ScrollRect {
 public:
  static constexpr int32_t kLinearEase = 1;
  static constexpr int32_t kDefaultSnapEase = 18;
  static constexpr float kDefaultSnapDuration = 0.3f;
  static constexpr const char* kFirstSpacerName = "SpacerStart";
  static constexpr const char* kLastSpacerName = "SpacerEnd";

  // One registered prefab and the live panels spawned from it.
  class PrefabRecord {
   public:
    engine::Ref<PanelBase> Spawn(UiObjectPool& pool);
    void Release(const engine::Ref<PanelBase>& panel, UiObjectPool& pool);
    bool Contains(const engine::Ref<PanelBase>& panel) const;
    int32_t Count() const { return static_cast<int32_t>(instances_.size()); }
    engine::Ref<PanelBase> GetPrefab() const { return prefab_; }
    void SetPrefab(const engine::Ref<PanelBase>& prefab) { prefab_ = prefab; }
    const std::string& GetKey() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }

   private:
    std::set<int> instances_;  // instance ids: no address order
    engine::Ref<PanelBase> prefab_;
    std::string key_;
  };

  LayoutContainer() = default;

  // Children, prefabs and pooling.
  void RegisterPrefab(const std::string& key, const engine::Ref<PanelBase>& prefab);
  void Prewarm(int32_t count, const std::string& key);
  engine::Ref<PanelBase> CreateChild(bool visible, const std::string& key);
  void AddChild(const engine::Ref<PanelBase>& child, bool visible);
  void AddChildren(const std::vector<engine::Ref<PanelBase>>& panels, bool visible);
  void RemoveChild(const engine::Ref<PanelBase>& child);
  void DetachChild(const engine::Ref<PanelBase>& child, const engine::Ref<engine::Transform>& newParent);
  void Clear();
  bool ContainsChild(const engine::Ref<PanelBase>& panel) const;
  bool IsPooledChild(const engine::Ref<PanelBase>& panel) const;
  PrefabRecord* FindRecordOf(const engine::Ref<PanelBase>& panel);
  bool HasPool() const { return has_pool_; }
  // Tests and screens with a pool of their own (it must outlive the container); otherwise the
  // first registration takes the shared one.
  void SetPool(UiObjectPool* pool) {
    own_pool_ = pool;
    has_pool_ = pool != nullptr;
  }

  // Layout.
  void Rebuild();
  engine::Vector2 GetPreferredSize();
  void UpdateContentSize();
  void ForceLayout();
  void ApplyPendingLayout();
  void ResetPosition();
  void MarkForRefresh() { refresh_frames_ = 2; }
  void MarkSizeDirty() { size_dirty_ = true; }
  void MarkPositionReset() { position_reset_pending_ = true; }
  bool ContentFillsView() const;
  bool HasSpacers() const { return spacers_[0] && spacers_[1]; }
  float GetSpacerLength() const;
  engine::Vector2 GetFirstChildSize() const;
  int32_t GetLastChildSiblingIndex() const;
  engine::Ref<engine::RectTransform> GetFirstChildTransform() const;
  engine::Ref<engine::RectTransform> GetLastChildTransform() const;
  void SortChildrenBySibling();
  void RotateSiblings(int32_t n);
  static void SwapSiblings(const engine::Ref<PanelBase>& a, const engine::Ref<PanelBase>& b);
  bool IsContentPivotTop() const;
  bool IsContentPivotMiddle() const;
  bool IsContentPivotCentreX() const;
  engine::Ref<engine::RectTransform> GetRectTransform() const;
  void UpdateVisibility();
  void ValidateLayout();

  // Scrolling.
  void MoveTo(float position, float duration);
  void MoveToIndex(int32_t index, int32_t easeKind, float duration);
  void MoveToMiddle(int32_t easeKind, float duration);
  void MoveToChild(const engine::Ref<PanelBase>& child, int32_t easeKind, float duration);
  void MoveByItems(int32_t steps, int32_t easeKind, float duration);
  void SetScrollOffset(float position);
  float GetScrollOffset() const;
  float GetContentPositionX() const;
  float GetContentPositionY() const;
  engine::Ref<PanelBase> FindNearestChild() const;
  engine::Ref<PanelBase> FindCenteredChild(int32_t& index) const;
  void RaiseMoved();
  bool IsMoving() const;
  bool CanMove() const;
  bool IsIdleFor(int64_t frames) const { return idle_frames_ >= frames; }
  bool IsDragging() const { return dragging_container_; }
  bool IsScrollingForward() const;
  bool IsScrollingBackward() const;
  void StartMoveTo(int32_t easeKind, const engine::Vector2& target, float duration);
  void StartMoveBy(int32_t easeKind, const engine::Vector2& offset, float duration);
  void StopMoveRoutine();
  void OnMoveFinished();

  bool Snap() const { return snap_; }
  void SetSnap(bool v) { snap_ = v; }
  bool Loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }
  int32_t SnapEase() const { return snap_ease_; }
  void SetSnapEase(int32_t v) { snap_ease_ = v; }
  float SnapDuration() const { return snap_duration_; }
  void SetSnapDuration(float v) { snap_duration_ = v; }
  engine::Ref<engine::RectTransform> ViewRect() const { return view_rect_; }
  void SetViewRect(const engine::Ref<engine::RectTransform>& rect) { view_rect_ = rect; }

  engine::Event<>& MoveFinished() { return move_finished_; }
  engine::Event<engine::Ref<PanelBase>>& Moved() { return moved_; }
  engine::Event<>& DragStarted() { return drag_started_; }
  engine::Event<>& DragEnded() { return drag_ended_; }

  // Scroll-view overrides.
  void StopMovement() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void LateUpdate() override;
  void Update() override;
  void OnDestroy() override;
  // "children=N offset=X", plus the visible range of children and " moving" / " dragging".
  std::string DumpState() const override;

  // State for the callers and the tests.
  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  const std::vector<engine::Ref<PanelBase>>& Children() const { return children_; }
  engine::Vector2 ContentSize() const { return content_size_; }
  engine::Vector2 MeasuredVelocity() const { return measured_velocity_; }
  int16_t RefreshFrames() const { return refresh_frames_; }
  bool SizeDirty() const { return size_dirty_; }
  bool PositionResetPending() const { return position_reset_pending_; }
  engine::Vector2 DragOrigin() const { return content_start_position_; }
  engine::Ref<engine::RectTransform> Spacer(int i) const { return spacers_[static_cast<size_t>(i & 1)]; }
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> LayoutGroupOf() const { return layout_group_; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

  // Names other code uses for the same operations.
  void ReleaseAll() { Clear(); }
  void SpawnByKey(int32_t count, const std::string& key) { Prewarm(count, key); }
  void MoveToIndexAnimated(int32_t index, float duration) { MoveToIndex(index, kLinearEase, duration); }
  void StopMove() { StopMoveRoutine(); }
  void Rotate(int32_t n) { RotateSiblings(n); }
  bool FillsView() const { return ContentFillsView(); }
  engine::Vector2 GetViewSize() const;

 protected:
  void SetContentAnchoredPosition(const engine::Vector2& position) override;

 private:
  void ReleaseChild(const engine::Ref<PanelBase>& child);
  void CreateSpacers();
  void OrderSpacers();
  void ClampVertical(engine::Vector2& position) const;
  void ClampHorizontal(engine::Vector2& position) const;
  void MoveToEased(float position, int32_t easeKind, float duration);
  void ScrollByItems(int32_t steps, int32_t easeKind, float duration);
  engine::Vector2 GetChildAnchorOffset(const engine::Ref<engine::RectTransform>& child) const;
  engine::Vector2 GetSnapDelta() const;
  engine::Vector2 ReferencePoint() const;
  void UpdateSnap();
  void UpdateLoop();
  void RecycleLoop(int32_t n);
  bool CanRecycle(const engine::Ref<engine::RectTransform>& child, bool endEdge) const;
  void ShiftContent(const engine::Vector2& shift);
  engine::Vector2 ToAxisRange(const engine::Vector2& position, const engine::Vector2& size,
                              const engine::Vector2& pivot) const;
  engine::Ref<engine::RectTransform> ChildParent() const;
  engine::Ref<engine::RectTransform> ViewportRect() const;
  float Spacing() const { return layout_group_ ? layout_group_->spacing() : 0.0f; }
  float Axis(const engine::Vector2& v) const { return axis_index_ == 0 ? v.x : v.y; }
  static engine::Routine MoveRoutine(engine::Ref<LayoutContainer> container, int32_t easeKind,
                                     engine::Vector2 offset, float duration);

  engine::Event<> move_finished_;
  engine::Event<engine::Ref<PanelBase>> moved_;
  engine::Event<> drag_started_;
  engine::Event<> drag_ended_;
  std::vector<engine::Ref<PanelBase>> children_;
  int32_t snap_ease_ = kDefaultSnapEase;
  float snap_duration_ = kDefaultSnapDuration;
  bool snap_ = false;
  bool loop_ = false;
  engine::Ref<engine::RectTransform> view_rect_;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layout_group_;
  int16_t refresh_frames_ = 0;
  bool size_dirty_ = false;
  bool position_reset_pending_ = false;
  engine::Routine move_handle_;
  bool dragging_container_ = false;
  std::array<engine::Ref<engine::RectTransform>, 2> spacers_;
  engine::Vector2 measured_velocity_;
  engine::Vector2 last_content_position_;
  engine::Vector2 pending_shift_;
  engine::Vector2 content_size_;
  int16_t axis_index_ = 0;
  int64_t idle_frames_ = 2147483647;
  bool destroyed_ = false;
  // The shared pool is looked up at each use, never cached.
  UiObjectPool* Pool() const;
  UiObjectPool* own_pool_ = nullptr;
  bool has_pool_ = false;
  std::unique_ptr<std::map<std::string, PrefabRecord>> records_;
  bool empty_reset_done_ = false;
  bool locked_ = false;
};

}  // namespace riposte
