/*
 * Quest stages built from short XML strings are fired, queued, run and restored on the one script
 * runtime. Firing a trigger kind puts the stages that listen to it into the queue in priority
 * order, RunPending or a later frame starts the front one, and finishing its waiting step ends it
 * and leaves the next for another frame. The runtime, the profile, the screen manager and the
 * table of step kinds are shared by the whole process, so a test that changes them must put them
 * back. Restoring goes the other way, from the progress saved in the profile to a queue and its
 * variables.
 */
#include "quests/script_runtime.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/screens/screen_manager.h"
#include "foundation/diagnostic_switches.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "quests/quest_services.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/quest_services_install.h"

namespace riposte {
namespace {

using testing::ImmediateStep;
using testing::WaitingStep;

// Gives each test an empty profile, stage gate 0 and two test step kinds; inventoryTab builds the
// WaitingStep that holds a stage until the test calls Finish.
class ScriptRuntimeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The test kinds are registered after the built-in ones, so this call cannot put a built-in
    // step back under their names.
    ScriptedStep::RegisterBuiltInKinds();
    ScriptedStep::RegisterKind(testing::kImmediateKind, [] { return std::make_unique<ImmediateStep>(); });
    ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<WaitingStep>(); });
    profileDoc_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
    GameData::SetStageGate(0);
  }
  void TearDown() override {
    // The runtime goes while the documents in docs_ still exist, since members are destroyed only
    // after TearDown.
    ScriptRuntime::DestroyInstance();
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    ScriptedStep::UnregisterKind(testing::kWaitingKind);
    GameData::SetStageGate(0);
    EngineTest::TearDown();
  }
  // Parses one stage and hands it to the runtime, which owns it from then on; the returned pointer
  // is borrowed and dangles once the runtime is destroyed. The file name is the one the saved
  // records of RestoreTest carry too.
  QuestStage* Add(const char* xml, const char* file = "stages_test.xml") {
    docs_.emplace_back(std::make_unique<pugi::xml_document>());
    docs_.back()->load_string(xml);
    return ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), file));
  }
  // Gives null when the step at that index is not a WaitingStep, so a stage with other steps
  // before it needs the right index.
  static WaitingStep* Waiting(QuestStage* stage, std::size_t i = 0) {
    return dynamic_cast<WaitingStep*>(stage->Chain.StepAt(i));
  }
  ScriptRuntime& rt() { return ScriptRuntime::Instance(); }

  // The profile is built on a node of this document, and a pugixml node is only a handle, so the
  // document has to live as long as the profile.
  pugi::xml_document profileDoc_;
  // Held by pointer, so a growing vector does not move a document whose nodes were already handed
  // out.
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

TEST_F(ScriptRuntimeTest, TheHigherPriorityRunsFirstAndTheOtherOnTheNextUpdate) {
  QuestStage* low = Add("<stage name='low' priority='5'><triggers><rulesText/></triggers>"
                        "<steps><inventoryTab/></steps></stage>");
  QuestStage* high = Add("<stage name='high' priority='10'><triggers><rulesText/></triggers>"
                         "<steps><inventoryTab/></steps></stage>");
  // Both stages listen to kind 24, and priority 10 goes before 5 although the low stage was added
  // first.
  EXPECT_TRUE(rt().Fire(24));
  ASSERT_EQ(rt().Queue.size(), 2u);
  EXPECT_EQ(rt().Queue[0], high);
  rt().RunPending();
  // State is 0 before a run, 1 during it and 2 after its end; only the front of the queue was
  // started.
  EXPECT_EQ(high->State, 1);
  EXPECT_EQ(low->State, 0);
  // A second fire does not queue them again.
  EXPECT_FALSE(rt().Fire(24));
  // Ending the only step ends the stage at once, but the next stage is left pending and starts
  // with the next frame, not inside Finish.
  Waiting(high)->Finish();
  EXPECT_EQ(high->State, 2);
  EXPECT_EQ(low->State, 0);
  EXPECT_TRUE(rt().Pending);
  Frame();
  EXPECT_EQ(low->State, 1);
  Waiting(low)->Finish();
  EXPECT_FALSE(rt().Running);
  EXPECT_TRUE(rt().Queue.empty());
}

