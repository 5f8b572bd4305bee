/*
 * Evaluates a two-sided exponential curve whose three parameters are fetched from the rule state
 * on every call.
 */
#include "content/rules/response_curve.h"

#include <cmath>

#include "content/rules/rule_state.h"
#include "platform/engine/mathf.h"

namespace riposte {

float ResponseCurve(float x) {
  const float (&p)[3] = RuleState::GeneratorParameters();
  const float a = p[0];
  const float b = p[1];
  const float d = p[2];
  if (b == 0.0f) return 1.0f;
  // At x = 0 the power is 1, so the upper branch gives d - (d - 1) = 1.
  const float y = x >= 0.0f ? d - engine::Mathf::Pow(2.0f, -x / b) * (d - 1.0f) : a + engine::Mathf::Pow(2.0f, x / b);
  return std::isfinite(y) ? y : 1.0f;
}

}  // namespace riposte
