// The hub tour and the attack hint on fakes of the hub and the fight: the tour waits for the
// hub, points at the pull-down, then marks the chosen tab and ends on its press or on the panel
// button; the hint counts attacks at the next attack start and ends on the third, the timer or
// the tutorial's skip, leaving nothing behind.
#include "quests/steps/guide_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text_template.h"
#include "platform/engine/game_object.h"
#include "quests/quest_hosts.h"
#include "quests/step_chain.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {
namespace {

class GuideStepsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
    hub->toggle = Button("Toggle");
    hub->panel = Button("Panel");
    collection = Button("Collection");
    hub->tabs = {{6, collection}};
  }
  void TearDown() override {
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    TextTemplate::ClearCache();
    EngineTest::TearDown();
  }
  static engine::Ref<UiElement> Button(const char* name) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->AddComponent<MarkerFlag>();
    return go->AddComponent<UiElement>();
  }
  std::unique_ptr<ScriptedStep> Load(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    std::unique_ptr<ScriptedStep> step = ScriptedStep::Create(doc.first_child().name());
    step->Load(doc.first_child());
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [this](StepData) { ++completed; }));
    return step;
  }
  template <class T>
  static bool Marked(const engine::Ref<T>& button) {
    return MarkerFlag::IsMarked(static_cast<const engine::Component*>(button.get()));
  }
  static bool Dimmed() {
    auto overlay = UiOverlay::Existing();
    return overlay && overlay->IsShown();
  }
  // The pointer is shown just below the button (it bobs by up to its amplitude).
  template <class T>
  static bool PointerAt(const engine::Ref<T>& button) {
    auto pointer = PointerOverlay::Existing();
    auto marker = pointer ? pointer->marker() : nullptr;
    if (!marker || !marker->gameObject()->activeSelf()) return false;
    const engine::Vector3 at = marker->transform()->position();
    const engine::Vector3 target = button->transform()->position();
    return std::abs(at.x - target.x) < 0.01f && std::abs(at.y - (target.y + HubPointerStep::kToggleOffsetY)) <= PointerOverlay::kAmplitude;
  }

  std::shared_ptr<testing::RecordingStepHooks> hooks = std::make_shared<testing::RecordingStepHooks>();
  std::shared_ptr<testing::FakeHubTour> hub = std::make_shared<testing::FakeHubTour>();
  engine::Ref<UiElement> collection;
  int completed = 0;
};

TEST_F(GuideStepsTest, TheHubTourStartedBeforeTheHubPointsOnceItIsThereAndEndsOnTheTab) {
  auto step = Load("<hubPointer screen='Collection'/>");
  step->Start(nullptr);
  auto* tour = dynamic_cast<HubPointerStep*>(step.get());
  ASSERT_NE(tour, nullptr);
  Frames(3);
  EXPECT_TRUE(tour->IsWaitingForHub());
  EXPECT_FALSE(Dimmed());

  hooks->hubTour = hub;
  Frames(2);
  EXPECT_FALSE(tour->IsWaitingForHub());
  EXPECT_EQ(hub->drawerCloses, 1);
  EXPECT_TRUE(Dimmed());
  EXPECT_TRUE(Marked(hub->toggle));
  EXPECT_TRUE(PointerAt(hub->toggle));

  hub->OpenDrawer();
  EXPECT_FALSE(PointerAt(hub->toggle));
  EXPECT_FALSE(Marked(hub->toggle));
  EXPECT_TRUE(Marked(collection));
  EXPECT_EQ(completed, 0);

  collection->onClick().Invoke();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(Marked(collection));
  EXPECT_FALSE(Marked(hub->panel));
  EXPECT_EQ(hub->HandlerCount(), 0u);
  collection->onClick().Invoke();
  EXPECT_EQ(completed, 1);
}

