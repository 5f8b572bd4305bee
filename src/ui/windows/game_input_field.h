#pragma once
// The game's text input: the engine's input field with an event raised the first time it is
// selected, and an end of edit that tells whether the player backed out (escape, or the touch
// keyboard's cancel) rather than finished. Its owner may recolour its frame (the target graphic)
// and its inner graphic (the text, unless another is set).
#include <cstdint>
#include <functional>

#include "platform/engine/event.h"

#include "platform/ui/input_field.h"
#include "platform/ui/unity_event.h"

namespace riposte {

class GameInputField : public engine::InputField {
 public:
  engine::UnityEvent<> onFirstSelected;
  // Raised with the field together with onFirstSelected.
  engine::Event<GameInputField*> FirstSelected;
  // Raised with the field at every selection (forms that lift the focused input).
  engine::Event<GameInputField*> Focused;
  // The inner graphic when it is not the text.
  engine::Ref<engine::Graphic> innerGraphic;
  // Raised after every end of edit with true when it was ended by the back key.
  engine::UnityEvent<bool> onEditEnded;

  void OnSelect(engine::BaseEventData& eventData) override;
  void LateUpdate() override;
  void Awake() override;
  void OnDeselect(engine::BaseEventData& eventData) override;
  bool WasSelected() const { return selected_; }
  int32_t DeselectMarker() const { return deselectMarker_; }
  void SetDeselectMarker(int32_t value) { deselectMarker_ = value; }
  void Clear() { set_text(""); }
  // Without a target graphic the frame reads white and ignores a new colour.
  engine::Color GetFrameColour() const;
  void SetFrameColour(float r, float g, float b, float a);
  engine::Color GetInnerColour() const;
  void SetInnerColour(float r, float g, float b, float a);

 private:
  void OnEndEdit(std::string text);
  bool selected_ = false;
  bool backing_ = false;
  int32_t deselectMarker_ = 0;
  engine::Ref<engine::Graphic> Inner() const;
};
using TextInputField = GameInputField;

}  // namespace riposte
