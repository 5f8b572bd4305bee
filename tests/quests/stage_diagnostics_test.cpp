// The developer checks of stage conditions.
#include "quests/stage_diagnostics.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "device/build_config.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "quests/steps/builtin_steps.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class StageDiagnosticsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    BuildConfig::SetDebugMode(true);
  }
  void TearDown() override {
    BuildConfig::SetDebugMode(false);
    ScriptRuntime::DestroyInstance();
    EngineTest::TearDown();
  }
  void Add(const char* xml) {
    docs_.emplace_back(std::make_unique<pugi::xml_document>());
    docs_.back()->load_string(xml);
    ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), "stages.xml"));
  }
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

TEST_F(StageDiagnosticsTest, SelfCheckCountsEveryConditionAlsoInsideGroups) {
  Add("<stage name='A'><triggers><scriptTrigger/></triggers><conditions>"
      "<equal left='2' right='2'/><any><test value='0'/><all><less left='1' right='3'/></all></any>"
      "</conditions></stage>");
  Add("<stage name='B'><triggers><scriptTrigger/></triggers><conditions>0</conditions></stage>");
  const ConditionCheckSummary summary = StageDiagnostics::SelfCheck(ScriptRuntime::Instance());
  EXPECT_EQ(summary.stages, 2);
  // equal, any, test, all, less; then B's one text.
  EXPECT_EQ(summary.evaluated, 6);
  EXPECT_EQ(summary.trueCount, 4);
  EXPECT_EQ(summary.falseCount, 2);
  EXPECT_EQ(summary.exceptions, 0);
  EXPECT_EQ(summary.maxDepth, 3);
  EXPECT_NE(summary.text.find("conditions 6"), std::string::npos) << summary.text;
}

TEST_F(StageDiagnosticsTest, ExplainsOneStageByNameIgnoringCase) {
  Add("<stage name='Intro'><triggers><scriptTrigger/></triggers><conditions>"
      "<greater left='5' right='2'/><equal not='1' left='a' right='a'/><any/></conditions></stage>");
  const std::string text = StageDiagnostics::Explain(ScriptRuntime::Instance(), "INTRO");
  EXPECT_NE(text.find("5 is greater than 2: true"), std::string::npos) << text;
  EXPECT_NE(text.find("a differs from a: false"), std::string::npos) << text;
  EXPECT_NE(text.find("type 6: "), std::string::npos) << text;
  EXPECT_NE(text.find("Intro: not all conditions hold"), std::string::npos) << text;
  EXPECT_EQ(StageDiagnostics::Explain(ScriptRuntime::Instance(), "missing"),
            std::string(StageDiagnostics::kNoSuchStage) + "missing");

  BuildConfig::SetDebugMode(false);
  EXPECT_EQ(StageDiagnostics::Explain(ScriptRuntime::Instance(), "intro"), StageDiagnostics::kNeedsDebugBuild);
  EXPECT_EQ(StageDiagnostics::SelfCheck(ScriptRuntime::Instance()).evaluated, 0);
}

}  // namespace
}  // namespace riposte
