/*
 * Gives a button a fill bar: value, range and icon calls pass straight to the bar, and without one
 * the setters do nothing and the getters return 0. The bar's background image is tinted from the
 * button's selection state, again on each update, so the tint follows the state.
 */
#include "ui/internal/widgets/progress_button.h"

#include "ui/images/resolution_image.h"

namespace riposte {

void ProgressButton::SetValue(float value, float duration, FillBar::Callback done) {
  if (bar) bar->SetValue(value, duration, std::move(done));
}

void ProgressButton::SetRange(float minimum, float maximum) {
  if (bar) bar->SetRange(minimum, maximum);
}

float ProgressButton::GetMinimum() const { return bar ? bar->GetMinimum() : 0.0f; }
float ProgressButton::GetMaximum() const { return bar ? bar->GetMaximum() : 0.0f; }
float ProgressButton::GetValue() const { return bar ? bar->GetValue() : 0.0f; }

void ProgressButton::SetIcon(const std::string& spritePath) {
  if (bar) bar->SetIcon(spritePath);
}

void ProgressButton::SetStyleIcon(int styleIndex) {
  if (!bar) return;
  engine::Ref<ResolutionImage> image = bar->BackgroundImage();
  if (image) UiButton::ApplyStyle(styleIndex, image.get());
}

void ProgressButton::Reset() {
  if (!bar) return;
  (void)bar->IsAnimating();
  // The range returns to 0 to 1 before the value is set, so 0 is the bottom of the range in force.
  bar->SetRange(0.0f, 1.0f);
  bar->SetValue(0.0f, 0.0f, nullptr);
  ApplyStateColor();
}

void ProgressButton::Update() {
  UiButton::Update();
  ApplyStateColor();
}

void ProgressButton::OnPointerEnter(engine::PointerEventData& eventData) {
  // The base class goes first because it may change the state that the tint is read from.
  UiButton::OnPointerEnter(eventData);
  ApplyStateColor();
}

void ProgressButton::ApplyStateColor() {
  if (transition() != Transition::ColorTint || !bar) return;
  engine::Ref<ResolutionImage> image = bar->BackgroundImage();
  if (!image) return;
  const engine::ColorBlock& block = colors();
  switch (currentSelectionState()) {
    case SelectionState::Normal: image->set_color(block.normalColor); break;
    case SelectionState::Highlighted: image->set_color(block.highlightedColor); break;
    case SelectionState::Pressed: image->set_color(block.pressedColor); break;
    case SelectionState::Disabled: image->set_color(block.disabledColor); break;
  }
  // Comes after the switch so that the disabled colour wins over whichever state colour was just
  // set.
  if (!interactable()) image->set_color(block.disabledColor);
}

}  // namespace riposte
