#pragma once
// The developer's self-test suite: the registered self-tests run one after another, each timed,
// their reports joined. Only a debug build runs them. The template self-test runs every
// registered template case a thousand times. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/selftest/template_test_case.h"
#include "core/system/debug_dialog.h"

namespace riposte {

struct SelfTestSuiteTexts {
  static constexpr std::string_view kNotDebug = "Self-tests run only in a debug build.\n";
  static constexpr std::string_view kTemplatePrefix = "Template self-test\n";
  static constexpr std::string_view kTemplateCount = "Passed: ";
  static constexpr std::string_view kTemplateFailures = ", failed: ";
  static constexpr std::string_view kTemplateEnd = "\n";
  static constexpr std::string_view kTemplateDialogTitle = "Template self-test failed";
};

class SelfTestSuite {
 public:
  using Factory = std::function<std::unique_ptr<SelfTestBase>()>;

  // Appended in the order of registration; a name registered again keeps its place and takes
  // the new factory. The formatter and template self-tests are there from the start.
  static void Register(const std::string& name, Factory factory);
  static std::vector<std::string> Names();
  // Shows every dialog while on; the tests run unsuppressed and the suite is suppressed again
  // afterwards, also when a test throws.
  static std::string RunAll(bool showAllDialogs);
  // Back to the built-in tests.
  static void ResetForTests();
};

class TemplateSelfTest : public SelfTestBase {
 public:
  static constexpr int32_t kRuns = 1000;
  using CaseFactory = std::function<std::unique_ptr<TemplateTestCase>()>;
  // Cases run in the order of registration; the four formula cases of the template text are
  // there from the start.
  static void RegisterCase(CaseFactory factory);
  static size_t CaseCount();
  static void ResetForTests();

  std::string Run() override;
  int32_t Failures() const { return failures_; }
  int32_t Passes() const { return passes_; }

 private:
  int32_t failures_ = 0;
  int32_t passes_ = 0;
};

}  // namespace riposte
