#pragma once
// A case of the template self-test: twelve named settings of the configuration (its text pairs)
// read by the template as variables and summed, against their sum worked out here. A setting
// that is absent or empty counts as the default text.
#include <array>
#include <string>
#include <string_view>

#include "core/selftest/template_test_case.h"

namespace riposte {

class SettingSumCase : public TemplateTestCase {
 public:
  SettingSumCase();

  // The twelve names, each through the variable pattern, joined by the separator.
  std::string BuildExpression() const;
  std::string TemplateText() override { return BuildExpression(); }
  // The sum of the twelve settings read as invariant decimals; not finite: NotFiniteError.
  TestValue ComputeExpected() override;
  // The setting's value text; the default when it is absent or empty.
  static std::string LookupSetting(std::string_view name);

  // Adds the case to the template self-test; again it replaces its own entry.
  static void Register();

 private:
  std::array<std::string_view, 12> names_;
};

}  // namespace riposte
