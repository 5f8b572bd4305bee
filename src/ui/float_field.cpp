/*
 * Turns a plain float into a graphic's alpha: FloatField::Apply calls the component's setter, then
 * hands the adjusted result to its apply step.
 */
#include "ui/float_field.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace riposte {

// 1.4 becomes 1 and -0.2 becomes 0, so the alpha applied later stays in 0..1.
float GraphicAlphaValue::SetFloatValue(float value) { return std::clamp(value, 0.0f, 1.0f); }

void GraphicAlphaValue::ApplyFloatValue(float result, float) {
  auto graphic = gameObject()->GetComponent<engine::Graphic>();
  if (!graphic) return;
  engine::Color c = graphic->color();
  c.a = result;
  graphic->set_color(c);
}

void FloatField::Apply(FloatValueComponent* component, float value) {
  if (!component) return;
  const float result = component->SetFloatValue(value);
  component->ApplyFloatValue(result, value);
}

}  // namespace riposte
