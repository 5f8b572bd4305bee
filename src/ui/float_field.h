#pragma once
// A component that takes a float value in two overridable steps: the setter (which may adjust
// the value) and the apply step, which gets the setter's result and the value given. Views hand
// one number to many kinds of component through FloatField::Apply.
#include "platform/engine/behaviour.h"
#include "platform/ui/graphic.h"

namespace riposte {

class FloatValueComponent : public engine::MonoBehaviour {
 public:
  virtual float SetFloatValue(float value) { return value; }
  virtual void ApplyFloatValue(float result, float value) {
    (void)result;
    (void)value;
  }
};

// The float as the alpha of the graphic on the same object.
class GraphicAlphaValue : public FloatValueComponent {
 public:
  float SetFloatValue(float value) override;
  void ApplyFloatValue(float result, float value) override;
};

class FloatField {
 public:
  // The component's setter with the value, then its apply step; nothing without a component.
  static void Apply(FloatValueComponent* component, float value);
};

// The shared lock test of labels, small elements and controller hints: nothing is locked, so
// every refresh proceeds.
class UiLock {
 public:
  static bool IsLocked(const engine::Component* element) {
    (void)element;
    return false;
  }
};

}  // namespace riposte
