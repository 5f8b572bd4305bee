/*
 * Runs the delayed finish of a step as a coroutine on a host object, once left alone and once
 * disposed during its wait, and counts the completions that reach the step's handler.
 */
#include "quests/internal/delayed_step_finish.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "quests/scripted_step.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class StepHost : public engine::MonoBehaviour {};


class DelayedStepFinishTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The delay set by the test is static state, so it is put back before the engine goes down.
    DelayedStepFinish::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(DelayedStepFinishTest, TheStepFinishesOnceAfterTheDelayAndADisposedWaitNever) {
  DelayedStepFinish::SetDelaySeconds(0.5f);
  auto host = engine::GameObject::Create("Host")->AddComponent<StepHost>();
  for (bool disposed : {false, true}) {
    testing::WaitingStep step;
    int finished = 0;
    step.AddHandler(ScriptedStep::kCompleted, ScriptedStep::Callback([&](StepData) { ++finished; }));
    engine::Routine wait = DelayedStepFinish::Run(&step);
    host->StartCoroutine(wait);
    // Ten frames are about 0.17 s of the 0.5 s delay; the forty after them bring it to 0.83 s.
    Frames(10, 1.0 / 60.0);
    EXPECT_EQ(finished, 0) << "still waiting at a sixth of a second";
    if (disposed) wait.Dispose();
    Frames(40, 1.0 / 60.0);
    EXPECT_EQ(finished, disposed ? 0 : 1) << disposed;
  }
}

}  // namespace
}  // namespace riposte
