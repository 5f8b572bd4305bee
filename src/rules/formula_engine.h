#pragma once
// The formula engine's registry of named formula functions. Each function is a RandomSource: its
// value list holds the call's arguments, and its own seed-42 generator makes its draws repeat
// from run to run. The built-in functions register at start-up (InstallBuiltIns). Main thread.
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/selftest/template_test_case.h"

namespace riposte {

class FormulaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A result that is not a number or lies outside the float range.
class FormulaArithmeticError : public FormulaError {
 public:
  FormulaArithmeticError() : FormulaError("arithmetic error") {}
};

// A number, or a list of numbers.
using FormulaResult = std::variant<double, std::vector<double>>;

class FormulaFunction : public RandomSource {
 public:
  virtual std::string_view Name() const = 0;
  // Reads the arguments from the value list.
  virtual FormulaResult Evaluate() = 0;
};

class MathUtils {
 public:
  // The value when finite and within the float range; else FormulaArithmeticError.
  static double CheckFinite(double value);
};

class FormulaEngine {
 public:
  // Replaces a function of the same name.
  static void Register(std::unique_ptr<FormulaFunction> function);
  // Null for an unknown name.
  static FormulaFunction* Find(std::string_view name);
  // The function's value list becomes the arguments. FormulaError for an unknown name;
  // FormulaArithmeticError from the function.
  static FormulaResult Call(std::string_view name, std::span<const double> arguments);
  // The built-in functions; again is harmless.
  static void InstallBuiltIns();
  static void Clear();
};

struct FormulaNames {
  static constexpr std::string_view kSubtractQuotient = "subquot";
  static constexpr std::string_view kRandomTriple = "randtriple";
  static constexpr std::string_view kLog = "logsum";
  static constexpr std::string_view kRangeTest = "rangetest";
};

// a - b / c of the first three arguments, checked.
class SubtractQuotientFunction : public FormulaFunction {
 public:
  std::string_view Name() const override { return FormulaNames::kSubtractQuotient; }
  FormulaResult Evaluate() override;
};

// Appends three whole numbers drawn from [1, 255) and answers the whole list.
class RandomTripleFunction : public FormulaFunction {
 public:
  std::string_view Name() const override { return FormulaNames::kRandomTriple; }
  FormulaResult Evaluate() override;
};

// |sqrt(x1) + log10(x2) - ln(x3)| of the first three arguments, checked.
class LogFormulaFunction : public FormulaFunction {
 public:
  std::string_view Name() const override { return FormulaNames::kLog; }
  FormulaResult Evaluate() override;
  // Appends five whole numbers drawn from [10, 10000).
  void SampleArguments();
};

// 1 when argument 1 <= argument 2 and argument 3 >= argument 4, else 0. A first pair out of
// order answers 0 without reading the second; an argument that is not a number (or is
// missing) fails its test.
class RangeTestFormula : public FormulaFunction {
 public:
  std::string_view Name() const override { return FormulaNames::kRangeTest; }
  FormulaResult Evaluate() override;
  // Appends four whole numbers drawn from [0, 4).
  void SampleArguments();

 private:
  std::optional<double> NumberAt(int32_t i) const;
};

}  // namespace riposte
