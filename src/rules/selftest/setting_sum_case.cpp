/*
 * Sums the same twelve settings twice: once as a template that reads each by name, once directly
 * in C++ through LookupSetting. Both sides walk names_ in the same order.
 */
#include "rules/selftest/setting_sum_case.h"

#include <memory>

#include "content/config/config_holders.h"
#include "core/selftest/self_test_suite.h"
#include "foundation/text/parse_utils.h"
#include "rules/selftest/check_texts.h"

namespace riposte {

namespace ct = check_texts;

SettingSumCase::SettingSumCase() : names_(ct::kSettingSumNames) {}

std::string SettingSumCase::BuildExpression() const {
  std::string text;
  for (std::string_view name : names_) {
    // The first name finds text empty and gets no separator, so none leads or trails the sum.
    if (!text.empty()) text += ct::kSettingSumSeparator;
    text.append(ct::kSettingSumOpen).append(name).append(ct::kSettingSumClose);
  }
  return text;
}

std::string SettingSumCase::LookupSetting(std::string_view name) {
  const TextPair* pair = ConfigHolders::Instance().texts.Find(name);
  if (!pair || pair->text.empty()) return std::string(ct::kSettingSumDefault);
  return pair->text;
}

TestValue SettingSumCase::ComputeExpected() {
  double sum = 0.0;
  for (std::string_view name : names_) {
    const std::string text = LookupSetting(name);
    // An absent setting arrives here as the default text and is parsed like a configured one.
    sum += ParseUtils::ParseDecimal(NullableText(text));
  }
  return CheckFinite(sum);
}

void SettingSumCase::Register() {
  TemplateSelfTest::RegisterCase("settingSum", [] { return std::make_unique<SettingSumCase>(); });
}

}  // namespace riposte
