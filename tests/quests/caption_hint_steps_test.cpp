// The caption steps and the two fight hints on recording fakes: captions are expanded and handed
// to the overlay with their frames, the end of the overlay finishes the step once; the hints show
// on their widgets, count or wait for attacks at the next attack start, end on their timer or
// the tutorial's skip and leave nothing behind.
#include "quests/steps/caption_hint_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/rules_hosts.h"
#include "rules/rules_services.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

// An overlay that records what it is asked to show and keeps its end for the test.
class RecordingCaptions : public RulesServices {
 public:
  void ShowCaption(const std::string& text, std::function<void()> callback) override {
    shown.push_back({{text, 0}});
    ends.push_back(std::move(callback));
  }
  void ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) override {
    shown.push_back(captions);
    ends.push_back(std::move(callback));
  }
  std::vector<CaptionList> shown;
  std::vector<std::function<void()>> ends;
};

class CaptionHintStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = captions; });
    hooks->hubTour = hub;
  }
  void TearDown() override {
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    StepKindTest::TearDown();
  }
  std::shared_ptr<RecordingCaptions> captions = std::make_shared<RecordingCaptions>();
  std::shared_ptr<testing::FakeHubTour> hub = std::make_shared<testing::FakeHubTour>();
};

TEST_F(CaptionHintStepsTest, ACaptionSequenceHandsEachExpandedTextWithItsFramesAndFinishesOnceAtItsEnd) {
  ScriptedStep* step = Load(
      "<captionSequence text='unused'><caption text='intro {?add[1,2]}' frame='60'/><!-- a note -->"
      "<caption text='middle' frame='30'/><caption text='{?add[2,2]} out' frame='90'/></captionSequence>");
  step->Start(std::make_shared<StageVariables>());
  ASSERT_EQ(captions->shown.size(), 1u);
  const CaptionList& list = captions->shown[0];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text, "intro {3}");
  EXPECT_EQ(list[0].frames, 60);
  EXPECT_EQ(list[1].text, "middle");
  EXPECT_EQ(list[1].frames, 30);
  EXPECT_EQ(list[2].text, "{4} out");
  EXPECT_EQ(list[2].frames, 90);
  EXPECT_EQ(hooks->listScreenRefreshes, 1);
  EXPECT_EQ(finished, 0);
  captions->ends[0]();
  captions->ends[0]();  // the end of the same show again
  EXPECT_EQ(finished, 1);

  // Without children the one text is shown; an end of an earlier run finishes nothing.
  ScriptedStep* single = Load("<captionSequence text='hello {?add[5,2]}'/>");
  single->Start(std::make_shared<StageVariables>());
  single->Start(std::make_shared<StageVariables>());
  ASSERT_EQ(captions->shown.size(), 3u);
  EXPECT_EQ(captions->shown[1][0].text, "hello {7}");
  captions->ends[1]();
  EXPECT_EQ(finished, 1);
  captions->ends[2]();
  EXPECT_EQ(finished, 2);
}