TEST_F(ScriptRuntimeTest, ARepeatableStageIsQueuedAgain) {
  Add("<stage name='r' repeatable='2'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  EXPECT_TRUE(rt().Fire(24));
  // Without the repeatable attribute this second fire would return false, as in the test above;
  // here the same stage stands in the queue twice.
  EXPECT_TRUE(rt().Fire(24));
  EXPECT_EQ(rt().Queue.size(), 2u);
}

TEST_F(ScriptRuntimeTest, AStageOfAnotherGateIsDroppedButKeepsItsProgress) {
  QuestStage* s = Add("<stage name='g' gate='extra'><triggers><rulesText/></triggers>"
                      "<steps><inventoryTab/></steps></stage>");
  EXPECT_EQ(s->Gate, 2);
  ASSERT_TRUE(rt().Fire(24));
  // The gate changes between queueing and running: at gate 0 the stage of gate 2 was let in, at
  // gate 1 the run drops it.
  GameData::SetStageGate(1);
  rt().RunPending();
  EXPECT_TRUE(rt().Queue.empty());
  EXPECT_FALSE(rt().Running);
  EXPECT_EQ(s->State, 0);
  ASSERT_TRUE(s->Record);
  EXPECT_TRUE(s->Record->HasProgress());
}

TEST_F(ScriptRuntimeTest, FiringOnTheFightScreenQueuesWithoutPending) {
  Add("<stage name='f'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  ScreenManager::Instance();
  // The state is read-only from outside, so the test writes the current screen directly instead of
  // making a real switch.
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 5;
  EXPECT_TRUE(rt().Fire(24));
  EXPECT_FALSE(rt().Pending);
  Frame();
  EXPECT_FALSE(rt().Running);
  // An explicit call starts the stage even on this screen; only the frame update held back.
  rt().RunPending();
  EXPECT_TRUE(rt().Running);
  // Otherwise the fight screen would stay current for the tests that follow.
  ScreenManager::ResetInstance();
}

TEST_F(ScriptRuntimeTest, AStageQueuedDuringAFightRunsOnceTheFightScreenIsLeft) {
  QuestStage* stage = Add("<stage name='reward'><triggers><fightResult/></triggers><steps><inventoryTab/></steps></stage>");
  auto& state = const_cast<ScreenState&>(ScreenManager::Instance().State());
  state.current = 5;
  EXPECT_TRUE(rt().Fire(2));
  Frames(3);
  EXPECT_FALSE(rt().Running);
  state.current = 2;
  // Leaving the screen is enough: the stage fired three frames ago starts without a second fire or
  // a RunPending.
  Frame();
  EXPECT_TRUE(rt().Running);
  EXPECT_EQ(stage->State, 1);
  ScreenManager::ResetInstance();
}

TEST_F(ScriptRuntimeTest, CancelWithAnEmptyListKeepsOnlyTheRunningStage) {
  QuestStage* a = Add("<stage name='a' priority='9'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  QuestStage* b = Add("<stage name='b'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  rt().Fire(24);
  rt().RunPending();
  // Stage a is running because of its priority 9, so the one cancelled is b. Its progress was
  // saved when it was queued and has to be cleared too, or a restore could bring it back.
  EXPECT_EQ(rt().CancelByTags({}), 1);
  ASSERT_EQ(rt().Queue.size(), 1u);
  EXPECT_EQ(rt().Queue[0], a);
  EXPECT_FALSE(b->Record->HasProgress());
  EXPECT_TRUE(a->Record->HasProgress());
}

TEST_F(ScriptRuntimeTest, StagesWithoutStepsEndTheirQueuedRun) {
  // No steps element, and an empty one: both end the run so the queue goes on.
  QuestStage* bare = Add("<stage name='bare' priority='3'><triggers><rulesText/></triggers></stage>");
  QuestStage* empty = Add("<stage name='empty' priority='2'><triggers><rulesText/></triggers><steps/></stage>");
  QuestStage* last = Add("<stage name='last'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  rt().Fire(24);
  // The stage without steps starts and ends within this call, and each later stage takes one frame
  // of its own.
  rt().RunPending();
  EXPECT_EQ(bare->State, 2);
  Frame();
  EXPECT_EQ(empty->State, 2);
  Frame();
  EXPECT_EQ(last->State, 1);
}

TEST_F(ScriptRuntimeTest, AStageFiringATriggerInsideItsRunQueuesTheOtherForLater) {
  ScriptedStep::RegisterKind(FireTriggerStep::kKind, [] { return std::make_unique<FireTriggerStep>(); });
  InstallTestQuestServices();
  // Registered again after the services are installed, so inventoryTab is sure to build the step
  // the test can finish.
  ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<WaitingStep>(); });
  QuestStage* a = Add("<stage name='A'><triggers><rulesText/></triggers>"
                      "<steps><fireTrigger arg='x'/><inventoryTab/></steps></stage>");
  QuestStage* b = Add("<stage name='B' priority='10'><triggers><scriptTrigger/></triggers>"
                      "<steps><inventoryTab/></steps></stage>");
  rt().Fire(24);
  // The first step of A fires the trigger of B while A runs; A goes straight on to its waiting
  // step and B is only queued.
  rt().RunPending();
  EXPECT_EQ(a->State, 1);
  ASSERT_EQ(rt().Queue.size(), 2u);
  // The running stage sorts last, so B runs next.
  EXPECT_EQ(rt().Queue[0], b);
  EXPECT_EQ(b->State, 0);
  // The argument x lasts only for the nested fire and is gone once that returns.
  EXPECT_EQ(rt().Variables->triggerArgument, nullptr);
  Waiting(a, 1)->Finish();
  Frame();
  EXPECT_EQ(b->State, 1);
  InstallTestGameServices(nullptr);
}

TEST_F(ScriptRuntimeTest, TheRunningStackAndItsLocals) {
  QuestStage* s = Add("<stage name='s'><steps><inventoryTab/></steps></stage>");
  rt().SetRunningLocal("v", "x");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "No running stage"));
  s->Start(rt().Variables);
  // The value comes first and the name second. Both calls set x, and a lookup finds the first
  // value, 1.
  rt().SetRunningLocal("1", "x");
  rt().SetRunningLocal("2", "x");
  ASSERT_NE(rt().GetRunningLocal("x"), nullptr);
  EXPECT_EQ(*rt().GetRunningLocal("x"), "1");
  Waiting(s)->Finish();
  EXPECT_EQ(rt().GetTop(), nullptr);
  s->Start(rt().Variables);
  EXPECT_EQ(rt().GetRunningLocal("x"), nullptr);  // locals start empty on every run
}

