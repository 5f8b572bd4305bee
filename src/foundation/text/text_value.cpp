/*
 * Reads a rendered text as a number, first directly and then through the expression engine: "2*3"
 * is no float but evaluates to 6.
 */
#include "foundation/text/text_value.h"

#include <cmath>
#include <exception>

#include "foundation/log.h"
#include "foundation/text/expression_engine.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/mathf.h"

namespace riposte {

float TextValue::ToFloat() const {
  float value = 0;
  if (ParseUtils::TryParseFloat(text, value)) return value;
  try {
    ExpressionEngine::EnsureTables();
    const CompiledExpression expression(text.value_or(""));
    const std::string result = ExpressionEngine::TextForm(expression.Evaluate());
    // A result that is not a number gives 0 without a log line; only exceptions are logged.
    return ParseUtils::TryParseFloat(result, value) ? value : 0.0f;
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " | " + text.value_or(""));
    return 0;
  }
}

// Saturates because a plain cast of a float outside the integer range is undefined in C++.
int32_t TextValue::ToInt() const {
  return engine::detail::SaturatingToInt(ToFloat());
}

void EnumUtils::ReportOutOfRange() {
  Log::Error("Value was either too large or too small for an Int32.");
}

}  // namespace riposte
