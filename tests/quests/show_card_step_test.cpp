// Step kind 71 shows the card through the step hooks and finishes once when it is closed; a
// reset, a new start or the step's end makes a late close do nothing; without a card view it
// finishes at once.
#include "quests/steps/show_card_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "quests/step_chain.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"

namespace riposte {
namespace {

using testing::ImmediateStep;
using testing::RecordingStepHooks;
using testing::StepLog;

class ShowCardStepTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    StepHooks::Install(hooks);
  }
  void TearDown() override {
    StepHooks::Install(nullptr);
    EngineTest::TearDown();
  }

  // A chain of the card step and an immediate step; the card step's events are counted.
  ShowCardStep* BuildChain() {
    std::unique_ptr<ScriptedStep> made = ScriptedStep::Create("showCard");
    auto* card = dynamic_cast<ShowCardStep*>(made.get());
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    made->AddHandler(ScriptedStep::kStarted, StepChain::Callback(made.get(), [this](StepData) { ++cardStarted; }));
    made->AddHandler(ScriptedStep::kCompleted,
                     StepChain::Callback(made.get(), [this](StepData d) { cardCompleted.push_back(d); }));
    chain.Add(std::move(made));
    auto after = std::make_unique<ImmediateStep>(stepLog);
    after->StepName = "after";
    chain.Add(std::move(after));
    chain.AddHandler(StepChain::kCompleted, StepChain::Callback(&chain, [this](StepData) { ++chainCompleted; }));
    return card;
  }

  std::shared_ptr<RecordingStepHooks> hooks = std::make_shared<RecordingStepHooks>();
  std::shared_ptr<StepLog> stepLog = std::make_shared<StepLog>();
  StepChain chain;
  int cardStarted = 0;
  std::vector<StepData> cardCompleted;
  int chainCompleted = 0;
};

TEST_F(ShowCardStepTest, TheFactoryMakesKind71FromItsElementName) {
  EXPECT_EQ(ScriptedStep::GetTypeIndex("showCard"), ShowCardStep::kKind);
  EXPECT_NE(dynamic_cast<ShowCardStep*>(ScriptedStep::Create("showCard").get()), nullptr);
}

TEST_F(ShowCardStepTest, TheChainWaitsUntilTheCardIsClosedAndTheCompletionCarriesNoData) {
  ShowCardStep* card = BuildChain();
  ASSERT_NE(card, nullptr);
  chain.RunNext(std::make_shared<StageVariables>());
  ASSERT_EQ(hooks->cards.size(), 1u);
  EXPECT_TRUE(card->IsWaiting());
  EXPECT_EQ(cardStarted, 0);  // no common start
  EXPECT_TRUE(stepLog->lines.empty());
  EXPECT_EQ(chainCompleted, 0);

  hooks->CloseCard(0);
  EXPECT_FALSE(card->IsWaiting());
  EXPECT_EQ(cardCompleted, std::vector<StepData>{nullptr});
  EXPECT_EQ(stepLog->lines, std::vector<std::string>{"start after"});
  EXPECT_EQ(chainCompleted, 1);
}

TEST_F(ShowCardStepTest, ALateOrRepeatedCloseFinishesNothing) {
  // Close twice through the same callback: once.
  ShowCardStep* card = BuildChain();
  ASSERT_NE(card, nullptr);
  chain.RunNext(nullptr);
  ASSERT_EQ(hooks->cards.size(), 1u);
  const auto callback = hooks->cards[0];
  callback();
  callback();
  EXPECT_EQ(cardCompleted.size(), 1u);
  EXPECT_EQ(chainCompleted, 1);

  // A reset while the card is open: its close does nothing; the next run waits for its own card.
  chain.Reset();
  chain.RunNext(nullptr);
  ASSERT_EQ(hooks->cards.size(), 2u);
  chain.Reset();
  EXPECT_FALSE(card->IsWaiting());
  hooks->CloseCard(1);
  EXPECT_EQ(cardCompleted.size(), 1u);
  chain.RunNext(nullptr);
  ASSERT_EQ(hooks->cards.size(), 3u);
  hooks->CloseCard(2);
  EXPECT_EQ(cardCompleted.size(), 2u);
  EXPECT_EQ(chainCompleted, 2);
}

TEST_F(ShowCardStepTest, ACardClosedAfterItsStepIsGoneDoesNothing) {
  auto step = std::make_unique<ShowCardStep>();
  step->Start(nullptr);
  ASSERT_EQ(hooks->cards.size(), 1u);
  step.reset();
  hooks->CloseCard(0);  // must not touch the destroyed step
  SUCCEED();
}

TEST_F(ShowCardStepTest, WithoutACardViewTheStepLogsOnceAndFinishesAtOnce) {
  StepHooks::Install(nullptr);
  ShowCardStep* card = BuildChain();
  ASSERT_NE(card, nullptr);
  log().Clear();
  chain.RunNext(nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  EXPECT_FALSE(card->IsWaiting());
  EXPECT_EQ(cardCompleted, std::vector<StepData>{nullptr});
  EXPECT_EQ(chainCompleted, 1);
}

}  // namespace
}  // namespace riposte