// The panel button ends the tour at once, the pull-down unopened; a screen without a tab ends it
// with an error once the pull-down opens. Either way nothing stays marked or subscribed.
TEST_F(GuideStepsTest, TheHubTourEndsAtOnceOnThePanelButtonAndWithoutATabForItsScreen) {
  hooks->hubTour = hub;
  struct Case {
    const char* element;
    bool byPanel;
    std::size_t errors;
  } cases[] = {{"<hubPointer screen='Collection'/>", true, 0}, {"<hubPointer screen='Fight'/>", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    completed = 0;
    log().Clear();
    auto step = Load(c.element);
    step->Start(nullptr);
    if (c.byPanel) {
      hub->panel->onClick().Invoke();
    } else {
      hub->OpenDrawer();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log().Count(engine::LogType::Error), c.errors);
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(Marked(hub->toggle));
    EXPECT_FALSE(Marked(hub->panel));
    EXPECT_FALSE(Marked(collection));
    EXPECT_EQ(hub->HandlerCount(), 0u);
    EXPECT_FALSE(PointerAt(hub->toggle));
  }
}

// Move type 1 marks an attack that counts when the next attack starts; the third count ends the
// hint, as does its timer.
TEST_F(GuideStepsTest, TheAttackHintCountsEachAttackAtTheNextStartAndEndsOnTheThird) {
  struct Case {
    std::vector<int> moves;
    int counted;
    int completed;
  } cases[] = {
      {{1, 1, 1}, 2, 0},
      {{1, 1, 1, 1}, 3, 1},
      {{1, 0, 1, 0, 1, 0}, 3, 1},
      {{0, 0, 0, 0, 1}, 0, 0},
      {{1, 2, 2, 1, 1}, 2, 0},
  };
  hooks->hubTour = hub;
  hooks->fightRunning = true;
  for (const Case& c : cases) {
    completed = 0;
    hooks->fightHint = std::make_shared<testing::FakeFightHint>();
    auto step = Load("<attackFollowUpHint/>");
    step->Start(nullptr);
    for (int move : c.moves) hooks->fightHint->StartAttack(move);
    auto* hint = dynamic_cast<AttackFollowUpHintStep*>(step.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->CountedAttacks(), c.counted);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(hooks->fightHint->indicator.front(), true);
    if (c.completed == 1) {
      EXPECT_EQ(hooks->fightHint->indicator.back(), false);
      EXPECT_TRUE(hooks->fightHint->handlers.empty());
    }
  }
  // The timer ends a hint without attacks.
  completed = 0;
  hooks->hintSeconds = 0.5f;
  auto step = Load("<attackFollowUpHint/>");
  step->Start(nullptr);
  Frames(20);
  EXPECT_EQ(completed, 0);
  Frames(20);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(hooks->fightHint->handlers.empty());
}

// A skipped tutorial ends the hint without finishing it: nothing is left subscribed and the hub
// is busy again, but the chain stays on the step.
TEST_F(GuideStepsTest, TheTutorialsSkipEndsTheHintUnfinishedWithNothingLeftBehind) {
  hooks->hubTour = hub;
  hooks->fightRunning = true;
  hooks->fightHint = std::make_shared<testing::FakeFightHint>();
  hooks->hintSeconds = 0.5f;
  auto step = Load("<attackFollowUpHint/>");
  step->Start(nullptr);
  hooks->fightHint->StartAttack(1);
  hooks->Skip();
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(hooks->fightHint->handlers.empty());
  EXPECT_EQ(hooks->fightHint->indicator.back(), false);
  EXPECT_EQ(hub->busyCalls, (std::vector<bool>{false, true}));
  // Neither the timer nor a later attack finishes it afterwards.
  hooks->fightHint->StartAttack(1);
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(hooks->skipHandlers.empty());
}

// Without their screens, the free gift, the guided raid window and the shop offer log and finish.
TEST_F(GuideStepsTest, TheGiftTheRaidWindowAndTheShopOfferWithoutTheirScreensLogAndFinish) {
  for (const char* element :
       {"<giftPurchase/>", "<raidWindowTutorial/>", "<shopOffer text='a'><onFirst><empty/></onFirst></shopOffer>"}) {
    SCOPED_TRACE(element);
    completed = 0;
    log().Clear();
    auto step = Load(element);
    step->Start(nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  }
}

}  // namespace
}  // namespace riposte
