// The tutorial's touch count and switches: a count step holds its chain until the player has
// touched the screen the asked number of times (the dimming only while it waits, when asked
// for), and the enable and overlay steps act and go on at once.
#include "quests/internal/steps/tutorial_wait_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "core/startup/app_root.h"
#include "foundation/text/text_template.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "quests/step_chain.h"
#include "tests/support/engine_fixture.h"
#include "ui/templates/template_context.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {
namespace {

class TutorialWaitStepsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
  }
  void TearDown() override {
    // Destroys the step while the engine is still up, so a count step that is still waiting is
    // gone before the rest is taken down.
    step.reset();
    TopLevelNamedElements::ResetForTests();
    TextTemplate::ClearCache();
    EngineTest::TearDown();
  }
  // Makes the step as its concrete type, so a test can read members such as Counter. The reference
  // is taken before the move into the base pointer and stays valid until the next Load or a reset,
  // either of which destroys the step.
  template <class T>
  T& Load(const char* xml) {
    doc.reset();
    EXPECT_TRUE(doc.load_string(xml));
    auto made = std::make_unique<T>();
    made->Load(doc.first_child());
    made->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(made.get(), [this](StepData) { ++completed; }));
    T& ref = *made;
    step = std::move(made);
    return ref;
  }
  pugi::xml_document doc;
  std::unique_ptr<ScriptedStep> step;
  int completed = 0;
};

TEST_F(TutorialWaitStepsTest, TheCountStepFinishesAtTheAskedTouch) {
  struct Case {
    const char* xml;
    int touches;  // the touch that ends it
    bool dims;
  };
  for (const Case& c : {Case{"<countAppEvents count='3'/>", 3, false}, Case{"<countAppEvents count='0'/>", 1, false},
                        Case{"<countAppEvents/>", 1, false}, Case{"<countAppEvents count='2' hideHud='1'/>", 2, true}}) {
    SCOPED_TRACE(c.xml);
    completed = 0;
    auto& count = Load<CountAppEventsStep>(c.xml);
    count.Start(nullptr);
    EXPECT_EQ(UiOverlay::IsShownNow(), c.dims);
    // Raises one touch fewer than the case needs. For count='3' two touches leave the step waiting
    // and the third ends it; for count='0' or no count the loop does not run, and the first touch
    // ends it.
    for (int i = 1; i < c.touches; ++i) AppRoot::RaiseUntakenTouch();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(count.IsWaiting());
    AppRoot::RaiseUntakenTouch();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(UiOverlay::IsShownNow());
    // Touches after the end are not counted by a step that is done.
    AppRoot::RaiseUntakenTouch();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(count.Counter, c.touches);
  }
}

// Two touches are raised in all, but the restart between them sets the count back, so the second
// is only one of two. A restart that listened twice would show as well, since one touch would then
// count double and finish the step.
TEST_F(TutorialWaitStepsTest, ARestartCountsFromZeroAndAGoneStepCountsNothing) {
  auto& count = Load<CountAppEventsStep>("<countAppEvents count='2'/>");
  count.Start(nullptr);
  AppRoot::RaiseUntakenTouch();
  count.Start(nullptr);
  AppRoot::RaiseUntakenTouch();
  EXPECT_EQ(completed, 0);
  // The touch after this would be the second one and would finish the step if it were still
  // listening.
  step.reset();
  AppRoot::RaiseUntakenTouch();
  EXPECT_EQ(completed, 0);
}

TEST_F(TutorialWaitStepsTest, TheOverlayStepsShowAndHideTheDimmingAndGoOn) {
  Load<ShowOverlayStep>("<showOverlay/>").Start(nullptr);
  EXPECT_TRUE(UiOverlay::IsShownNow());
  Load<HideOverlayStep>("<hideOverlay/>").Start(nullptr);
  EXPECT_FALSE(UiOverlay::IsShownNow());
  EXPECT_EQ(completed, 2);
}

TEST_F(TutorialWaitStepsTest, TheEnableStepMakesTheElementUsableOrLogsThePath) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("fight");
  // The object stays inactive while it is put together, so the element has its name and its button
  // before it becomes active.
  go->SetActive(false);
  go->AddComponent<NamedElement>()->SetName("fight");
  auto button = go->AddComponent<engine::Button>();
  go->SetActive(true);
  button->set_interactable(false);
  Load<EnableUiObjectStep>("<enableUiObject path='fight'/>").Start(nullptr);
  EXPECT_TRUE(button->interactable());
  // A path that leads nowhere logs one error and the step still finishes, so a wrong path does not
  // hold up the chain.
  Load<EnableUiObjectStep>("<enableUiObject path='hub.nothing'/>").Start(nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace riposte
