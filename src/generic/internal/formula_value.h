#pragma once
// A typed value given as a constant or as the text of an expression. A formula that holds the
// varying marker (and not the constant one) stays live and is evaluated on every read; any
// other formula is evaluated once, when the value is made. The result's text converts to T
// (int32_t, float, bool or std::string; any other T reads as its default). An empty or
// malformed text throws ExpressionError; a result that is no number of T throws from the parse.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/text/expression_engine.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "generic/internal/generic_names.h"
#include "platform/engine/number_format.h"

namespace riposte {

template <class T>
class FormulaValue {
 public:
  FormulaValue(T constant) : HasValue(true), value_(std::move(constant)) {}  // NOLINT: implicit
  FormulaValue(std::string_view text)                                          // NOLINT: implicit
      : formula_(std::make_shared<const CompiledExpression>(text)) {
    namespace n = names::generic;
    const bool constant = text.find(n::kConstantMarker) != std::string_view::npos;
    if (!constant && text.find(n::kVaryingMarker) != std::string_view::npos) return;
    value_ = Evaluate();
    HasValue = true;
    formula_.reset();
  }
  FormulaValue(const char* text) : FormulaValue(std::string_view(text)) {}  // NOLINT: implicit

  // The stored value, or a new evaluation of the live formula.
  T Value() const { return HasValue ? value_ : Evaluate(); }
  operator T() const { return Value(); }  // NOLINT: implicit

  static T Convert(const std::string& text) {
    if constexpr (std::is_same_v<T, int32_t>) {
      return engine::ParseInt32(text);
    } else if constexpr (std::is_same_v<T, float>) {
      return ParseUtils::ParseFloat(text);
    } else if constexpr (std::is_same_v<T, bool>) {
      return IsTrue(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return text;
    } else {
      return T{};
    }
  }

  // The first truth word in any letter case, or the second exactly.
  static bool IsTrue(std::string_view text) {
    return StringUtils::ToLowerText(text) == names::generic::kTrueWord || text == names::generic::kTrueNumber;
  }

  bool HasValue = false;

 private:
  T Evaluate() const { return Convert(ExpressionEngine::TextForm(formula_->Evaluate())); }

  T value_{};
  std::shared_ptr<const CompiledExpression> formula_;
};

}  // namespace riposte
