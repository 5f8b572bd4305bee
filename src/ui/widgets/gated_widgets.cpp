/*
 * A scroll view whose drags can be blocked, even midway, and a button that reports the press
 * itself without waiting for the release.
 */
#include "ui/internal/widgets/gated_widgets.h"

namespace riposte {

void DragGateScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  if (BlockDrag) {
    storedEvent_.reset();
    dragging_ = false;
    dragBlocked_.Invoke();
    return;
  }
  dragging_ = true;
  storedEvent_ = eventData;
  ScrollRect::OnBeginDrag(eventData);
  onBeginDrag.Invoke(eventData);
}

void DragGateScrollRect::OnDrag(engine::PointerEventData& eventData) {
  if (!BlockDrag) {
    dragging_ = true;
    storedEvent_ = eventData;
    ScrollRect::OnDrag(eventData);
    return;
  }
  if (dragging_) {
    // The gate closed during a drag, so the drag is ended with a copy of the last allowed event,
    // because OnEndDrag resets storedEvent_. The zero delta means the ending reports no movement.
    engine::PointerEventData ending = storedEvent_ ? *storedEvent_ : eventData;
    ending.delta = engine::Vector2::zero();
    ending.dragging = false;
    OnEndDrag(ending);
    dragging_ = false;
  }
  storedEvent_.reset();
}

void DragGateScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
  dragging_ = false;
  storedEvent_.reset();
  ScrollRect::OnEndDrag(eventData);
  onEndDrag.Invoke(eventData);
}

void PressButton::OnPointerDown(engine::PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  onPress_.Invoke();
}

void PressButton::OnDestroy() {
  onPress_.Clear();
  Selectable::OnDestroy();
}

}  // namespace riposte
