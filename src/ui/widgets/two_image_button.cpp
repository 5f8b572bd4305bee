/*
 * Shows pressedImage during a press and normalImage otherwise; in displayMode 1 the normal image
 * stays on during the press, in other modes it is hidden. Either image may be unset.
 */
#include "ui/internal/widgets/two_image_button.h"

#include "platform/engine/game_object.h"

namespace riposte {

void TwoImageButton::DoStateTransition(SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  if (state == SelectionState::Pressed) {
    if (pressedImage) pressedImage->gameObject()->SetActive(true);
    if (displayMode != 1 && normalImage) normalImage->gameObject()->SetActive(false);
    return;
  }
  if (pressedImage) pressedImage->gameObject()->SetActive(false);
  if (normalImage) normalImage->gameObject()->SetActive(true);
}

}  // namespace riposte
