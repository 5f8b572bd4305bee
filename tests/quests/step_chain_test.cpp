/*
 * Runs a StepChain over steps that finish inside Start and steps that wait, and checks the order
 * of starts, the event counts and the data handed on. RunNext starts the step at Index; when that
 * step finishes, the chain moves Index on and starts the next one, and after the last it raises
 * its own completed event. Reset takes the chain back to the first step and must also cut it off
 * from the step that was running. The later tests cover the events and input locks of a single
 * step and the factory. Step hooks, registered kinds and the current step name are global, so a
 * test that replaces hooks or kinds puts them back.
 */
#include "quests/step_chain.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "quests/script_runtime.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using testing::ImmediateStep;
using testing::StepLog;
using testing::WaitingStep;

// Counts the chain's own events and keeps the data of its last completion, so each test only has
// to add steps and run.
class StepChainTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    chain.AddHandler(StepChain::kStarted, StepChain::Callback(&chain, [this](StepData) { ++started; }));
    chain.AddHandler(StepChain::kCompleted, StepChain::Callback(&chain, [this](StepData d) {
                       ++completed;
                       lastCompleted = d;
                     }));
  }
  // The chain takes ownership, so the raw pointer is fetched before the move and is valid only
  // while the chain keeps the step.
  template <class T>
  T* AddStep(std::string name) {
    auto step = std::make_unique<T>(steps);
    step->StepName = std::move(name);
    T* raw = step.get();
    chain.Add(std::move(step));
    return raw;
  }

  std::shared_ptr<StepLog> steps = std::make_shared<StepLog>();
  StepChain chain;
  int started = 0;
  int completed = 0;
  StepData lastCompleted;
};

