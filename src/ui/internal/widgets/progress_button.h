#pragma once
// A caption button whose visible body is a width fill bar: the button's state colours land on
// the bar's background, set directly every frame so they follow the state at once, and the
// bar's value operations are reached through the button (cool-down buttons of the clan and
// raid windows).
#include <string>

#include "ui/internal/widgets/fill_bars.h"
#include "ui/widgets/ui_button.h"

namespace riposte {

class ProgressButton : public UiButton {
 public:
  engine::Ref<WidthFillBar> bar;

  void SetValue(float value, float duration, FillBar::Callback done);
  void SetRange(float minimum, float maximum);
  float GetMinimum() const;
  float GetMaximum() const;
  float GetValue() const;
  void SetIcon(const std::string& spritePath);
  void SetStyleIcon(int styleIndex);
  // Shows 0 of 0..1 at once, without a callback.
  void Reset();

  void Update() override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;

  // The state colour on the bar's background (colour-tint buttons only).
  void ApplyStateColor();
};

}  // namespace riposte
