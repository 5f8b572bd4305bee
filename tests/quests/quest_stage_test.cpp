/*
 * Builds quest stages from short XML texts and checks what they read, which conditions hold, and
 * how a run changes the state and raises events. Progress goes through the stage's record in the
 * global profile, so the tests that need it set a profile first. The fixture registers the step
 * kinds before a stage is built and clears the global state after each test.
 */
#include "quests/quest_stage.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "quests/script_runtime.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class QuestStageTest : public engine::testing::EngineTest {
 protected:
  // The waiting kind is registered after the built-in ones. In these tests an inventoryTab element
  // becomes a WaitingStep, which keeps the stage running until the test calls Finish on it.
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<testing::WaitingStep>(); });
  }
  // The runtime, the step kinds, the profile and the save scheduler are shared by the whole
  // process. Whatever is left here would carry over into the next test.
  void TearDown() override {
    ScriptRuntime::DestroyInstance();
    ScriptedStep::UnregisterKind(testing::kWaitingKind);
    GameData::Reset();
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  // The document is a member because pugixml nodes are only handles into it and must not outlive
  // it. Each call resets it, so nodes from an earlier call are no longer valid: use one stage at a
  // time.
  std::unique_ptr<QuestStage> Make(const char* xml) {
    doc_.reset();
    doc_.load_string(xml);
    return std::make_unique<QuestStage>(doc_.first_child(), "stages_test.xml");
  }
  // The profile is built on a node of profileDoc_, which is kept as a member for the same reason.
  void UseProfile() {
    profileDoc_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
  }
  pugi::xml_document doc_;
  pugi::xml_document profileDoc_;
};

// The stage's name is always the first tag here, followed by the listed tags or by one empty tag.
// Text that is not a number gives priority 0, both '2' and 'true' make a stage repeatable, and a
// missing or unknown gate gives 1.
TEST_F(QuestStageTest, AttributesReadWithTheirDefaults) {
  struct Case {
    const char* xml;
    std::vector<std::string> tags;
    int priority;
    bool repeatable;
    int gate;
  };
  const Case cases[] = {
      {"<stage name='s'/>", {"s", ""}, 0, false, 1},
      {"<stage name='s' tags='a|b' priority='7' repeatable='2' gate='ANY'/>", {"s", "a", "b"}, 7, true, 0},
      {"<stage name='s' priority='x' repeatable='no' gate='nonsense'/>", {"s", ""}, 0, false, 1},
      {"<stage name='s' repeatable='true' gate='Extra'/>", {"s", ""}, 0, true, 2},
  };
  for (const Case& c : cases) {
    auto stage = Make(c.xml);
    EXPECT_EQ(stage->Tags, c.tags) << c.xml;
    EXPECT_EQ(stage->Priority, c.priority) << c.xml;
    EXPECT_EQ(stage->Repeatable, c.repeatable) << c.xml;
    EXPECT_EQ(stage->Gate, c.gate) << c.xml;
  }
  // The empty tag of a stage without tags matches a cancel list holding the empty text.
  EXPECT_TRUE(Make("<stage name='s'/>")->MatchesTags({""}));
  // The tags are s and a. "S" does not match s, because the comparison respects case.
  EXPECT_FALSE(Make("<stage name='s' tags='a'/>")->MatchesTags({"S", "b"}));
}

// Comments and loose text are passed over, but an unknown trigger is kept with kind 0 and logged
// as an error. The step after the comment has index 1, so indexes count steps and not XML nodes.
TEST_F(QuestStageTest, TriggersAndStepsSkipCommentsAndText) {
  auto stage = Make(
      "<stage name='s'><triggers><!-- c -->text<rulesText/><nope/></triggers>"
      "<steps screen='fight'><!-- c --><empty/> <inventoryTab/></steps></stage>");
  ASSERT_EQ(stage->Triggers.size(), 2u);
  EXPECT_EQ(stage->Triggers[0].Kind, 24);
  EXPECT_EQ(stage->Triggers[1].Kind, 0);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "nope"));
  EXPECT_EQ(stage->Chain.Count(), 2u);
  EXPECT_EQ(stage->ResumeScreen, 5);
  EXPECT_EQ(stage->Chain.StepAt(1)->Index, 1);
  ASSERT_NE(stage->Checkpoint, nullptr);
}

// A missing screen word gives 4, the same as 'map', while an unknown word gives -1.
TEST_F(QuestStageTest, ResumeScreenWords) {
  struct Case {
    const char* xml;
    int screen;
  };
  for (const Case& c : {Case{"<stage><steps/></stage>", 4}, Case{"<stage><steps screen='hub'/></stage>", 2},
                        Case{"<stage><steps screen='map'/></stage>", 4}, Case{"<stage><steps screen='x'/></stage>", -1}}) {
    EXPECT_EQ(Make(c.xml)->ResumeScreen, c.screen) << c.xml;
  }
}

