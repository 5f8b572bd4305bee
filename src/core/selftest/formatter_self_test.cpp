/*
 * Checks a formula evaluator by running short expressions through it and comparing each result, as
 * text, with a value formatted by the engine's number formatter. RegisterCases feeds AddCase,
 * which fills one list shared by the whole process. Run empties and refills that list, walks a
 * copy of it and builds a report in which only the failing cases have a line. The evaluator is the
 * host's formatter when one is set and StringUtils::EvaluateExpression otherwise, chosen anew for
 * each case.
 */
#include "core/internal/selftest/formatter_self_test.h"

#include <exception>
#include <utility>

#include "core/core_hosts.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// The list is created on first use and never deleted, so it can be used at any point of start-up
// or shutdown.
std::vector<FormatterSelfTest::Case>& CaseList() {
  static auto* cases = new std::vector<FormatterSelfTest::Case>();
  return *cases;
}

std::string FormatterSelfFormat(std::string_view text) {
  const FormatterSelfTest::Formatter& formatter = CoreHosts::Current().formulaFormatter;
  return formatter ? formatter(text) : StringUtils::EvaluateExpression(text);
}

std::string Int(int64_t v) { return engine::FormatInt(v); }

std::string Four() { return Int(4); }
std::string MinusTwo() { return Int(-2); }
std::string Zero() { return Int(0); }
std::string Five() { return Int(5); }
std::string FortyFive() { return Int(45); }
std::string Thirty() { return Int(30); }
// The expected result of a comparison is an integer text, not a word such as "true".
std::string FalseValue() { return Int(Identity::Int(0)); }
std::string TrueValue() { return Int(Identity::Int(1)); }
std::string EqualValue() { return Int(Identity::Int(1)); }
std::string MaxValue() { return Int(Identity::Int(1)); }
std::string EightyThree() { return Int(83); }
// Results are compared as text without a tolerance, so every digit of this number counts.
std::string Third() { return engine::FormatDouble(332.3333333333333); }

void RegisterCases() {
  FormatterSelfTest::AddCase("2+2", &Four);
  FormatterSelfTest::AddCase("3-5", &MinusTwo);
  FormatterSelfTest::AddCase("0*7", &Zero);
  FormatterSelfTest::AddCase("10/2", &Five);
  FormatterSelfTest::AddCase("5*9", &FortyFive);
  // The brackets matter here: with them the result is 30, while 2+3*6 would give 20.
  FormatterSelfTest::AddCase("(2+3)*6", &Thirty);
  FormatterSelfTest::AddCase("2>3", &FalseValue);
  FormatterSelfTest::AddCase("3>2", &TrueValue);
  FormatterSelfTest::AddCase("4==4", &EqualValue);
  FormatterSelfTest::AddCase("max(1,0)", &MaxValue);
  FormatterSelfTest::AddCase("80+3", &EightyThree);
  FormatterSelfTest::AddCase("997/3", &Third);
}

void AppendLine(std::string& report, size_t j, const std::string& text, const std::string& actual,
                const std::string& expected) {
  report.append(FormatterSelfTestTexts::kLineStart).append(Int(static_cast<int64_t>(j)));
  report.append(FormatterSelfTestTexts::kLineText).append(text);
  report.append(FormatterSelfTestTexts::kLineActual).append(actual);
  report.append(FormatterSelfTestTexts::kLineExpected).append(expected);
  report.append(FormatterSelfTestTexts::kLineEnd);
}

}  // namespace

// A case added before Run is lost, because Run clears the list first; one added while Run walks
// its copy is listed but not evaluated in that run.
void FormatterSelfTest::AddCase(std::string text, Expected expected) {
  CaseList().push_back({std::move(text), expected});
}

const std::vector<FormatterSelfTest::Case>& FormatterSelfTest::Cases() { return CaseList(); }

std::string FormatterSelfTest::Run() {
  // Without the clear, a second Run would hold the built-in cases twice.
  CaseList().clear();
  RegisterCases();
  failures_ = 0;
  std::string report;
  // A copy: a formatter that adds cases must not move the list under the walk.
  const std::vector<Case> cases = CaseList();
  for (size_t j = 0; j < cases.size(); ++j) {
    const Case& c = cases[j];
    try {
      const std::string actual = FormatterSelfFormat(c.text);
      const std::string expected = c.expected();
      if (actual == expected) continue;
      ++failures_;
      AppendLine(report, j, c.text, actual, expected);
    } catch (const std::exception& e) {
      // An error from the formatter or from the expected value counts as one failure and the walk
      // goes on. The line has an empty actual part and the error's message in the expected part.
      ++failures_;
      AppendLine(report, j, c.text, {}, e.what());
    }
  }
  std::string out(FormatterSelfTestTexts::kPrefix);
  // A run without failures returns the prefix alone and opens no dialog.
  if (failures_ == 0) return out;
  DebugDialog::ShowAssert(true, std::string(FormatterSelfTestTexts::kDialogTitle), report);
  out += report;
  out += FormatterSelfTestTexts::kCountBefore;
  out += Int(failures_);
  out += FormatterSelfTestTexts::kCountAfter;
  return out;
}

}  // namespace riposte