TEST_F(ScriptRuntimeTest, FiringAKindWithoutAListLogsAndQueuesNothing) {
  for (int kind : {0, 50, 51, 61}) {
    log().Clear();
    EXPECT_FALSE(rt().Fire(kind));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "No stage list")) << kind;
  }
}

TEST_F(ScriptRuntimeTest, RestoreQueuesSavedStagesWithTheFirstRecordsVariables) {
  QuestStage* a = Add("<stage name='a'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  rt().Variables->text = "saved";
  rt().Variables->numberB = 7;
  rt().Fire(24);
  // Firing saved the variables in the stage's record; dropping the queue and replacing the
  // variables leaves that record as the only source for Restore.
  rt().ResetQueue();
  rt().Variables = std::make_shared<StageVariables>();
  ASSERT_TRUE(rt().Restore({a}));
  ASSERT_EQ(rt().Queue.size(), 1u);
  EXPECT_EQ(rt().Variables->text, "saved");
  EXPECT_EQ(rt().Variables->numberB, 7);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(ScriptRuntimeTest, TheGameDataSeesTheRuntimesContextAndCanStopTheRuntime) {
  InstallTestQuestServices();
  ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<WaitingStep>(); });
  QuestStage* a = Add("<stage name='A'><triggers><rulesText/></triggers><steps><inventoryTab/></steps></stage>");
  ASSERT_NE(a, nullptr);
  rt().Variables->entryKey = {"campaign", "first"};
  // Holding this pointer keeps the old variables alive, so the later comparison cannot meet a new
  // object at the same address.
  const StageVariablesPtr context = GameData::GetScriptContext();
  EXPECT_EQ(context, rt().Variables);
  {
    GameData::ScriptKeySwap swap;
    EXPECT_TRUE(rt().Variables->entryKey.first.empty());
  }
  EXPECT_EQ(rt().Variables->entryKey.second, "first");

  rt().Fire(24);
  rt().RunPending();
  ASSERT_TRUE(rt().IsRunning());
  GameData::SetReloadPending(true);
  // Stops the runtime in the middle of a run and drops the pending reload with it; the stage
  // pointer a dangles from here on.
  GameData::Instance().StopScripts();
  EXPECT_EQ(ScriptRuntime::Existing(), nullptr);
  EXPECT_FALSE(GameData::ReloadPending());
  // The next question makes a fresh runtime with fresh variables.
  EXPECT_NE(GameData::GetScriptContext(), context);
  EXPECT_TRUE(GameData::GetScriptContext()->entryKey.first.empty());
  InstallTestGameServices(nullptr);
}