TEST_F(StepChainTest, ThreeImmediateStepsRaiseStartedThriceAndCompletedOnce) {
  for (const char* n : {"a", "b", "c"}) AddStep<ImmediateStep>(n);
  auto vars = std::make_shared<StageVariables>();
  chain.RunNext(vars);
  // Started is raised once for each step, and reaching the end adds no further one; Index then
  // stands one past the last step.
  EXPECT_EQ(started, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(chain.Index, 3);
  EXPECT_EQ(lastCompleted, vars);
  EXPECT_EQ(steps->lines, (std::vector<std::string>{"start a", "start b", "start c"}));
}

TEST_F(StepChainTest, AnEmptyChainCompletesAtOnce) {
  chain.RunNext(nullptr);
  // Started is raised even with no step to start, so the two events still come in a pair.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(StepChainTest, StartsAtTheGivenIndexAndPassesOverAPlainStep) {
  for (const char* n : {"a", "b"}) AddStep<ImmediateStep>(n);
  auto plain = std::make_unique<ScriptedStep>();
  plain->StepName = "unknown";
  chain.Add(std::move(plain));
  AddStep<ImmediateStep>("d");
  // Index 2 is the plain step, so a and b never start. The plain step is logged as an error and
  // passed over, which leaves d as the only line.
  chain.Index = 2;
  chain.RunNext(nullptr);
  EXPECT_EQ(steps->lines, (std::vector<std::string>{"start d"}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(this->log().Contains(engine::LogType::Error, "plain step"));
}

TEST_F(StepChainTest, AnEmptyCompletionKeepsTheDataAndTheNextStepGetsIt) {
  auto* first = AddStep<WaitingStep>("a");
  auto* second = AddStep<WaitingStep>("b");
  auto vars = std::make_shared<StageVariables>();
  chain.RunNext(vars);
  // The step's completion now carries null. The chain must keep the variables it already has, or b
  // and everything after it would lose them.
  first->Data = nullptr;  // the step hands on nothing
  first->Finish();
  EXPECT_EQ(second->Data, vars);
  EXPECT_EQ(chain.Data, vars);
}

TEST_F(StepChainTest, RunningAgainWithoutAResetCompletesWithoutStartingAnything) {
  AddStep<ImmediateStep>("a");
  chain.RunNext(nullptr);
  chain.RunNext(nullptr);
  EXPECT_EQ(steps->lines.size(), 1u);
  // The second run finds Index already past the end, so it raises started and completed once more
  // while the log keeps its single line.
  EXPECT_EQ(started, 2);
  EXPECT_EQ(completed, 2);
}

TEST_F(StepChainTest, ResetRerunsFromTheFirstAndDropsTheRunningChildsSubscription) {
  auto* a = AddStep<ImmediateStep>("a");
  auto* b = AddStep<WaitingStep>("b");
  AddStep<ImmediateStep>("c");
  chain.RunNext(nullptr);
  // Step a has finished and b is waiting, so the reset comes in the middle of a run.
  ASSERT_EQ(chain.Index, 1);
  chain.Reset();
  EXPECT_EQ(chain.Index, 0);
  EXPECT_EQ(a->resets, 1);
  // The old run's step finishing late no longer moves the reset chain.
  b->Finish();
  EXPECT_EQ(chain.Index, 0);
  EXPECT_EQ(completed, 0);
  chain.RunNext(nullptr);
  // The new run starts b again and listens to it afresh, so this time its finish leads on to c and
  // completes the chain.
  EXPECT_EQ(b->starts, 2);
  b->Finish();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(steps->lines, (std::vector<std::string>{"start a", "start b", "start a", "start b", "start c"}));
}

TEST_F(StepChainTest, ALongRunOfImmediateStepsKeepsTheStackFlat) {
  // Nested calls would need one frame per step; 100000 of them overflow a debug stack.
  for (int i = 0; i < 100000; ++i) {
    auto step = std::make_unique<ImmediateStep>();
    chain.Add(std::move(step));
  }
  // Every step finishes inside its own Start, so the chain has to go on in a loop and not from
  // within the completion callback. The steps have no log, which keeps the run light.
  chain.RunNext(nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(started, 100000);
}

TEST_F(StepChainTest, StepBaseEventsCarryThePreviousAndTheCurrentData) {
  WaitingStep step;
  std::vector<StepData> startedWith;
  std::vector<StepData> completedWith;
  step.AddHandler(ScriptedStep::kStarted, StepChain::Callback(&step, [&](StepData d) { startedWith.push_back(d); }));
  step.AddHandler(ScriptedStep::kCompleted, StepChain::Callback(&step, [&](StepData d) { completedWith.push_back(d); }));
  auto first = std::make_shared<StageVariables>();
  auto second = std::make_shared<StageVariables>();
  step.Start(first);
  step.Finish();
  step.Start(second);
  step.Finish();
  // Started is raised before the new data is stored, so it carries what the step held until then:
  // null at the first start and `first` at the second. Completed comes after the store and carries
  // the data of its own run.
  EXPECT_EQ(startedWith, (std::vector<StepData>{nullptr, first}));
  EXPECT_EQ(completedWith, (std::vector<StepData>{first, second}));
}

// Records the input lock calls.
class LockHooks : public StepHooks {
 public:
  void SetInputLock(bool locked, bool indicator, int delayMs) override {
    calls.push_back({locked, indicator, delayMs});
  }
  void PlaySound(const std::string& name, bool, float, float) override { sounds.push_back(name); }
  struct Call {
    bool locked;
    bool indicator;
    int delay;
    // Lets the recorded calls be compared as whole vectors.
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  std::vector<std::string> sounds;
};

TEST_F(StepChainTest, TheLockModesLockAndReleaseOrLeaveTheInputAlone) {
  struct Case {
    const char* xml;
    int mode;
    std::vector<LockHooks::Call> calls;
    std::vector<std::string> sounds;
  };
  // Lock modes 1 and 2 differ in the indicator flag of the locking call; the releasing call is the
  // same for both. An unknown value such as 'other' gives mode 0 and no calls, yet the sound is
  // still played.
  const Case cases[] = {
      {"<noOp/>", 0, {}, {}},
      {"<noOp inputLock='other' sound='click'/>", 0, {}, {"click"}},
      {"<noOp inputLock='lock'/>", 1, {{true, false, 0}, {false, true, 0}}, {}},
      {"<noOp inputLock='lockIndicator'/>", 2, {{true, true, 0}, {false, true, 0}}, {}},
  };
  for (const Case& c : cases) {
    // A new recorder for each case keeps the calls of one step out of the next comparison.
    auto hooks = std::make_shared<LockHooks>();
    StepHooks::Install(hooks);
    pugi::xml_document doc;
    doc.load_string(c.xml);
    ImmediateStep step;
    step.Load(doc.first_child());
    EXPECT_EQ(step.GetLockMode(), c.mode) << c.xml;
    // The step finishes inside Start, so both the lock and its release are recorded when this
    // returns.
    step.Start(nullptr);
    EXPECT_EQ(hooks->calls, c.calls) << c.xml;
    EXPECT_EQ(hooks->sounds, c.sounds) << c.xml;
  }
  // The hooks are installed globally, so the last recorder is taken out again before other tests
  // run.
  StepHooks::Install(nullptr);
}

TEST_F(StepChainTest, TheCurrentStepNameIsEmptyOnceTheLastStepCompleted) {
  auto* a = AddStep<WaitingStep>("a");
  chain.RunNext(nullptr);
  EXPECT_EQ(ScriptRuntime::CurrentStepName, "a");
  a->Finish();
  EXPECT_EQ(ScriptRuntime::CurrentStepName, "");
}

TEST_F(StepChainTest, TheFactoryGivesPlainStepsForUnknownNamesAndUnregisteredKinds) {
  ScriptedStep::RegisterBuiltInKinds();
  EXPECT_NE(dynamic_cast<SaveStageProgressStep*>(ScriptedStep::Create("saveStageProgress").get()), nullptr);
  EXPECT_NE(dynamic_cast<EmptyStep*>(ScriptedStep::Create("empty").get()), nullptr);
  // Two element names share one kind number, so either of them makes the same kind of step.
  EXPECT_EQ(ScriptedStep::GetTypeIndex("setEntry"), 6);
  EXPECT_EQ(ScriptedStep::GetTypeIndex("setProfileEntry"), 6);
  EXPECT_EQ(ScriptedStep::GetTypeIndex(nullptr), 0);
  log().Clear();
  auto unknown = ScriptedStep::Create("noSuchStep");
  // Compares the exact type, since a dynamic_cast to the base would also accept every built step.
  EXPECT_EQ(typeid(*unknown), typeid(ScriptedStep));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "noSuchStep"));
  // An unknown name has type index 0, and the error names that index.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "0"));
  // A named kind whose class is not built yet acts as an unknown one.
  ScriptedStep::UnregisterKind(1);
  auto unbuilt = ScriptedStep::Create("dialog");
  EXPECT_EQ(typeid(*unbuilt), typeid(ScriptedStep));
  // Puts kind 1 back; the registry is shared, and later tests would otherwise get a plain step for
  // "dialog".
  ScriptedStep::RegisterBuiltInKinds();
}

}  // namespace
}  // namespace riposte
