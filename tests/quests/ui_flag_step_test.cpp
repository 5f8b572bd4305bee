// Step kind 65 clears the interface manager's start-up flag and finishes with its start data.
#include "quests/internal/steps/ui_flag_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quests/step_chain.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/support/engine_fixture.h"
#include "ui/ui_manager.h"

namespace riposte {
namespace {

class UiFlagStepTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The flag belongs to a shared instance, so it is cleared here even when a test stops early.
    UiManager::Instance().ClearStartupFlag();
    EngineTest::TearDown();
  }
};

TEST_F(UiFlagStepTest, TheStepClearsTheFlagAndFinishes) {
  ScriptedStep::RegisterBuiltInKinds();
  std::unique_ptr<ScriptedStep> step = ScriptedStep::Create("clearUiManagerFlag");
  // Makes sure the element name leads to this class before its effect is tested.
  ASSERT_NE(dynamic_cast<ClearUiManagerFlagStep*>(step.get()), nullptr);
  std::vector<StepData> completed;
  step->AddHandler(ScriptedStep::kCompleted,
                   StepChain::Callback(step.get(), [&](StepData d) { completed.push_back(d); }));
  // Raised first, because the check for a cleared flag would otherwise pass with a step that does
  // nothing.
  UiManager::Instance().SetStartupFlag(true);
  auto data = std::make_shared<StageVariables>();
  step->Start(data);
  EXPECT_FALSE(UiManager::Instance().StartupFlag());
  // One comparison covers both that the step finished exactly once and that it handed on its start
  // data.
  EXPECT_EQ(completed, std::vector<StepData>{data});
}

}  // namespace
}  // namespace riposte
