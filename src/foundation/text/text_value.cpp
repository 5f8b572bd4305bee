#include "foundation/text/text_value.h"

#include <cmath>
#include <exception>

#include "foundation/log.h"
#include "foundation/text/expression_engine.h"
#include "foundation/text/parse_utils.h"

namespace riposte {

float TextValue::ToFloat() const {
  float value = 0;
  if (ParseUtils::TryParseFloat(text, value)) return value;
  try {
    ExpressionEngine::EnsureTables();
    const CompiledExpression expression(text.value_or(""));
    const std::string result = ExpressionEngine::TextForm(expression.Evaluate());
    return ParseUtils::TryParseFloat(result, value) ? value : 0.0f;
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " | " + text.value_or(""));
    return 0;
  }
}

int32_t TextValue::ToInt() const {
  const float f = ToFloat();
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(f);
}

void EnumUtils::ReportOutOfRange() {
  Log::Error("Value was either too large or too small for an Int32.");
}

}  // namespace riposte
