#pragma once
// Small operations on the event system, selectables and canvas groups.
#include "platform/engine/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace riposte {

class UiInteraction {
 public:
  // True when nothing is hit at the component's screen position or the top hit is another
  // object. Without an event system: true.
  static bool IsObscured(const engine::Component* component);
  static void SetCanvasGroupAlpha(engine::CanvasGroup* group, float alpha);
  static float GetCanvasGroupAlpha(const engine::CanvasGroup* group);
  // Sends a pointer click to the component's object; whether a handler took it.
  static bool SimulateClick(const engine::Component* component);
  // 0 interactable, 1 no change, 2 not interactable, 3 selected; others change nothing.
  static void SetSelectableState(engine::Selectable* selectable, int state);
  // 0 interactable, 2 not.
  static int GetSelectableState(const engine::Selectable* selectable);
};

}  // namespace riposte
