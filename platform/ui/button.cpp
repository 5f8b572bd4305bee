/*
 * Turns clicks into onClick calls: OnPointerClick checks the mouse button, the overridable Press
 * the state.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  on_click_.Invoke();
}

}  // namespace engine
