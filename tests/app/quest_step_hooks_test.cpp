// The runner's step hooks show the card of step kind 71 as the screens' card view: the step
// finishes once when the card is closed or destroyed, and a card closed after a reset finishes
// nothing.
#include "app/quest_step_hooks.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/game_object.h"
#include "quests/steps/show_card_step.h"
#include "screens/card_view.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

class QuestStepHooksTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    app::InstallStepHooks();
    step.AddHandler(ScriptedStep::kCompleted, ScriptedStep::CompletionCallback(&step, [this](StepData) { ++completed; }));
  }
  void TearDown() override {
    StepHooks::Install(nullptr);
    LocalizedEngineTest::TearDown();
  }

  ShowCardStep step;
  int completed = 0;
};

TEST_F(QuestStepHooksTest, TheStepWaitsForTheCardViewAndFinishesOnceWhenItCloses) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->text);
  EXPECT_EQ(card->text->GetText(), "Clans fight raids together.");  // the sample card text
  EXPECT_EQ(completed, 0);
  card->Close();
  card->Close();
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(completed, 1);
}

TEST_F(QuestStepHooksTest, ACardDestroyedUnclosedStillFinishesTheStepOnce) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  engine::Object::Destroy(card->gameObject());
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(completed, 1);
}

TEST_F(QuestStepHooksTest, ACardClosedAfterAResetFinishesNothing) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  step.Reset();
  card->Close();
  Frame();
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace riposte
