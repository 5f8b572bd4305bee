/*
 * Runs the self test section on its default cases, on altered copies and on a single wrong case,
 * and checks the report, the failure count, the collected lines and the dialog hook. A part count
 * that differs adds a line only, while a wrong value or a text that does not parse counts as a
 * failure. Failures go to the dialog hook if one is set, otherwise to the log.
 */
#include "generic/template_self_test.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/generic/log_probe.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::TemplateCase;
using riposte::TemplateSelfTestSection;

class TemplateSelfTest : public engine::testing::EngineTest {
 protected:
  // The dialog the tests watch.
  TemplateSelfTestSection::DialogHook Dialog() {
    // The lambda captures the fixture, so the section must not outlive the test.
    return [this](const std::string&, const std::string& text, bool force) {
      ++dialogs;
      forced = force;
      dialogText = text;
    };
  }
  int dialogs = 0;
  bool forced = false;
  std::string dialogText;
};

TEST_F(TemplateSelfTest, TheSevenFixedCasesPassOnTheTemplates) {
  TemplateSelfTestSection section;
  section.dialog = Dialog();
  EXPECT_EQ(section.Run(), TemplateSelfTestSection::kReport);
  EXPECT_EQ(section.Failures(), 0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(section.Lines().empty()) << section.Lines().front();
  EXPECT_EQ(dialogs, 0);
}

TEST_F(TemplateSelfTest, AWrongPartCountIsReportedButIsNoFailure) {
  std::vector<TemplateCase> cases = TemplateSelfTestSection::DefaultCases();
  cases[1].expectedParts = 16;
  TemplateSelfTestSection section(cases);
  section.dialog = Dialog();
  EXPECT_EQ(section.Run(), TemplateSelfTestSection::kReport);
  EXPECT_EQ(section.Failures(), 0);
  ASSERT_EQ(section.Lines().size(), 1u);
  EXPECT_NE(section.Lines()[0].find("17 parts, expected 16"), std::string::npos);
  EXPECT_EQ(dialogs, 0);
}

TEST_F(TemplateSelfTest, AWrongValueFailsAndForcesTheDialog) {
  std::vector<TemplateCase> cases = TemplateSelfTestSection::DefaultCases();
  // This case renders 1, so expecting 2 makes the first failure and the unparsable text below the
  // second. The dialog still opens once for the whole run.
  cases[0].expectedValue = 2.0;
  cases.push_back({"?unknown[", 0, 0.0});  // does not parse: a template error, the run goes on
  TemplateSelfTestSection section(cases);
  section.dialog = Dialog();
  const std::string report = section.Run();
  EXPECT_EQ(section.Failures(), 2);
  EXPECT_EQ(report, std::string(TemplateSelfTestSection::kReport) + ", failures: 2");
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(forced);
  EXPECT_NE(dialogText.find("expected 2, rendered 1"), std::string::npos);
}

TEST_F(TemplateSelfTest, WithoutADialogTheFailuresAreLogged) {
  riposte::testing::LogProbe probe;
  TemplateSelfTestSection section({{"1+1", 3, 3.0}});
  section.Run();
  EXPECT_EQ(probe.Errors(), 1);
}

}  // namespace
