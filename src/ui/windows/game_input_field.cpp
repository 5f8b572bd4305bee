/*
 * Layers extra events and colour access on the engine's input field. Selection goes through the
 * base first and then raises the events; the end of an edit arrives through a listener added in
 * Awake, which passes on a back flag that LateUpdate holds only for the length of the base's step.
 */
#include "ui/windows/game_input_field.h"

#include "platform/engine/input.h"

namespace riposte {

void GameInputField::Awake() {
  engine::InputField::Awake();
  onEndEdit().AddListener(this, &GameInputField::OnEndEdit);
}

void GameInputField::OnSelect(engine::BaseEventData& eventData) {
  // selected_ is not reset on deselect, so the first-selection events fire once in the field's
  // life, after Focused.
  const bool first = !selected_;
  selected_ = true;
  engine::InputField::OnSelect(eventData);
  Focused.Invoke(this);
  if (first) {
    onFirstSelected.Invoke();
    FirstSelected.Invoke(this);
  }
}

void GameInputField::OnDeselect(engine::BaseEventData& eventData) {
  deselectMarker_ = 0;
  engine::InputField::OnDeselect(eventData);
}

engine::Color GameInputField::GetFrameColour() const {
  const auto frame = targetGraphic();
  return frame ? frame->color() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void GameInputField::SetFrameColour(float r, float g, float b, float a) {
  if (const auto frame = targetGraphic()) frame->set_color(engine::Color{r, g, b, a});
}

engine::Ref<engine::Graphic> GameInputField::Inner() const {
  if (innerGraphic) return innerGraphic;
  return textComponent();
}

engine::Color GameInputField::GetInnerColour() const {
  const auto inner = Inner();
  return inner ? inner->color() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void GameInputField::SetInnerColour(float r, float g, float b, float a) {
  if (const auto inner = Inner()) inner->set_color(engine::Color{r, g, b, a});
}

void GameInputField::LateUpdate() {
  // The base ends the edit inside this frame's step; what ended it is read before.
  const auto keyboard = touchScreenKeyboard();
  backing_ = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
             engine::Input::inputString().find('\x1b') != std::string::npos ||
             (keyboard && keyboard->status() == engine::TouchScreenKeyboard::Status::Canceled);
  // The base may call OnEndEdit in here, so backing_ must be set before and cleared after; an edit
  // ended outside this step reports false.
  engine::InputField::LateUpdate();
  backing_ = false;
}

void GameInputField::OnEndEdit(std::string) { onEditEnded.Invoke(backing_); }

}  // namespace riposte
