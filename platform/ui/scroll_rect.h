#pragma once
// ScrollRect: the scroll view core the game's scroll views subclass. Dragging moves the
// content inside the view (viewport, else its own rect); after the drag, LateUpdate springs an
// elastic content back, glides by inertia, or clamps, in unscaled time (docs/engine.md,
// "Scroll views", has the formulas). Every handler and hook is virtual; the drag origin and
// the bounds are protected for subclasses.
#include "platform/engine/bounds.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/unity_event.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup {
 public:
  // A subclass may use values past Clamped (the game's scroll views add a fourth): every
  // value but Unrestricted keeps the content inside while dragging; only Elastic and Clamped
  // move it after the drag.
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  class ScrollRectEvent : public UnityEvent<Vector2> {};

  ScrollRect() = default;

  Ref<RectTransform> content() const { return content_; }
  void set_content(const Ref<RectTransform>& c) { content_ = c; }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_type_; }
  void set_movementType(MovementType m) { movement_type_ = m; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  // Velocity kept after one second (0.135 by default).
  float decelerationRate() const { return deceleration_rate_; }
  void set_decelerationRate(float v) { deceleration_rate_ = v; }
  float scrollSensitivity() const { return scroll_sensitivity_; }
  void set_scrollSensitivity(float v) { scroll_sensitivity_ = v; }
  Ref<RectTransform> viewport() const { return viewport_; }
  void set_viewport(const Ref<RectTransform>& v) { viewport_ = v; }
  // Setting one takes the scroll view's listener off the old bar and onto the new.
  Ref<Scrollbar> horizontalScrollbar() const { return horizontal_scrollbar_; }
  void set_horizontalScrollbar(const Ref<Scrollbar>& s);
  Ref<Scrollbar> verticalScrollbar() const { return vertical_scrollbar_; }
  void set_verticalScrollbar(const Ref<Scrollbar>& s);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return h_visibility_; }
  void set_horizontalScrollbarVisibility(ScrollbarVisibility v) { h_visibility_ = v; }
  ScrollbarVisibility verticalScrollbarVisibility() const { return v_visibility_; }
  void set_verticalScrollbarVisibility(ScrollbarVisibility v) { v_visibility_ = v; }
  float horizontalScrollbarSpacing() const { return h_spacing_; }
  void set_horizontalScrollbarSpacing(float v) { h_spacing_ = v; }
  float verticalScrollbarSpacing() const { return v_spacing_; }
  void set_verticalScrollbarSpacing(float v) { v_spacing_ = v; }
  ScrollRectEvent& onValueChanged() { return on_value_changed_; }

  Vector2 velocity() const { return velocity_; }
  void set_velocity(const Vector2& v) { velocity_ = v; }
  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition() const;
  void set_normalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  virtual void StopMovement() { velocity_ = Vector2::zero(); }
  bool IsDragging() const { return dragging_; }

  void OnScroll(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  bool IsActive() const override;
  // "position=(x, y) velocity=(x, y)", plus " dragging".
  std::string DumpState() const override;

  // Canvas rebuild: PostLayout updates the bounds and scrollbars.
  void Rebuild(CanvasUpdate executing) override;
  Transform* canvasElementTransform() const override;
  void LayoutComplete() override {}
  void GraphicUpdateComplete() override {}
  bool IsDestroyed() const override { return UIBehaviour::IsDestroyed(); }

  // Layout element: -1 everywhere (no say in a parent's layout); priority -1.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return -1.0f; }
  float preferredWidth() const override { return -1.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return -1.0f; }
  float preferredHeight() const override { return -1.0f; }
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  Ref<RectTransform> viewRect() const;
  // Moves the content (the axes that are off keep their value); updates the bounds.
  virtual void SetContentAnchoredPosition(const Vector2& position);
  virtual void SetNormalizedPosition(float value, int axis);
  // The view's and the content's bounds in the view's local space; content smaller than the
  // view is enlarged to it around its pivot, and (Clamped, unless a subclass turns
  // clamp_shrunk_content_ off) moved back inside.
  virtual void UpdateBounds();
  // What the scrollbars, the change event and the drag velocity compare against.
  void UpdatePrevData();
  void UpdateScrollbars(const Vector2& offset);
  // Activates a non-permanent scrollbar exactly while its axis needs scrolling.
  void UpdateScrollbarVisibility();
  // The move that brings the content (shifted by delta) back inside the view; zero when
  // unrestricted.
  Vector2 CalculateOffset(const Vector2& delta) const;
  // The rubber band: (1 - 1 / (|over| x 0.55 / view + 1)) x view x sign(over).
  static float RubberDelta(float overStretching, float viewSize);
  bool hScrollingNeeded() const;
  bool vScrollingNeeded() const;
  void EnsureLayoutHasRebuilt();
  // OnEnable / OnDisable do these; a subclass that enables differently calls them itself.
  void AddScrollbarListeners();
  void RemoveScrollbarListeners();

  Vector2 pointer_start_local_cursor_;
  Vector2 content_start_position_;
  Bounds content_bounds_;
  Bounds view_bounds_;
  Vector2 prev_position_;
  Bounds prev_content_bounds_;
  Bounds prev_view_bounds_;
  bool clamp_shrunk_content_ = true;
  Vector2 velocity_;
  bool dragging_ = false;

 private:
  Bounds GetBounds() const;
  void OnHorizontalBar(float v) { SetNormalizedPosition(v, 0); }
  void OnVerticalBar(float v) { SetNormalizedPosition(v, 1); }
  void HookBar(const Ref<Scrollbar>& bar, bool horizontalBar, bool on);

  Ref<RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 1.0f;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> horizontal_scrollbar_;
  Ref<Scrollbar> vertical_scrollbar_;
  ScrollbarVisibility h_visibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility v_visibility_ = ScrollbarVisibility::Permanent;
  float h_spacing_ = -3.0f;
  float v_spacing_ = -3.0f;
  ScrollRectEvent on_value_changed_;
  bool has_rebuilt_layout_ = false;
  bool hooked_ = false;
};

}  // namespace engine