// Move type 2 marks an attack that counts when the next attack starts; the third count, at the
// fourth start, ends the hint.
TEST_F(CaptionHintStepsTest, TheAttackCountHintCountsAtTheNextStartAndEndsAtTheFourthEvent) {
  struct Case {
    std::vector<int> moves;
    int counted;
    int finishes;
  } cases[] = {
      {{2, 2, 2}, 2, 0},
      {{2, 2, 2, 0}, 3, 1},
      {{2, 1, 2, 1, 2, 1}, 3, 1},
      {{1, 1, 1, 1, 2}, 0, 0},
  };
  hooks->fightRunning = true;
  for (const Case& c : cases) {
    finished = 0;
    hooks->fightHint = std::make_shared<testing::FakeFightHint>();
    const std::size_t skipWaits = hooks->skipHandlers.size();
    auto* step = dynamic_cast<AttackCountHintStep*>(Run("<attackCountHint/>"));
    ASSERT_NE(step, nullptr);
    for (int move : c.moves) hooks->fightHint->StartAttack(move);
    EXPECT_EQ(step->CountedAttacks(), c.counted);
    EXPECT_EQ(finished, c.finishes);
    ASSERT_FALSE(hooks->fightHint->widgets.empty());
    EXPECT_EQ(hooks->fightHint->widgets.front(), "show 2 hud/attack_hint 1.33");
    EXPECT_TRUE(hooks->fightHint->indicator.empty());  // the count hint leaves the indicator alone
    if (c.finishes == 1) {
      EXPECT_EQ(hooks->fightHint->widgets.back(), "hide 2");
      EXPECT_TRUE(hooks->fightHint->handlers.empty());
      EXPECT_EQ(hooks->skipHandlers.size(), skipWaits);
    }
  }
  // The timer ends a hint without attacks.
  finished = 0;
  hooks->hintSeconds = 0.5f;
  hooks->fightHint = std::make_shared<testing::FakeFightHint>();
  Run("<attackCountHint/>");
  Frames(20);
  EXPECT_EQ(finished, 0);
  Frames(20);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(hooks->fightHint->handlers.empty());
  EXPECT_EQ(hooks->fightHint->widgets.back(), "hide 2");
}

TEST_F(CaptionHintStepsTest, TheMoveHintWaitsForTheHintsMoveAndEndsAtTheStartAfterIt) {
  hooks->fightRunning = true;
  hooks->fightHint = std::make_shared<testing::FakeFightHint>();
  Run("<moveHint/>");
  EXPECT_EQ(hooks->fightHint->indicator, std::vector<bool>{true});
  EXPECT_EQ(hooks->fightHint->widgets, std::vector<std::string>{"show 1 hud/attack_hint 1.33"});
  hooks->fightHint->StartAttack(2, "punch");
  hooks->fightHint->StartAttack(1, MoveHintStep::kHintMove);
  EXPECT_EQ(finished, 0);
  hooks->fightHint->StartAttack(1, "punch");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(hooks->fightHint->indicator, (std::vector<bool>{true, false}));
  EXPECT_EQ(hooks->fightHint->widgets.back(), "hide 1");
  EXPECT_EQ(hub->busyCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hooks->fightHint->handlers.empty());

  // Outside a fight only the timer ends it, and the HUD is never touched.
  finished = 0;
  hooks->fightRunning = false;
  hooks->fightHint = std::make_shared<testing::FakeFightHint>();
  hooks->hintSeconds = 0.25f;
  Run("<moveHint/>");
  Frames(20);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(hooks->fightHint->widgets.empty());
}

// A skipped tutorial ends either hint without finishing it: nothing stays subscribed, the hub is
// busy again, and neither the timer nor a later attack finishes it.
TEST_F(CaptionHintStepsTest, TheTutorialsSkipEndsEitherHintUnfinishedWithNothingLeftBehind) {
  for (const char* element : {"<attackCountHint/>", "<moveHint/>"}) {
    SCOPED_TRACE(element);
    finished = 0;
    hub->busyCalls.clear();
    hooks->tutorialSkipped = false;
    hooks->fightRunning = true;
    hooks->hintSeconds = 0.5f;
    hooks->fightHint = std::make_shared<testing::FakeFightHint>();
    Run(element);
    hooks->fightHint->StartAttack(2, MoveHintStep::kHintMove);
    hooks->Skip();
    EXPECT_TRUE(hooks->fightHint->handlers.empty());
    EXPECT_TRUE(hooks->skipHandlers.empty());
    EXPECT_EQ(hooks->fightHint->widgets.back().substr(0, 4), "hide");
    EXPECT_EQ(hub->busyCalls, (std::vector<bool>{false, true}));
    hooks->fightHint->StartAttack(2, MoveHintStep::kHintMove);
    Frames(60);
    EXPECT_EQ(finished, 0);
  }
}

}  // namespace
}  // namespace riposte
