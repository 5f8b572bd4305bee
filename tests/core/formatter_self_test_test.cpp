/*
 * Runs the built-in formatter self test once with its own formatter and once with a faulty one.
 * Run returns a report and keeps a failure count; when cases fail it also opens the debug dialog,
 * which the fixture replaces with a counter and two strings.
 */
#include "core/internal/selftest/formatter_self_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/core_hosts.h"
#include "foundation/text/string_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::CoreHosts;
using riposte::DebugDialog;
using riposte::FormatterSelfTest;
using riposte::FormatterSelfTestTexts;

class FormatterSelfTestTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The callback captures the fixture, so TearDown must remove it before the fixture is
    // destroyed.
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = [this](const std::string& title, const std::string& text) {
      ++dialogs;
      dialogTitle = title;
      dialogText = text;
    }; });
  }
  void TearDown() override {
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = nullptr; });
    EngineTest::TearDown();
  }
  int dialogs = 0;
  std::string dialogTitle;
  std::string dialogText;
};

TEST_F(FormatterSelfTestTest, TheTwelveCasesPassOnTheExpressionEngine) {
  FormatterSelfTest test;
  // With no failure the report is the prefix alone, without a count line.
  EXPECT_EQ(test.Run(), FormatterSelfTestTexts::kPrefix);
  EXPECT_EQ(test.Failures(), 0);
  EXPECT_EQ(dialogs, 0);
  // Registered again on every run, not piled up.
  test.Run();
  EXPECT_EQ(FormatterSelfTest::Cases().size(), 12u);
}

TEST_F(FormatterSelfTestTest, MismatchesAndFailuresAreCountedReportedAndShown) {
  FormatterSelfTest test;
  // Spoils two cases, one by a wrong result and one by a throw, and evaluates the rest normally.
  // The throw must not leave Run.
  test.formatter = [](std::string_view text) -> std::string {
    if (text == "2+2") return "5";
    if (text == "80+3") throw std::runtime_error("cannot read");
    return riposte::StringUtils::EvaluateExpression(text);
  };
  const std::string result = test.Run();
  EXPECT_EQ(test.Failures(), 2);
  const std::string lines =
      "Case 0: '2+2' gave '5', expected '4'\n"
      "Case 10: '80+3' gave '', expected 'cannot read'\n";
  EXPECT_EQ(result, std::string(FormatterSelfTestTexts::kPrefix) + lines + "Failures: 2\n");
  // Two failures share one dialog, whose text is the case lines without prefix or count.
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(dialogTitle, FormatterSelfTestTexts::kDialogTitle);
  EXPECT_EQ(dialogText, lines);
}

}  // namespace
