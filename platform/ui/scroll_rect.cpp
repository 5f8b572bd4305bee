/*
 * Moves a content rect behind a view in response to drags, the wheel, scrollbars and normalized
 * positions. Everything is decided from two boxes in the view's local space, view_bounds_ and
 * content_bounds_; they are cached, so they must be refreshed with UpdateBounds before
 * CalculateOffset is asked how far the content is out of range. Input handlers move the content at
 * once, while LateUpdate adds inertia and the elastic return, measures the drag velocity and
 * reports changes. The previous position and bounds are what tells it that something changed.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/time.h"

namespace engine {

Ref<RectTransform> ScrollRect::viewRect() const {
  if (viewport_) return viewport_;
  return RefCast<RectTransform>(transform());
}

bool ScrollRect::IsActive() const {
  // Content is part of being active, so handlers that pass this test may dereference content_
  // without checking it again.
  return UIBehaviour::IsActive() && content_ != nullptr;
}

Transform* ScrollRect::canvasElementTransform() const {
  return transform().get();
}

void ScrollRect::HookBar(const Ref<Scrollbar>& bar, bool horizontalBar, bool on) {
  if (!bar) return;
  if (on) {
    bar->onValueChanged().AddListener(
        this, horizontalBar ? &ScrollRect::OnHorizontalBar : &ScrollRect::OnVerticalBar);
  } else {
    bar->onValueChanged().RemoveListener(
        this, horizontalBar ? &ScrollRect::OnHorizontalBar : &ScrollRect::OnVerticalBar);
  }
}

void ScrollRect::set_horizontalScrollbar(const Ref<Scrollbar>& s) {
  // The old bar has to be unhooked before it is replaced, or it would keep driving this view.
  // While not hooked, the swap is enough: AddScrollbarListeners picks up the new bar later.
  if (hooked_) HookBar(horizontal_scrollbar_, true, false);
  horizontal_scrollbar_ = s;
  if (hooked_) HookBar(horizontal_scrollbar_, true, true);
}

void ScrollRect::set_verticalScrollbar(const Ref<Scrollbar>& s) {
  if (hooked_) HookBar(vertical_scrollbar_, false, false);
  vertical_scrollbar_ = s;
  if (hooked_) HookBar(vertical_scrollbar_, false, true);
}

void ScrollRect::AddScrollbarListeners() {
  // The flag keeps a second call from subscribing the same bars twice.
  if (hooked_) return;
  HookBar(horizontal_scrollbar_, true, true);
  HookBar(vertical_scrollbar_, false, true);
  hooked_ = true;
}

void ScrollRect::RemoveScrollbarListeners() {
  if (!hooked_) return;
  HookBar(horizontal_scrollbar_, true, false);
  HookBar(vertical_scrollbar_, false, false);
  hooked_ = false;
}

std::string ScrollRect::DumpState() const {
  std::string out = "position=" + (content_ ? content_->anchoredPosition() : Vector2()).ToString() +
                    " velocity=" + velocity_.ToString();
  if (dragging_) out += " dragging";
  return out;
}

void ScrollRect::OnEnable() {
  UIBehaviour::OnEnable();
  AddScrollbarListeners();
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this, this);
  if (auto rt = RefCast<RectTransform>(transform()))
    LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

void ScrollRect::OnDisable() {
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  RemoveScrollbarListeners();
  // Makes the next use after enabling go through EnsureLayoutHasRebuilt again instead of relying
  // on old bounds.
  has_rebuilt_layout_ = false;
  velocity_ = Vector2::zero();
  if (auto rt = RefCast<RectTransform>(transform()))
    LayoutRebuilder::MarkLayoutForRebuild(rt.get());
  UIBehaviour::OnDisable();
}

void ScrollRect::OnRectTransformDimensionsChange() {
  if (auto rt = RefCast<RectTransform>(transform()); rt && isActiveAndEnabled()) {
    LayoutRebuilder::MarkLayoutForRebuild(rt.get());
  }
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
  if (executing == CanvasUpdate::PostLayout) {
    UpdateBounds();
    UpdateScrollbars(Vector2::zero());
    // Takes the state after layout as the baseline, so that LateUpdate does not report the layout
    // itself as a scroll.
    UpdatePrevData();
    has_rebuilt_layout_ = true;
  }
}

void ScrollRect::SetLayoutHorizontal() {}
void ScrollRect::SetLayoutVertical() {
  UpdateBounds();
}

void ScrollRect::EnsureLayoutHasRebuilt() {
  // Forcing an update from within a rebuild would re-enter it, so during one the current state is
  // used as it is.
  if (!has_rebuilt_layout_ && !CanvasUpdateRegistry::IsRebuildingLayout() &&
      !CanvasUpdateRegistry::IsRebuildingGraphics()) {
    Canvas::ForceUpdateCanvases();
  }
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  // Wheel up is a positive delta, and moves the content down into view.
  delta.y *= -1.0f;
  // With one free axis the stronger wheel direction drives it, so a sideways wheel scrolls a
  // vertical list: a delta of (3, -1) becomes (0, 3).
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content_->anchoredPosition() + delta * scroll_sensitivity_;
  if (movement_type_ == MovementType::Clamped) {
    // CalculateOffset expects a movement relative to the current bounds, hence the difference. In
    // elastic mode the wheel may overshoot, and LateUpdate pulls the content back.
    position += CalculateOffset(position - content_->anchoredPosition());
  }
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Pressing stops a running glide even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
  UpdateBounds();
  // The cursor and the content position are remembered together. OnDrag works from this pair
  // rather than from per-event steps, so clamping and rubber-banding do not accumulate over a
  // drag.
  pointer_start_local_cursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect().get(), eventData.position,
                                                           nullptr, pointer_start_local_cursor_);
  content_start_position_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          viewRect().get(), eventData.position, nullptr, local)) {
    return;
  }
  UpdateBounds();
  Vector2 position = content_start_position_ + (local - pointer_start_local_cursor_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // This puts the content exactly at its limit; elastic mode then gives back part of the
  // overshoot. Pulled 100 too far in a view of 200, the offset is -100 and RubberDelta about -43,
  // so the content ends about 43 past the edge.
  position += offset;
  if (movement_type_ == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(const Vector2& target) {
  Vector2 position = target;
  Vector2 current = content_->anchoredPosition();
  // A locked axis keeps its current value, whatever the caller worked out for it.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (!position.Equals(current)) {
    content_->set_anchoredPosition(position);
    // The cached bounds describe the old position after a move and must follow before the next
    // CalculateOffset.
    UpdateBounds();
  }
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps scrolling alive while the game's time scale is 0.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && (!offset.Equals(Vector2::zero()) || !velocity_.Equals(Vector2::zero()))) {
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Out of range, the spring replaces inertia on this axis. SmoothDamp starts from the scroll
      // velocity and updates it through `speed`, so a fling runs on past the edge before it
      // returns.
      if (movement_type_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        float from = content_->anchoredPosition()[axis];
        position[axis] =
            Mathf::SmoothDamp(from, from + offset[axis], speed, elasticity_, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // The power makes the decay independent of the frame rate: with a rate of 0.135, a
        // velocity of 1000 is 135 after one second, however many frames that took. Below 1 it is
        // cut to 0, as it would otherwise never quite end.
        velocity_[axis] *= std::pow(deceleration_rate_, dt);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movement_type_ == MovementType::Clamped) {
      // The glide may have carried the content past its limit, so the new position is corrected
      // before it is applied.
      offset = CalculateOffset(position - content_->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  // Velocity is sampled during the drag so that a release continues the movement. At dt 0.02 each
  // frame takes 20% of the new sample, which smooths jitter, and holding the pointer still lets it
  // fade. The dt test avoids dividing by zero.
  if (dragging_ && inertia_ && dt > 0.0f) {
    Vector2 measured = (content_->anchoredPosition() - prev_position_) / dt;
    velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
  }
  if (!(view_bounds_ == prev_view_bounds_) || !(content_bounds_ == prev_content_bounds_) ||
      !content_->anchoredPosition().Equals(prev_position_)) {
    UpdateScrollbars(offset);
    on_value_changed_.Invoke(normalizedPosition());
    // Stored after the listeners ran, so a move made by a listener becomes part of the baseline
    // and is not reported again next frame.
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
}

void ScrollRect::UpdatePrevData() {
  prev_position_ = content_ ? content_->anchoredPosition() : Vector2::zero();
  prev_view_bounds_ = view_bounds_;
  prev_content_bounds_ = content_bounds_;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
  if (horizontal_scrollbar_) {
    float content = content_bounds_.size().x;
    // The handle shrinks while the content is overstretched: a view of 200 over content of 800
    // gives 0.25, and an overshoot of 40 makes it 0.2.
    horizontal_scrollbar_->set_size(
        content > 0.0f ? Mathf::Clamp01((view_bounds_.size().x - std::fabs(offset.x)) / content)
                       : 1.0f);
    // Set without notifying, since the bar's change event is hooked to this view and would scroll
    // it again.
    horizontal_scrollbar_->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (vertical_scrollbar_) {
    float content = content_bounds_.size().y;
    vertical_scrollbar_->set_size(
        content > 0.0f ? Mathf::Clamp01((view_bounds_.size().y - std::fabs(offset.y)) / content)
                       : 1.0f);
    vertical_scrollbar_->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

bool ScrollRect::hScrollingNeeded() const {
  // UpdateBounds widens smaller content to the view's size, so equal sizes mean it fits; the
  // margin absorbs rounding.
  return content_bounds_.size().x > view_bounds_.size().x + 0.01f;
}

bool ScrollRect::vScrollingNeeded() const {
  return content_bounds_.size().y > view_bounds_.size().y + 0.01f;
}

void ScrollRect::UpdateScrollbarVisibility() {
  auto apply = [](const Ref<Scrollbar>& bar, ScrollbarVisibility visibility, bool needed) {
    // Permanent bars are left alone. For the others SetActive is called only on a real change, as
    // this runs each frame.
    if (!bar || visibility == ScrollbarVisibility::Permanent) return;
    if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
  };
  apply(horizontal_scrollbar_, h_visibility_, hScrollingNeeded());
  apply(vertical_scrollbar_, v_visibility_, vScrollingNeeded());
}

Vector2 ScrollRect::normalizedPosition() const {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::set_normalizedPosition(const Vector2& v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
  // The bounds are refreshed even in this const getter. With clamped movement that refresh can
  // also move content that has shrunk.
  const_cast<ScrollRect*>(this)->UpdateBounds();
  Vector3 content = content_bounds_.size(), view = view_bounds_.size();
  // Nothing can scroll here, and the division below could be by zero, so the answer is just one
  // end or the other.
  if (content.x <= view.x) return view_bounds_.min().x > content_bounds_.min().x ? 1.0f : 0.0f;
  return (view_bounds_.min().x - content_bounds_.min().x) / (content.x - view.x);
}

float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  Vector3 content = content_bounds_.size(), view = view_bounds_.size();
  if (content.y <= view.y) return view_bounds_.min().y > content_bounds_.min().y ? 1.0f : 0.0f;
  // 0 shows the bottom and 1 the top. With the view at 0..200 and content at -150..450, it is 150
  // / 400 = 0.375.
  return (view_bounds_.min().y - content_bounds_.min().y) / (content.y - view.y);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content_) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float hidden = content_bounds_.size()[axis] - view_bounds_.size()[axis];
  // Finds where the content's lower edge has to be, then shifts the local position by the
  // difference from where it is now. With 600 hidden, value 1 puts that edge 600 below the view's,
  // so the top edges meet.
  float content_min = view_bounds_.min()[axis] - value * hidden;
  Vector3 local = content_->localPosition();
  float target = local[axis] + content_min - content_bounds_.min()[axis];
  if (std::fabs(local[axis] - target) > 0.01f) {
    local[axis] = target;
    content_->set_localPosition(local);
    // A leftover glide would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

// The result grows ever more slowly and approaches viewSize without reaching it, so content cannot
// be pulled further than one view length. It keeps the sign of the overstretch.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

Bounds ScrollRect::GetBounds() const {
  if (!content_) return Bounds();
  Ref<RectTransform> view = viewRect();
  Matrix4x4 to_view = view->worldToLocalMatrix();
  std::array<Vector3, 4> corners = content_->GetWorldCorners();
  Vector3 mn = to_view.MultiplyPoint3x4(corners[0]);
  Vector3 mx = mn;
  // All four corners are needed, because rotated content may have its extremes at any of them.
  for (const Vector3& c : corners) {
    Vector3 p = to_view.MultiplyPoint3x4(c);
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  Bounds b;
  b.SetMinMax(mn, mx);
  return b;
}

namespace {
// Content smaller than the view along an axis takes the view's size there, growing away from
// its pivot.
void AdjustBounds(const Bounds& view, const Vector2& pivot, Vector3& size, Vector3& centre) {
  Vector3 excess = view.size() - size;
  if (excess.x > 0.0f) {
    // Moving the centre keeps the pivot's side in place. For a view of 200, content of 50 and
    // pivot 1, the centre drops by 75 and the half size grows from 25 to 100, so the upper edge
    // stays.
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0.0f) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
}
}  // namespace

void ScrollRect::UpdateBounds() {
  Ref<RectTransform> view = viewRect();
  if (!view) return;
  Rect r = view->rect();
  // Both boxes use the view's local space, so they can be compared directly.
  view_bounds_ = Bounds(Vector3(r.center()), Vector3(r.width, r.height, 0.0f));
  content_bounds_ = GetBounds();
  if (!content_) return;
  Vector3 size = content_bounds_.size();
  Vector3 centre = content_bounds_.center;
  Vector2 pivot = content_->pivot();
  AdjustBounds(view_bounds_, pivot, size, centre);
  content_bounds_.set_size(size);
  content_bounds_.center = centre;
  if (movement_type_ == MovementType::Clamped && clamp_shrunk_content_) {
    // A content that shrank may sit partly outside the view with nothing left to drag:
    // move it back inside at once.
    Vector2 delta;
    Vector3 vmin = view_bounds_.min(), vmax = view_bounds_.max();
    Vector3 cmin = content_bounds_.min(), cmax = content_bounds_.max();
    if (vmax.x > cmax.x) {
      // Content is now at least as large as the view, so the smaller difference closes the gap
      // without opening one opposite. View 0..100 with content -80..70 gives min(80, 30) = 30,
      // which moves it to -50..100.
      delta.x = std::min(vmin.x - cmin.x, vmax.x - cmax.x);
    } else if (vmin.x < cmin.x) {
      delta.x = std::max(vmin.x - cmin.x, vmax.x - cmax.x);
    }
    if (vmin.y < cmin.y) {
      delta.y = std::max(vmin.y - cmin.y, vmax.y - cmax.y);
    } else if (vmax.y > cmax.y) {
      delta.y = std::min(vmin.y - cmin.y, vmax.y - cmax.y);
    }
    if (delta.sqrMagnitude() > 1e-10f) {
      Vector2 position = content_->anchoredPosition() + delta;
      if (!horizontal_) position.x = content_->anchoredPosition().x;
      if (!vertical_) position.y = content_->anchoredPosition().y;
      // Set directly, because SetContentAnchoredPosition would call back into this method. The
      // bounds are therefore measured and widened again below.
      content_->set_anchoredPosition(position);
      content_bounds_ = GetBounds();
      size = content_bounds_.size();
      centre = content_bounds_.center;
      AdjustBounds(view_bounds_, pivot, size, centre);
      content_bounds_.set_size(size);
      content_bounds_.center = centre;
    }
  }
}

// Returns the correction that brings the content back in range if it first moved by `delta`;
// nothing is moved here. With the view starting at 0 and the content at 10 after the move, the
// offset is -10. Locked axes yield 0, so LateUpdate does not spring them.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movement_type_ == MovementType::Unrestricted) return offset;
  Vector3 mn = content_bounds_.min(), mx = content_bounds_.max();
  Vector3 vmin = view_bounds_.min(), vmax = view_bounds_.max();
  if (horizontal_) {
    mn.x += delta.x;
    mx.x += delta.x;
    if (mn.x > vmin.x) {
      offset.x = vmin.x - mn.x;
    } else if (mx.x < vmax.x) {
      offset.x = vmax.x - mx.x;
    }
  }
  if (vertical_) {
    mn.y += delta.y;
    mx.y += delta.y;
    if (mx.y < vmax.y) {
      offset.y = vmax.y - mx.y;
    } else if (mn.y > vmin.y) {
      offset.y = vmin.y - mn.y;
    }
  }
  return offset;
}

}  // namespace engine
