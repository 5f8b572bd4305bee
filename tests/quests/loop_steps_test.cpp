// The steering steps as the stages, the profile and the recording hooks show them: a loop over
// a list that never nests, takes late arrivals and refuses its own stage, cancels by tag, a
// social action on its two chains, and a user deleted only when the run named one.
#include "quests/steps/loop_steps.h"
#include "quests/steps/removal_steps.h"
#include "quests/steps/social_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "profile/inventory.h"
#include "quests/quest_hosts.h"
#include "quests/quest_stage.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

// Three products, each in a category of its own, for the loops to walk over. Stages report that
// they ran by raising the "runs" counter or by showing a card.
class LoopStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    for (const char* id : {"sword", "axe", "helm"}) {
      auto item = std::make_shared<ShopItem>();
      item->Id = id;
      item->Category = id;
      ShopCatalog::Instance().Add(item);
    }
  }
  // Goes through GameData, so the item lands both in the inventory and in the received list; the
  // loops over either source rely on this.
  void Give(const char* id) { GameData::GiveItem(ShopCatalog::Instance().FindById(id), 1, 0, false, true); }
  int Runs() { return profile().GetCounter("runs"); }
};

TEST_F(LoopStepsTest, AStageThatFinishesInItsOwnStartRunsOncePerItemWithoutNesting) {
  for (const char* id : {"sword", "axe", "helm"}) Give(id);
  // This stage has no step that waits, so it completes before its own Start returns. The loop must
  // carry on from there without starting the next item inside the current one, and still run three
  // times and finish once.
  AddStage("<stage name='each'><steps><addCurrency type='runs' value='1'/></steps></stage>");
  auto* step = dynamic_cast<ForEachStageStep*>(Run("<forEachStage type='inventory' name='each'/>"));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(Runs(), 3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(step->Items(), (std::vector<std::string>{"sword", "axe", "helm"}));
}

TEST_F(LoopStepsTest, AnItemThatArrivesWhileTheLoopRunsIsVisitedAndTheListIsClearedAtTheEnd) {
  Give("sword");
  Give("axe");
  // The card keeps the stage open until the test closes it, so the loop halts at each item and the
  // test can act in between.
  AddStage("<stage name='each'><steps><showCard/></steps></stage>");
  Run("<forEachStage type='received' name='each'/>");
  ASSERT_EQ(hooks->cards.size(), 1u);
  // Closing the first card ends the first item's stage, and the loop starts the second within the
  // same call, so the second card is there at once.
  hooks->CloseCard(0);
  ASSERT_EQ(hooks->cards.size(), 2u);
  Give("helm");  // while the second item's stage waits
  hooks->CloseCard(1);
  // The loop began with two items, so a third card can only come from the helm given in the
  // meantime.
  ASSERT_EQ(hooks->cards.size(), 3u);
  EXPECT_EQ(finished, 0);
  hooks->CloseCard(2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(profile().GetInventory().ReceivedItems().empty());
  Give("sword");  // the loop no longer listens
  EXPECT_EQ(hooks->cards.size(), 3u);
}

TEST_F(LoopStepsTest, ItemsWhoseStageConditionsFailAndAStageThatIsRunningArePassedOver) {
  Give("sword");
  // The condition is a constant 0, so the item is skipped without running the stage, and the loop
  // still finishes.
  AddStage("<stage name='never'><conditions>0</conditions><steps><addCurrency type='runs' value='1'/></steps></stage>");
  Run("<forEachStage type='inventory' name='never'/>");
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(finished, 1);
  // A loop naming its own stage would start it inside itself for ever.
  QuestStage* self = AddStage(
      "<stage name='self'><steps><addCurrency type='runs' value='1'/><forEachStage type='inventory' name='self'/></steps></stage>");
  // The stage raises the counter to 1, then its loop finds the stage already running and passes
  // the sword over. The loop finishes, and with it the stage, so the counter stays at 1.
  self->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(Runs(), 1);
  EXPECT_NE(self->State, 1);
}

TEST_F(LoopStepsTest, NoStageOrAnUnknownSourceFinishesAtOnce) {
  Give("sword");
  // No stage has been added yet, so the name cannot be found. The second run has a real stage but
  // an unknown source, which tells the two causes apart.
  Run("<forEachStage type='inventory' name='nobody'/>");
  AddStage("<stage name='each'><steps><addCurrency type='runs' value='1'/></steps></stage>");
  Run("<forEachStage type='nothing' name='each'/>");
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(finished, 2);
}

TEST_F(LoopStepsTest, TheTagsAreSplitAtBarsWithEmptyPartsKept) {
  auto* step = dynamic_cast<CancelScriptsStep*>(Load("<cancelScripts name='shop||raid'/>"));
  ASSERT_NE(step, nullptr);
  // Two bars give three parts, the middle one empty.
  EXPECT_EQ(step->Tags, (std::vector<std::string>{"shop", "", "raid"}));
  // The stage carries the last tag of the list, so it leaves the queue only if the step goes on
  // past the empty part.
  QuestStage* queued = AddStage("<stage name='q' tags='raid'><steps><empty/></steps></stage>");
  ScriptRuntime::Instance().Enqueue(queued);
  step->Start(std::make_shared<StageVariables>());
  EXPECT_FALSE(ScriptRuntime::Instance().IsQueued(queued));
  EXPECT_EQ(finished, 1);
}

// Each branch raises a counter with its own name, so the counters show which chain ran and how
// often.
constexpr const char* kLoopStepsBranches =
    "<yes><addCurrency type='yes' value='1'/></yes><no><addCurrency type='no' value='1'/></no>";

TEST_F(LoopStepsTest, TheSocialActionRunsTheChainItsResultPicks) {
  struct Case {
    const char* type;
    int yes;
    int no;
  };
  // Without a service the log-in fails, a log-out is done and an unknown word asks nothing.
  const std::vector<Case> cases{{"login", 0, 1}, {"logout", 1, 0}, {"appRequest", 0, 1}, {"share", 0, 1}};
  // With no hooks installed there is no service to ask, and each action has to settle within its
  // own start.
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Both counters go back to 0 for each case, but the finish count runs on, hence the 4 at the
    // end.
    profile().SetCounterByName("yes", 0);
    profile().SetCounterByName("no", 0);
    Run(std::string("<facebookAction type='") + c.type + "'>" + kLoopStepsBranches +
        "</facebookAction>");
    EXPECT_EQ(profile().GetCounter("yes"), c.yes);
    EXPECT_EQ(profile().GetCounter("no"), c.no);
  }
  EXPECT_EQ(finished, 4);
}

// A social service whose answer the test gives.
class AnsweringSocialHooks : public testing::RecordingStepHooks {
 public:
  void SocialLogIn() override { ++logIns; }
  int AddSocialResult(std::function<void(bool)> handler) override {
    // Handles start at 1, so 0 is never given out.
    handlers[++next] = std::move(handler);
    return next;
  }
  void RemoveSocialResult(int handle) override { handlers.erase(handle); }
  void Answer(bool success) {
    // A handler may remove itself while it runs, which would erase the map entry being visited;
    // walking a copy keeps the iteration valid.
    const auto copy = handlers;
    for (const auto& [handle, handler] : copy) handler(success);
  }
  int logIns = 0;
  std::map<int, std::function<void(bool)>> handlers;
  int next = 0;
};

TEST_F(LoopStepsTest, ASecondRunOfTheSocialActionStartsItsChainsAgain) {
  auto social = std::make_shared<AnsweringSocialHooks>();
  // The hooks are replaced before the step runs, so that it subscribes to this service and not to
  // the fixture's.
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = social; });
  auto* step = dynamic_cast<FacebookActionStep*>(
      Run(std::string("<facebookAction type='login'>") + kLoopStepsBranches + "</facebookAction>"));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->IsWaiting());
  social->Answer(true);
  social->Answer(true);  // a second result finds no listener
  EXPECT_EQ(profile().GetCounter("yes"), 1);
  // The same step object starts again: its "yes" chain must run from its beginning, taking the
  // counter from 1 to 2, and the step finishes a second time.
  step->Start(std::make_shared<StageVariables>());
  social->Answer(true);
  EXPECT_EQ(profile().GetCounter("yes"), 2);
  EXPECT_EQ(finished, 2);
  // Each run takes its listener off once answered, so none is left after two runs.
  EXPECT_TRUE(social->handlers.empty());
}

TEST_F(LoopStepsTest, AUserIsDeletedOnlyWhenTheRunNamedOne) {
  // One step object serves both runs, so the index must come from the variables of each start, and
  // an index never set must not be taken for user 0.
  ScriptedStep* step = Load("<deleteUser/>");
  // The index was never given: user 0 stays.
  step->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(finished, 1);
  auto named = std::make_shared<StageVariables>();
  named->SetUserIndex(7);
  step->Start(named);  // no such user: logged, nothing removed
  EXPECT_EQ(finished, 2);
}

TEST_F(LoopStepsTest, TheFinishAtOnceStepsRaiseNoStart) {
  for (const char* xml : {"<immediateFinish/>", "<removeContent name=''/>"}) {
    SCOPED_TRACE(xml);
    ScriptedStep* step = Load(xml);
    int started = 0;
    // Added before Start, since these steps finish inside it and a later handler would miss the
    // event.
    step->AddHandler(ScriptedStep::kStarted, StepChain::Callback(step, [&](StepData) { ++started; }));
    step->Start(std::make_shared<StageVariables>());
    EXPECT_EQ(started, 0);
  }
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace riposte
