#include "core/selftest/self_test_suite.h"

#include <optional>
#include <utility>

#include "core/selftest/formatter_self_test.h"
#include "device/build_config.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

struct Entry {
  std::string name;
  SelfTestSuite::Factory factory;
};

std::vector<Entry> BuiltInTests() {
  return {
      {"formatter", [] { return std::make_unique<FormatterSelfTest>(); }},
      {"template", [] { return std::make_unique<TemplateSelfTest>(); }},
  };
}

std::vector<Entry>& Tests() {
  static std::vector<Entry> tests = BuiltInTests();
  return tests;
}

template <class T>
TemplateSelfTest::CaseFactory CaseOf() {
  return [] { return std::make_unique<T>(); };
}

std::vector<TemplateSelfTest::CaseFactory> BuiltInCases() {
  return {CaseOf<DivModTemplateCase>(), CaseOf<MixedSumTemplateCase>(), CaseOf<PowSumTemplateCase>(),
          CaseOf<TwoIntTemplateCase>()};
}

std::vector<TemplateSelfTest::CaseFactory>& Cases() {
  static std::vector<TemplateSelfTest::CaseFactory> cases = BuiltInCases();
  return cases;
}

}  // namespace

void SelfTestSuite::Register(const std::string& name, Factory factory) {
  if (!factory) return;
  for (Entry& entry : Tests()) {
    if (entry.name == name) {
      entry.factory = std::move(factory);
      return;
    }
  }
  Tests().push_back({name, std::move(factory)});
}

std::vector<std::string> SelfTestSuite::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Tests()) names.push_back(entry.name);
  return names;
}

std::string SelfTestSuite::RunAll(bool showAllDialogs) {
  if (!BuildConfig::IsDebugMode()) return std::string(SelfTestSuiteTexts::kNotDebug);
  SelfTest::ShowAllDialogs = showAllDialogs;
  SelfTest::Suppressed = false;
  // Suppressed again however the run ends.
  struct Suppress {
    ~Suppress() { SelfTest::Suppressed = true; }
  } suppress;
  TextTemplate::ClearCache();
  std::string report;
  // A copy: a test may register another while it runs.
  const std::vector<Entry> tests = Tests();
  for (const Entry& entry : tests) {
    std::unique_ptr<SelfTestBase> test = entry.factory();
    if (!test) continue;
    if (std::optional<std::string> result = SelfTest::RunTimed(*test)) report += *result;
  }
  return report;
}

void SelfTestSuite::ResetForTests() {
  Tests() = BuiltInTests();
  SelfTest::Suppressed = true;
  SelfTest::ShowAllDialogs = false;
}

void TemplateSelfTest::RegisterCase(CaseFactory factory) {
  if (factory) Cases().push_back(std::move(factory));
}

size_t TemplateSelfTest::CaseCount() { return Cases().size(); }

void TemplateSelfTest::ResetForTests() { Cases() = BuiltInCases(); }

std::string TemplateSelfTest::Run() {
  failures_ = 0;
  passes_ = 0;
  std::string lines;
  const std::vector<CaseFactory> cases = Cases();
  for (const CaseFactory& factory : cases) {
    std::unique_ptr<TemplateTestCase> testCase = factory();
    if (testCase) testCase->Run(kRuns, lines, failures_, passes_);
  }
  std::string report(SelfTestSuiteTexts::kTemplatePrefix);
  report += lines;
  report += SelfTestSuiteTexts::kTemplateCount;
  report += engine::FormatInt(passes_);
  report += SelfTestSuiteTexts::kTemplateFailures;
  report += engine::FormatInt(failures_);
  report += SelfTestSuiteTexts::kTemplateEnd;
  DebugDialog::Assert(failures_ > 0, std::string(SelfTestSuiteTexts::kTemplateDialogTitle), report);
  return report;
}

}  // namespace riposte
