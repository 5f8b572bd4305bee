/*
 * Keeps formula functions in a registry by name and runs them through Call, which finds the
 * function, clears its values, adds the arguments and evaluates. The arguments are stored in the
 * function object, so one function must not be called again while it is still evaluating.
 * Functions read their values by position, counted from 1.
 */
#include "rules/formula_engine.h"

#include <cmath>
#include <utility>

namespace riposte {
namespace {

// Insertion order, so that walks never depend on addresses.
std::vector<std::unique_ptr<FormulaFunction>>& Registry() {
  // Never deleted, so the functions remain usable while other statics are destroyed at exit.
  static auto* functions = new std::vector<std::unique_ptr<FormulaFunction>>();
  return *functions;
}

}  // namespace

double MathUtils::CheckFinite(double value) {
  try {
    return TemplateTestCase::CheckFinite(value);
  } catch (const NotFiniteError&) {
    throw FormulaArithmeticError();
  }
}

void FormulaEngine::Register(std::unique_ptr<FormulaFunction> function) {
  if (!function) return;
  for (auto& existing : Registry()) {
    if (existing->Name() == function->Name()) {
      // Takes over the old function's place in the order. The old one is destroyed, so a pointer
      // got earlier from Find no longer holds.
      existing = std::move(function);
      return;
    }
  }
  Registry().push_back(std::move(function));
}

FormulaFunction* FormulaEngine::Find(std::string_view name) {
  for (auto& function : Registry()) {
    if (function->Name() == name) return function.get();
  }
  return nullptr;
}

FormulaResult FormulaEngine::Call(std::string_view name, std::span<const double> arguments) {
  FormulaFunction* function = Find(name);
  if (!function) throw FormulaError("unknown formula function '" + std::string(name) + "'");
  // Values left from the last call would otherwise come first and shift every position.
  function->ClearValues();
  for (double argument : arguments) function->AddValue(argument);
  try {
    return function->Evaluate();
  } catch (const InvalidValueCast& e) {
    // Too few arguments.
    throw FormulaError(e.what());
  }
}

void FormulaEngine::InstallBuiltIns() {
  // Only what is missing: a registered function keeps its generator's place.
  if (!Find(FormulaNames::kSubtractQuotient)) Register(std::make_unique<SubtractQuotientFunction>());
  if (!Find(FormulaNames::kRandomTriple)) Register(std::make_unique<RandomTripleFunction>());
  if (!Find(FormulaNames::kLog)) Register(std::make_unique<LogFormulaFunction>());
  if (!Find(FormulaNames::kRangeTest)) Register(std::make_unique<RangeTestFormula>());
}

void FormulaEngine::Clear() { Registry().clear(); }

FormulaResult SubtractQuotientFunction::Evaluate() {
  // 10, 6 and 3 give 10 - 6 / 3 = 8. A zero third value makes the quotient infinite or not a
  // number, hence the finite check.
  return MathUtils::CheckFinite(GetValue(1) - GetValue(2) / GetValue(3));
}

FormulaResult RandomTripleFunction::Evaluate() {
  // The drawn numbers are appended to the function's own values, so any arguments come before them
  // in the result: no arguments give three numbers, one gives four.
  for (int i = 0; i < 3; ++i) AddValue(Range(1, 255));
  std::vector<double> list;
  list.reserve(values().size());
  for (size_t i = 1; i <= values().size(); ++i) list.push_back(GetValue(static_cast<int32_t>(i)));
  return list;
}

FormulaResult LogFormulaFunction::Evaluate() {
  // 16, 100 and 1 give 4 + 2 - 0 = 6. A negative value makes its root or logarithm not a number.
  return MathUtils::CheckFinite(std::fabs(std::sqrt(GetValue(1)) + std::log10(GetValue(2)) - std::log(GetValue(3))));
}

void LogFormulaFunction::SampleArguments() {
  for (int i = 0; i < 5; ++i) AddValue(Range(10, 10000));
}

std::optional<double> RangeTestFormula::NumberAt(int32_t i) const {
  if (i < 1 || static_cast<size_t>(i) > values().size()) return std::nullopt;
  const auto* number = std::get_if<double>(&values()[static_cast<size_t>(i) - 1]);
  if (!number || std::isnan(*number)) return std::nullopt;
  return *number;
}

FormulaResult RangeTestFormula::Evaluate() {
  const std::optional<double> low = NumberAt(1);
  const std::optional<double> high = NumberAt(2);
  if (!low || !high || *low > *high) return 0.0;
  const std::optional<double> value = NumberAt(3);
  const std::optional<double> floor = NumberAt(4);
  // The two pairs are tested apart: 1, 3, 2, 2 gives 1, while 1, 3, 1, 2 gives 0 because 1 is
  // below 2. A missing number also gives 0, not an error.
  return value && floor && *value >= *floor ? 1.0 : 0.0;
}

void RangeTestFormula::SampleArguments() {
  for (int i = 0; i < 4; ++i) AddValue(Range(0, 4));
}

}  // namespace riposte
