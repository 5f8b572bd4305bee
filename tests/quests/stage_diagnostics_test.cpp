// The developer checks of stage conditions.
#include "quests/internal/stage_diagnostics.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/system/debug_dialog.h"
#include "device/build_config.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Loads stages from XML text into the script runtime with debug mode on, as the checks give no
// results without it.
class StageDiagnosticsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    BuildConfig::SetDebugMode(true);
  }
  // Undoes the global settings the tests change. The opener has to go because one test installs a
  // lambda that refers to its local vector. The runtime is destroyed here, while docs_ still holds
  // the documents its stages were built from.
  void TearDown() override {
    DebugDialog::SetOpener(nullptr);
    SelfTest::ShowAllDialogs = false;
    BuildConfig::SetDebugMode(false);
    ScriptRuntime::DestroyInstance();
    EngineTest::TearDown();
  }
  // Each document gets its own allocation, so its address stays the same when the vector grows,
  // and the stage is built from the document's root element.
  void Add(const char* xml) {
    docs_.emplace_back(std::make_unique<pugi::xml_document>());
    docs_.back()->load_string(xml);
    ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), "stages.xml"));
  }
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

// In stage A the groups are counted as conditions along with their members, and a member is
// counted even when its group's result does not depend on it.
TEST_F(StageDiagnosticsTest, SelfCheckCountsEveryConditionAlsoInsideGroups) {
  Add("<stage name='A'><triggers><scriptTrigger/></triggers><conditions>"
      "<equal left='2' right='2'/><any><test value='0'/><all><less left='1' right='3'/></all></any>"
      "</conditions></stage>");
  Add("<stage name='B'><triggers><scriptTrigger/></triggers><conditions>0</conditions></stage>");
  const ConditionCheckSummary summary = StageDiagnostics::SelfCheck(ScriptRuntime::Instance());
  EXPECT_EQ(summary.stages, 2);
  // equal, any, test, all, less; then B's one text.
  EXPECT_EQ(summary.evaluated, 6);
  // True are equal, less, the all around less and the any around that all; false are the test of 0
  // and B's text 0, which makes 4 and 2.
  EXPECT_EQ(summary.trueCount, 4);
  EXPECT_EQ(summary.falseCount, 2);
  EXPECT_EQ(summary.exceptions, 0);
  // The direct children of the conditions are at depth 1, so any is 1, all is 2 and less is 3.
  EXPECT_EQ(summary.maxDepth, 3);
  EXPECT_NE(summary.text.find("conditions 6"), std::string::npos) << summary.text;
}

TEST_F(StageDiagnosticsTest, ExplainsOneStageByNameIgnoringCase) {
  // The three conditions cover a plain comparison, a negated one and an empty group. The negated
  // one compares a with a, so it comes out false, and that is enough for the stage's conditions
  // not to hold.
  Add("<stage name='Intro'><triggers><scriptTrigger/></triggers><conditions>"
      "<greater left='5' right='2'/><equal not='1' left='a' right='a'/><any/></conditions></stage>");
  const std::string text = StageDiagnostics::Explain(ScriptRuntime::Instance(), "INTRO");
  EXPECT_NE(text.find("5 is greater than 2: true"), std::string::npos) << text;
  EXPECT_NE(text.find("a differs from a: false"), std::string::npos) << text;
  // The empty group has no operands to put into words, so its line starts with its type number.
  EXPECT_NE(text.find("type 6: "), std::string::npos) << text;
  EXPECT_NE(text.find("Intro: not all conditions hold"), std::string::npos) << text;
  EXPECT_EQ(StageDiagnostics::Explain(ScriptRuntime::Instance(), "missing"),
            std::string(StageDiagnostics::kNoSuchStage) + "missing");

  // The stage is still loaded, so the fixed text and the count of 0 come from the debug switch and
  // not from a missing stage.
  BuildConfig::SetDebugMode(false);
  EXPECT_EQ(StageDiagnostics::Explain(ScriptRuntime::Instance(), "intro"), StageDiagnostics::kNeedsDebugBuild);
  EXPECT_EQ(StageDiagnostics::SelfCheck(ScriptRuntime::Instance()).evaluated, 0);
}

TEST_F(StageDiagnosticsTest, SelfCheckShowsItsSummaryInTheDebugDialogOnlyWhenAskedOrFailing) {
  std::vector<std::pair<std::string, std::string>> shown;
  // Stands in for the dialog and records each title and text, so the test can count what would
  // have been shown.
  DebugDialog::SetOpener([&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
  Add("<stage name='A'><triggers><scriptTrigger/></triggers><conditions><equal left='1' right='2'/></conditions>"
      "</stage>");
  StageDiagnostics::SelfCheck(ScriptRuntime::Instance());
  EXPECT_TRUE(shown.empty());  // nothing failed: a false condition is no failure

  // The same stage is checked again with only this flag changed, so the one dialog that appears is
  // due to the flag.
  SelfTest::ShowAllDialogs = true;
  const ConditionCheckSummary summary = StageDiagnostics::SelfCheck(ScriptRuntime::Instance());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, StageDiagnostics::kSelfCheckTitle);
  EXPECT_EQ(shown[0].second, summary.text);

  // Release builds show nothing even with every dialog asked for.
  BuildConfig::SetDebugMode(false);
  StageDiagnostics::SelfCheck(ScriptRuntime::Instance());
  // The count is still the 1 from the call before; ShowAllDialogs stays true, so debug mode takes
  // precedence over it.
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace riposte
