#pragma once
// Button: a selectable whose click raises onClick.
#include "platform/ui/selectable.h"
#include "platform/ui/unity_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  class ButtonClickedEvent : public UnityEvent<> {};

  Button() = default;

  ButtonClickedEvent& onClick() { return on_click_; }
  void set_onClick(ButtonClickedEvent e) { on_click_ = std::move(e); }

  // A left-button click raises onClick while the button is active and interactable.
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  // Raises onClick unless inactive or not interactable.
  virtual void Press();

 private:
  ButtonClickedEvent on_click_;
};

}  // namespace engine
