/*
 * Supplies the arguments and the expected text of one template case. TemplateTestCase::Run drives
 * it: Fill draws the texts, ComputeExpected joins them, and the rendered template is compared with
 * that. Register must be called before the template self-test runs for the case to take part.
 */
#include "core/selftest/revision_text_case.h"

#include <memory>

#include "core/selftest/self_test_suite.h"
#include "device/build_config.h"
#include "foundation/text/expression_engine.h"

namespace riposte {

void RevisionTextCase::Fill() {
  for (int32_t i = 0; i < kTexts; ++i) AddValue(RandomString(kTextLength));
}

std::string RevisionTextCase::GetExpected() const {
  std::string expected;
  for (int32_t i = 1; i <= 3; ++i) expected += GetString(i).value_or("");
  return expected + std::to_string(BuildConfig::Settings().Revision());
}

TestValue RevisionTextCase::ComputeExpected() {
  std::string expected = GetExpected();
  // The tokens are dropped. The call is here for its error: thrown from ComputeExpected, it makes
  // Run draw new texts instead of counting a failure.
  ExpressionEngine::Tokenize(expected);
  return expected;
}

void RevisionTextCase::Register() {
  TemplateSelfTest::RegisterCase("revisionText", [] { return std::make_unique<RevisionTextCase>(); });
}

}  // namespace riposte