// Plain text makes one condition, and child elements make one each, all of which must hold. An any
// or all group counts as a single condition, so its two tests give a count of 1. A stage without
// conditions holds.
TEST_F(QuestStageTest, ConditionsFromOneTextOrFromChildren) {
  StageVariables vars;
  struct Case {
    const char* xml;
    std::size_t count;
    bool holds;
  };
  const Case cases[] = {
      {"<stage/>", 0, true},
      {"<stage><conditions>1</conditions></stage>", 1, true},
      {"<stage><conditions>0</conditions></stage>", 1, false},
      {"<stage><conditions><test value='1'/><!-- x --><test value='0'/></conditions></stage>", 2, false},
      {"<stage><conditions><any><test value='0'/><test value='1'/></any></conditions></stage>", 1, true},
      {"<stage><conditions><all><test value='1'/><test value='0'/></all></conditions></stage>", 1, false},
  };
  for (const Case& c : cases) {
    auto stage = Make(c.xml);
    EXPECT_EQ(stage->Conditions.size(), c.count) << c.xml;
    EXPECT_EQ(stage->ConditionsHold(vars), c.holds) << c.xml;
  }
}

TEST_F(QuestStageTest, StatesAndEventsOfARun) {
  UseProfile();
  auto stage = Make("<stage name='s'><steps><inventoryTab/></steps></stage>");
  std::vector<std::string> events;
  stage->AddHandler(QuestStage::kFinished, EventMap<QuestStage*>::Callback(stage.get(), [&](QuestStage*) { events.push_back("finished"); }));
  stage->AddHandler(QuestStage::kCompleted, EventMap<QuestStage*>::Callback(stage.get(), [&](QuestStage*) { events.push_back("completed"); }));
  EXPECT_EQ(stage->State, 0);
  // Without a record only completed is raised.
  stage->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(stage->State, 1);
  dynamic_cast<testing::WaitingStep*>(stage->Chain.StepAt(0))->Finish();
  EXPECT_EQ(stage->State, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  // Saving progress creates the record; the next finish clears its progress and says finished.
  auto vars = std::make_shared<StageVariables>();
  vars->definitionName = "a|b";
  vars->text = "t1";
  vars->amount = 2.5f;
  // The variables land in differently named progress fields: definitionName in itemKey, text in
  // text1 and amount in number. Screen 4 is the default for steps without a screen word.
  stage->SaveProgress(vars);
  ASSERT_TRUE(stage->Record);
  auto progress = stage->Record->GetProgress();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->itemKey, "a|b");
  EXPECT_EQ(progress->text1, "t1");
  EXPECT_EQ(progress->screen, 4);
  EXPECT_EQ(progress->number, 2.5f);
  EXPECT_EQ(GameData::Profile()->FindStageRecord("s"), stage->Record);
  // The first run's event is dropped so that the next check sees the second run alone, with
  // finished raised before completed.
  events.clear();
  stage->Start(vars);
  dynamic_cast<testing::WaitingStep*>(stage->Chain.StepAt(0))->Finish();
  EXPECT_EQ(events, (std::vector<std::string>{"finished", "completed"}));
  EXPECT_FALSE(stage->Record->HasProgress());
}

// The saved entry holds only a screen and one text. The missing fields read as 0, and the defaults
// are also written back into the XML element, so the attributes checked at the end exist there.
TEST_F(QuestStageTest, ATruncatedProgressEntryIsCompletedWithDefaults) {
  profileDoc_.load_string(
      "<User><script><stages><stage name='s' file='stages_test.xml'><progress screen='2'>"
      "<text1 text='kept'/></progress></stage></stages></script></User>");
  GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
  auto record = GameData::Profile()->FindStageRecord("s");
  ASSERT_TRUE(record);
  auto progress = record->GetProgress();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->screen, 2);
  EXPECT_EQ(progress->stepIndex, 0);
  EXPECT_EQ(progress->text1, "kept");
  EXPECT_EQ(progress->int2, 0);
  pugi::xml_node p = record->GetElement().child("progress");
  EXPECT_STREQ(p.attribute("step").value(), "0");
  EXPECT_STREQ(p.child("number").attribute("value").value(), "0");
  // This checks only that the attribute exists.
  EXPECT_TRUE(p.child("item").attribute("text"));
}

TEST_F(QuestStageTest, TheInspectorShowsEachVariableWithItsTypeAndWhetherItIsSet) {
  auto stage = Make("<stage name='s'/>");
  stage->Locals = {{"count", "12"}, {"label", "abc"}, {"empty", ""}};
  // Name and value are both plain texts, so swapping them would still compile; the two checks
  // below catch that.
  const QuestVariableInfo info = QuestVariable::FromLocal("count", "12").GetInfo();
  EXPECT_EQ(info.Value, "12") << "the values the other way round";
  EXPECT_EQ(info.Name, "count");
  // The lines come out in name order, not in the order given above. "12" is shown as type 1 and
  // the other texts as type 0, and a variable with an empty value counts as unset.
  EXPECT_EQ(stage->GetVariablesInfo(), (std::vector<std::string>{"count = 12 (type 1, set)", "empty =  (type 0, unset)",
                                                                 "label = abc (type 0, set)"}));
}

}  // namespace
}  // namespace riposte
