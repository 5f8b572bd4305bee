#include "ui/windows/game_input_field.h"

#include "platform/engine/input.h"

namespace riposte {

void GameInputField::Awake() {
  engine::InputField::Awake();
  onEndEdit().AddListener(this, &GameInputField::OnEndEdit);
}

void GameInputField::OnSelect(engine::BaseEventData& eventData) {
  const bool first = !selected_;
  selected_ = true;
  engine::InputField::OnSelect(eventData);
  if (first) onFirstSelected.Invoke();
}

void GameInputField::LateUpdate() {
  // The base ends the edit inside this frame's step; what ended it is read before.
  const auto keyboard = touchScreenKeyboard();
  backing_ = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
             engine::Input::inputString().find('\x1b') != std::string::npos ||
             (keyboard && keyboard->status() == engine::TouchScreenKeyboard::Status::Canceled);
  engine::InputField::LateUpdate();
  backing_ = false;
}

void GameInputField::OnEndEdit(std::string) { onEditEnded.Invoke(backing_); }

}  // namespace riposte
