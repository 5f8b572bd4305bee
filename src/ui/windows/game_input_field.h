#pragma once
// The game's text input: the engine's input field with an event raised the first time it is
// selected, and an end of edit that tells whether the player backed out (escape, or the touch
// keyboard's cancel) rather than finished.
#include <functional>

#include "platform/ui/input_field.h"
#include "platform/ui/unity_event.h"

namespace riposte {

class GameInputField : public engine::InputField {
 public:
  engine::UnityEvent<> onFirstSelected;
  // Raised after every end of edit with true when it was ended by the back key.
  engine::UnityEvent<bool> onEditEnded;

  void OnSelect(engine::BaseEventData& eventData) override;
  void LateUpdate() override;
  void Awake() override;
  bool WasSelected() const { return selected_; }

 private:
  void OnEndEdit(std::string text);
  bool selected_ = false;
  bool backing_ = false;
};

}  // namespace riposte
