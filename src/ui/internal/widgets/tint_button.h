#pragma once
// A button that colours one graphic with two colours: the pressed colour while pressed, the
// normal colour in every other state, always at once.
#include "platform/engine/color.h"
#include "platform/ui/graphic.h"
#include "ui/images/resolution_button.h"

namespace riposte {

class TintButton : public ResolutionButton {
 public:
  engine::Ref<engine::Graphic> target;
  engine::Color normalColor = engine::Color::white();
  engine::Color pressedColor = engine::Color::white();

  // The target's colour, or the normal colour without a target.
  engine::Color GetColor() const;
  // Without a target nothing happens.
  void SetColor(const engine::Color& colour);

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace riposte