class RestoreTest : public ScriptRuntimeTest {};

TEST_F(RestoreTest, SavedStagesAreQueuedAgainOrphansAndNoRestoreStagesAreCleared) {
  // Four records, four outcomes: gone has no stage, once refuses a restore, again is resumed and
  // idle has no progress. Loading anew destroys the nodes under the profile from SetUp, so a new
  // profile must follow at once.
  profileDoc_.load_string(
      "<User><script><stages>"
      "<stage name='gone' file='stages_test.xml'><progress screen='2' step='0'/></stage>"
      "<stage name='once' file='stages_test.xml'><progress screen='2' step='0'/></stage>"
      "<stage name='again' file='stages_test.xml'><progress screen='5' step='1'><text1 text='kept'/></progress></stage>"
      "<stage name='idle' file='stages_test.xml'/>"
      "</stages></script></User>");
  GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
  GameData::Instance().MarkStageFileLoaded("stages_test.xml");
  InstallTestQuestServices();
  ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<WaitingStep>(); });
  QuestStage* once = Add("<stage name='once' noRestore='1'><steps><inventoryTab/></steps></stage>");
  QuestStage* again = Add("<stage name='again'><steps><inventoryTab/></steps></stage>");
  QuestStage* idle = Add("<stage name='idle'><steps><inventoryTab/></steps></stage>");
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 5;
  GameData::RestoreRunningStages();
  auto profile = GameData::Profile();
  EXPECT_TRUE(profile->FindStageRecord("gone")->IsOrphan());
  EXPECT_FALSE(profile->FindStageRecord("gone")->HasProgress());
  EXPECT_FALSE(profile->FindStageRecord("once")->HasProgress());
  // A stage that refuses a restore counts as ended, not as waiting to run.
  EXPECT_EQ(once->State, 2);
  ASSERT_EQ(rt().Queue.size(), 1u);
  EXPECT_EQ(rt().Queue[0], again);
  // The text comes from the text1 element in the progress of again, the only stage that was
  // resumed.
  EXPECT_EQ(rt().Variables->text, "kept");
  EXPECT_EQ(idle->State, 0);
  ScreenManager::ResetInstance();
  InstallTestGameServices(nullptr);
}

}  // namespace
}  // namespace riposte
