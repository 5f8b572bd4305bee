#pragma once
// The developer's data checks: the registered self-tests run one after another, each timed,
// their reports joined under a header. Fifteen fixed slots run first, in slot order, then the
// tests registered without a slot, in their order. Only a debug build runs them. The template
// self-test runs every registered template case a thousand times. Main thread.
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
  static constexpr std::string_view kHeader = "Data checks\n";
  static constexpr std::string_view kTemplatePrefix = "Template self-test\n";
  static constexpr std::string_view kTemplateCount = "Passed: ";
  static constexpr std::string_view kTemplateFailures = ", failed: ";
  static constexpr std::string_view kTemplateEnd = "\n";
  static constexpr std::string_view kTemplateDialogTitle = "Template self-test failed";
};

class SelfTestSuite {
 public:
  using Factory = std::function<std::unique_ptr<SelfTestBase>()>;

  static constexpr int kSlots = 15;
  static constexpr int kFormatterSlot = 6;
  static constexpr int kTemplateSlot = 8;

  // Into a fixed slot (1 to kSlots; std::out_of_range otherwise): a suite already there gives
  // way, and a name registered before moves to the slot. The formatter and template
  // self-tests are in their slots from the start.
  static void Register(int slot, const std::string& name, Factory factory);
  // Without a slot: after the slots, in the order of registration; a name registered again
  // keeps its place and takes the new factory.
  static void Register(const std::string& name, Factory factory);
  // In running order.
  static std::vector<std::string> Names();
  // Stores the dialog switch and readies the expression tables; then, in a debug build only,
  // clears the template cache and runs every suite unsuppressed under the header (suppressed
  // again afterwards, also when a suite throws). Otherwise the notice alone.
  static std::string RunAll(bool showAllDialogs);
  // Appends each suite's timed report to `report` in running order and returns it. Nothing
  // is caught: a suite's error ends the run.
  static std::string RunSuites(std::string& report);
  // Back to the built-in tests.
  static void ResetForTests();
};

// The names the data checks go by elsewhere.
using DataChecks = SelfTestSuite;
using DataCheck = SelfTestBase;

class TemplateSelfTest : public SelfTestBase {
 public:
  static constexpr int32_t kRuns = 1000;
  using CaseFactory = std::function<std::unique_ptr<TemplateTestCase>()>;
  // Cases run in the order of registration; the four formula cases of the template text are
  // there from the start. A case registered again under its name keeps its place and takes the
  // new factory, so a start-up that runs again (after a reset) adds each case once.
  static void RegisterCase(const std::string& name, CaseFactory factory);
  // Appended without a name: every call adds one.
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
