/*
 * Keeps two process-wide lists, one of self-tests and one of template cases, and runs what they
 * hold. Both store factories, so each run works on newly made objects. RunAll prepares the shared
 * switches and tables and hands over to RunSuites, which makes, times and drops one test after
 * another. TemplateSelfTest is itself an entry of the first list and walks the second, adding up
 * passes and failures over its cases.
 */
#include "core/selftest/self_test_suite.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "core/internal/selftest/formatter_self_test.h"
#include "device/build_config.h"
#include "foundation/text/expression_engine.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

struct Entry {
  std::string name;
  SelfTestSuite::Factory factory;
  int slot = 0;  // 0: none
};

std::vector<Entry> BuiltInTests() {
  return {
      {"formatter", [] { return std::make_unique<FormatterSelfTest>(); },
       SelfTestSuite::kFormatterSlot},
      {"template", [] { return std::make_unique<TemplateSelfTest>(); },
       SelfTestSuite::kTemplateSlot},
  };
}

// Filled on first use, so a registration during start-up already finds the built-in tests in
// place.
std::vector<Entry>& Tests() {
  static std::vector<Entry> tests = BuiltInTests();
  return tests;
}

// The slotted tests by slot, then the others in registration order.
std::vector<Entry> RunningOrder() {
  std::vector<Entry> order;
  // Goes by slot number and not by list position, since a slotted test registered late stands at
  // the end of the list.
  for (int slot = 1; slot <= SelfTestSuite::kSlots; ++slot) {
    for (const Entry& entry : Tests()) {
      if (entry.slot == slot) order.push_back(entry);
    }
  }
  for (const Entry& entry : Tests()) {
    if (entry.slot == 0) order.push_back(entry);
  }
  return order;
}

struct NamedCase {
  std::string name;  // empty: unnamed
  TemplateSelfTest::CaseFactory factory;
};

template <class T>
NamedCase CaseOf() {
  return {std::string(), [] { return std::make_unique<T>(); }};
}

std::vector<NamedCase> BuiltInCases() {
  return {CaseOf<DivModTemplateCase>(), CaseOf<MixedSumTemplateCase>(), CaseOf<PowSumTemplateCase>(),
          CaseOf<TwoIntTemplateCase>(), CaseOf<ArithmeticTemplateTest>(), CaseOf<AbsoluteCompareTemplateTest>(),
          CaseOf<TextCycleTemplateTest>(), CaseOf<MixedTemplateTest>()};
}

std::vector<NamedCase>& Cases() {
  static std::vector<NamedCase> cases = BuiltInCases();
  return cases;
}

}  // namespace

void SelfTestSuite::Register(int slot, const std::string& name, Factory factory) {
  // The slot is checked before the factory, so a bad slot throws even when the factory is empty.
  if (slot < 1 || slot > kSlots) throw std::out_of_range("no data check slot " + engine::FormatInt(slot));
  if (!factory) return;
  // Removes the slot's holder and any entry of the same name, which keeps both unique. Registering
  // "template" in slot 3, for example, leaves slot 8 empty.
  std::erase_if(Tests(), [&](const Entry& entry) { return entry.slot == slot || entry.name == name; });
  Tests().push_back({name, std::move(factory), slot});
}

void SelfTestSuite::Register(const std::string& name, Factory factory) {
  if (!factory) return;
  for (Entry& entry : Tests()) {
    if (entry.name == name) {
      // Only the factory changes: a name that holds a fixed slot stays in it.
      entry.factory = std::move(factory);
      return;
    }
  }
  Tests().push_back({name, std::move(factory), 0});
}

std::vector<std::string> SelfTestSuite::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : RunningOrder()) names.push_back(entry.name);
  return names;
}

std::string SelfTestSuite::RunAll(bool showAllDialogs) {
  // The switch and the tables are set in every build, because they come before the debug check.
  SelfTest::ShowAllDialogs = showAllDialogs;
  ExpressionEngine::EnsureTables();
  if (!BuildConfig::IsDebugMode()) return std::string(SelfTestSuiteTexts::kNotDebug);
  std::string report(SelfTestSuiteTexts::kHeader);
  // Must stay below the debug check: the guard that sets the flag back exists only from here on.
  SelfTest::Suppressed = false;
  // Suppressed again however the run ends.
  struct Suppress {
    ~Suppress() { SelfTest::Suppressed = true; }
  } suppress;
  TextTemplate::ClearCache();
  RunSuites(report);
  return report;
}

std::string SelfTestSuite::RunSuites(std::string& report) {
  // The order is a copy: a test may register another while it runs.
  for (const Entry& entry : RunningOrder()) {
    std::unique_ptr<SelfTestBase> test = entry.factory();
    if (!test) continue;
    // A test that yields no result adds nothing to the report.
    if (std::optional<std::string> result = SelfTest::RunTimed(*test)) report += *result;
  }
  return report;
}

void SelfTestSuite::ResetForTests() {
  Tests() = BuiltInTests();
  SelfTest::Suppressed = true;
  SelfTest::ShowAllDialogs = false;
}

void TemplateSelfTest::RegisterCase(const std::string& name, CaseFactory factory) {
  if (!factory) return;
  // An empty name is never looked up, so unnamed cases do not replace one another.
  if (!name.empty()) {
    for (NamedCase& entry : Cases()) {
      if (entry.name == name) {
        entry.factory = std::move(factory);
        return;
      }
    }
  }
  Cases().push_back({name, std::move(factory)});
}

void TemplateSelfTest::RegisterCase(CaseFactory factory) { RegisterCase(std::string(), std::move(factory)); }

size_t TemplateSelfTest::CaseCount() { return Cases().size(); }

void TemplateSelfTest::ResetForTests() { Cases() = BuiltInCases(); }

std::string TemplateSelfTest::Run() {
  failures_ = 0;
  passes_ = 0;
  std::string lines;
  // A copy, so that a case registering another during the run cannot move the list being walked.
  const std::vector<NamedCase> cases = Cases();
  for (const NamedCase& entry : cases) {
    // The new object starts its generator from the fixed seed again, so a case draws the same
    // arguments whatever ran before it.
    std::unique_ptr<TemplateTestCase> testCase = entry.factory();
    if (testCase) testCase->Run(kRuns, lines, failures_, passes_);
  }
  std::string report(SelfTestSuiteTexts::kTemplatePrefix);
  report += lines;
  report += SelfTestSuiteTexts::kTemplateCount;
  report += engine::FormatInt(passes_);
  report += SelfTestSuiteTexts::kTemplateFailures;
  report += engine::FormatInt(failures_);
  report += SelfTestSuiteTexts::kTemplateEnd;
  // The condition is true when something failed, not when all went well.
  DebugDialog::Assert(failures_ > 0, std::string(SelfTestSuiteTexts::kTemplateDialogTitle), report);
  return report;
}

}  // namespace riposte
