/*
 * Keeps a separate target's colour in step with the button: pressedColor while it is pressed,
 * normalColor in any other state, nothing without a target.
 */
#include "ui/internal/widgets/tint_button.h"

namespace riposte {

engine::Color TintButton::GetColor() const { return target ? target->color() : normalColor; }

void TintButton::SetColor(const engine::Color& colour) {
  if (target) target->set_color(colour);
}

void TintButton::DoStateTransition(SelectionState state, bool instant) {
  ResolutionButton::DoStateTransition(state, instant);
  SetColor(state == SelectionState::Pressed ? pressedColor : normalColor);
}

}  // namespace riposte
