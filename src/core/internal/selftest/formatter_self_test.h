#pragma once
// The self-test of the formula texts: twelve fixed formulas, each formatted and compared with the
// text of its expected value. Main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/system/debug_dialog.h"

namespace riposte {

struct FormatterSelfTestTexts {
  static constexpr std::string_view kPrefix = "Formatter self-test\n";
  static constexpr std::string_view kLineStart = "Case ";
  static constexpr std::string_view kLineText = ": '";
  static constexpr std::string_view kLineActual = "' gave '";
  static constexpr std::string_view kLineExpected = "', expected '";
  static constexpr std::string_view kLineEnd = "'\n";
  static constexpr std::string_view kCountBefore = "Failures: ";
  static constexpr std::string_view kCountAfter = "\n";
  static constexpr std::string_view kDialogTitle = "Formatter self-test failed";
};

class FormatterSelfTest : public SelfTestBase {
 public:
  using Expected = std::string (*)();
  struct Case {
    std::string text;
    Expected expected;
  };
  // Parses and formats a formula text; throws on a text that is no formula.
  using Formatter = std::function<std::string(std::string_view)>;

  static void AddCase(std::string text, Expected expected);
  static const std::vector<Case>& Cases();
  std::string Run() override;
  int32_t Failures() const { return failures_; }

  // What the cases run on; none: the expression engine's evaluation.
  Formatter formatter;

 private:
  int32_t failures_ = 0;
};

}  // namespace riposte
