/*
 * Keeps a two-way index and makes the objects and colours follow it. A click goes through Toggle
 * to SetIndex, which tells the subscribers and then shows the matching object.
 */
#include "ui/widgets/two_state_switch.h"

#include <string>

namespace riposte {
namespace {

void Tint(engine::GameObject* object, const engine::Color& colour) {
  if (!object) return;
  if (auto g = object->GetComponent<engine::Graphic>()) g->set_color(colour);
}

}  // namespace

void TwoStateSwitch::SetIndex(int32_t index) {
  if (index == index_) return;
  index_ = index;
  // Subscribers already read the new index here, but the objects still show the old state until
  // the next call.
  changed_.Invoke(index);
  UpdateStateObjects();
}

void TwoStateSwitch::SetInteractable(bool on) {
  set_interactable(on);
  const engine::Color colour = on ? NormalColour() : DisabledColour();
  if (graphic) graphic->set_color(colour);
  Tint(stateObject0.get(), colour);
  Tint(stateObject1.get(), colour);
}

void TwoStateSwitch::UpdateStateObjects() {
  // An index other than 0 or 1 hides both objects.
  if (stateObject1 && stateObject1->activeSelf() != (index_ == 1)) stateObject1->SetActive(index_ == 1);
  if (stateObject0 && stateObject0->activeSelf() != (index_ == 0)) stateObject0->SetActive(index_ == 0);
}

void TwoStateSwitch::Start() {
  Button::Start();
  // Hooks the click once, however often Start runs; a second listener would flip the state
  // straight back.
  if (!clickHooked_) {
    clickHooked_ = true;
    engine::Ref<TwoStateSwitch> self(this);
    onClick().AddListener([self] {
      if (self) self->Toggle();
    });
  }
  // The switch colours itself.
  set_transition(engine::Selectable::Transition::None);
  set_targetGraphic(nullptr);
  SetInteractable(interactable());
  UpdateStateObjects();
}

std::string TwoStateSwitch::DumpState() const {
  return "index=" + std::to_string(index_) + (interactable() ? "" : " not-interactable");
}

}  // namespace riposte
