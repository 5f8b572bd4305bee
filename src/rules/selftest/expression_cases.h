#pragma once
// The template self-test's cases of the rule layer: each draws its arguments, computes the
// expected value in code and gives the template text that must render to the same value. The
// draws repeat from run to run (each case owns its seed-42 generator).
#include <string>

#include "core/selftest/template_test_case.h"

namespace riposte {

// a1 a2 - a3 a4 - a5 L over five whole draws in [0, 100), L the player's level, in wrapping
// 32-bit arithmetic; a1 and a3 are written into the text, the others through placeholders.
class LevelProductCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// The count of the set-up's saved progress under the key drawn from a1 in [1, 7) and a2 in
// [1, 24), to the power a3 in [0, 2): 0 without saved progress; without a set-up of that key
// the expression stays a text, the no-entry text to the power a3.
class EntryPowerCase : public TemplateTestCase {
 public:
  static constexpr const char* kKeyFirst = "selftest";
  static constexpr const char* kKeySecond = "|entry";

  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
  std::string KeyText() const;
};

// a1 a2 a3 - |a4| - a5 + a6 + a6 over ten draws in [-1000, 1000); the last four take no part.
class ProductSumCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// 1 when a1 = a2 or a3 != a4, else 0, over four draws in [0, 2).
class EqualityCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// log10(a4) + |sqrt(a1) + cos(a2) - sin(a3)| - ln(a5) a6^a7 over five draws in [1, 500) and
// two in [1, 3).
class MixedFunctionCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// |a1 - a2 a3 + a4 / a5 a5 - a6| over six draws in [1, 255): no division by zero.
class AbsoluteSumCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// Adds the six cases to the template self-test; again each replaces its own entry.
void RegisterExpressionCases();

// a1 L - a2 - a3 + a4 (a5 - a6) over ten draws in [-1000, 1000), L the player's level; the last
// four take no part.
class LevelDifferenceCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

}  // namespace riposte
