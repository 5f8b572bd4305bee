#pragma once
// A caption view with one extra value component: setting its value sets the button's value and
// hands the same number to the component.
#include "platform/engine/object.h"
#include "ui/float_field.h"
#include "ui/windows/window_button.h"

namespace riposte {

class CaptionValueView : public WindowButton {
 public:
  engine::Ref<FloatValueComponent> valueComponent;
  void SetViewValue(int value) {
    SetValue(value);
    if (valueComponent) FloatField::Apply(valueComponent.get(), static_cast<float>(value));
  }
  const engine::Ref<FloatValueComponent>& get_ValueComponent() const { return valueComponent; }
};

}  // namespace riposte
