/*
 * Offers stateless helpers that test whether something lies over a component, send it a click
 * through the event system, and map a selectable's state to and from numbers.
 */
#include "ui/internal/widgets/ui_interaction.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/event_system.h"

namespace riposte {

// Casts at the component's position, with its x and y used as screen coordinates, and compares
// only the front hit. A null component, no event system or no hit gives true, so what cannot be
// tested counts as covered.
bool UiInteraction::IsObscured(const engine::Component* component) {
  auto system = engine::EventSystem::current();
  if (!system || !component) return true;
  engine::PointerEventData data(system.get());
  const engine::Vector3 p = component->transform()->position();
  data.position = engine::Vector2(p.x, p.y);
  std::vector<engine::RaycastResult> hits;
  system->RaycastAll(data, hits);
  if (hits.empty()) return true;
  return hits.front().gameObject != component->gameObject();
}

void UiInteraction::SetCanvasGroupAlpha(engine::CanvasGroup* group, float alpha) { group->set_alpha(alpha); }

float UiInteraction::GetCanvasGroupAlpha(const engine::CanvasGroup* group) { return group->alpha(); }

bool UiInteraction::SimulateClick(const engine::Component* component) {
  auto system = engine::EventSystem::current();
  engine::PointerEventData data(system.get());
  return engine::ExecuteEvents::Execute(component->gameObject(), data, engine::ExecuteEvents::pointerClickHandler);
}

void UiInteraction::SetSelectableState(engine::Selectable* selectable, int state) {
  switch (state) {
    case 0: selectable->set_interactable(true); break;
    case 2: selectable->set_interactable(false); break;
    case 3: selectable->Select(); break;
    default: break;
  }
}

// Gives only 0 or 2; a selection made with state 3 is not reported.
int UiInteraction::GetSelectableState(const engine::Selectable* selectable) {
  return selectable->interactable() ? 0 : 2;
}

}  // namespace riposte
