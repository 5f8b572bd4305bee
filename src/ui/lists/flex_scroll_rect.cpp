/*
 * Replaces the engine scroll view's drag, wheel and per-frame motion to add the drag switch, the
 * drag factor and the kFree type. OnDrag places the content from the position stored at the drag's
 * start, and LateUpdate then derives the speed, moves the content on after release and reports
 * changes.
 */
#include "ui/lists/flex_scroll_rect.h"

#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"

namespace riposte {

void FlexScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!IsActive() || !drag_enabled_) return;
  ScrollRect::OnBeginDrag(eventData);
}

void FlexScrollRect::OnDrag(engine::PointerEventData& eventData) {
  if (!IsActive() || !drag_enabled_) return;
  if (eventData.button != engine::PointerEventData::InputButton::Left) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect().get(), eventData.position,
                                                                        nullptr, local)) {
    return;
  }
  UpdateBounds();
  // Measured from the drag's start, not from the last event, so errors do not add up. A pointer
  // moved 40 units with factor 0.5 moves the content 20.
  engine::Vector2 position = content_start_position_ + (local - pointer_start_local_cursor_) * drag_factor_;
  const engine::Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
  position += offset;
  if (movementType() == MovementType::Elastic) {
    // The full correction was just added; elastic movement takes part of it back, so the content
    // can be pulled past its edge with growing resistance.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void FlexScrollRect::OnScroll(engine::PointerEventData& data) {
  if (movementType() != kFree) {
    ScrollRect::OnScroll(data);
    return;
  }
  // The free type moves by the wheel without any clamping: the engine's wheel handling with
  // the movement unrestricted for the call.
  set_movementType(MovementType::Unrestricted);
  ScrollRect::OnScroll(data);
  set_movementType(kFree);
}

void FlexScrollRect::LateUpdate() {
  if (!content()) return;
  UpdateScrollbarVisibility();
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps the list moving while the game's time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  engine::Vector2 offset = CalculateOffset(engine::Vector2::zero());
  const bool free = movementType() == kFree;
  if (!free && !dragging_ && (!offset.Equals(engine::Vector2::zero()) || !velocity_.Equals(engine::Vector2::zero()))) {
    engine::Vector2 position = content()->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType() == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        const float from = content()->anchoredPosition()[axis];
        position[axis] = engine::Mathf::SmoothDamp(from, from + offset[axis], speed, elasticity(),
                                                   engine::Mathf::Infinity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia()) {
        // The rate is the share of speed left after one second: rate 0.25 with dt 0.5 leaves half.
        velocity_[axis] *= std::pow(decelerationRate(), dt);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType() == MovementType::Clamped) {
      // The step may have overshot the edge, so the correction is measured again at the new
      // position.
      offset = CalculateOffset(position - content()->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia() && dt > 0.0f) {
    const engine::Vector2 measured = (content()->anchoredPosition() - prev_position_) / dt;
    // Blending evens out jerky pointer input: at dt 0.02 the speed goes 20% of the way to the
    // measured one.
    velocity_ = engine::Vector2::Lerp(velocity_, measured, dt * 10.0f);
  }
  if (!(view_bounds_ == prev_view_bounds_) || !(content_bounds_ == prev_content_bounds_) ||
      !content()->anchoredPosition().Equals(prev_position_)) {
    UpdateScrollbars(offset);
    onValueChanged().Invoke(normalizedPosition());
    // Stored last, since the speed above and the change test both compare with the previous
    // values.
    UpdatePrevData();
  }
}

void FlexScrollRect::OnEnable() {
  // The engine's enable without marking the layout dirty.
  UIBehaviour::OnEnable();
  AddScrollbarListeners();
  engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this, this);
}

}  // namespace riposte
