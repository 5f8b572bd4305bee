// The pointing steps as a player meets them: the pointer lands on the named element, a click
// step holds its chain until the button is really pressed, and a path that names nothing is
// logged and skipped without touching pointer, overlay or marker.
#include "quests/internal/steps/pointer_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/template_text.h"
#include "foundation/text/text_template.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "quests/step_chain.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using testing::ImmediateStep;
using testing::RecordingStepHooks;
using testing::StepLog;

// Runs pointing, click, marking and confirmation steps, built from short XML texts, against real
// buttons on an 800 by 600 canvas. The fixture gives the steps a named element tree to resolve
// paths in and counts their completions, and each test starts a step, simulates presses or screen
// events, and reads back pointer, overlay, marker and highlight. Derived fixtures add recording
// hooks and a window host through which steps reach fake screens. A step has to be loaded before
// it is started, and it has to stay alive while it waits, since its listener goes with it.
class PointerStepsTest : public engine::testing::EngineTest {
 protected:
  // The kinds must be registered before Load can create a step from an element name, and the
  // template context must be installed before attributes such as _numberA can be rendered. With
  // the click delay at zero a simulated press needs no extra frames to take effect.
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    UiElement::ClickDelayFrames = 0;
    engine::Screen::SetResolution(800, 600, false);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // hub.fight: a button inside a named panel, as the hub screen registers it.
    auto hub = Named("hub", canvas->transform());
    fight = Button("fight", hub->transform(), {100, -50});
    other = Button("other", canvas->transform(), {-200, 100});
  }
  // Names and templates are static state, so they are reset here, before the engine fixture goes
  // down, and the next test can register the same names again.
  void TearDown() override {
    TemplateText::ResetForTests();
    TextTemplate::ClearCache();
    TopLevelNamedElements::ResetForTests();
    EngineTest::TearDown();
  }

  // The object stays inactive while the component is added and named, so the element already
  // carries its name at the moment it is activated.
  engine::Ref<NamedElement> Named(const char* name, const engine::Ref<engine::Transform>& parent) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetActive(false);
    auto element = go->AddComponent<NamedElement>();
    element->SetName(name);
    go->SetActive(true);
    return element;
  }
  // Builds a named element that can also be pressed and marked. The position is relative to the
  // parent; the hub panel keeps its default position, so a button at (100, -50) inside it is
  // expected at the same point of the canvas.
  engine::Ref<UiElement> Button(const char* name, const engine::Ref<engine::Transform>& parent, engine::Vector2 at) {
    auto element = Named(name, parent);
    auto go = element->gameObject();
    go->AddComponent<engine::Image>();
    engine::RefCast<engine::RectTransform>(go->transform())->set_anchoredPosition(at);
    auto button = go->AddComponent<UiElement>();
    go->AddComponent<MarkerFlag>();
    return button;
  }
  // The callback lets the simulator advance the test's frames during the press.
  void Click(const engine::Ref<UiElement>& button) {
    engine::PointerSimulator::ClickObject(button->gameObject(), [this] { Frame(); });
  }

  // A step of the element text, loaded; its completions are counted.
  std::unique_ptr<ScriptedStep> Load(const std::string& xml) {
    // The document is destroyed when this function returns, so a step has to take what it needs
    // from its node during its own Load; Start runs after the node is gone.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    std::unique_ptr<ScriptedStep> step = ScriptedStep::Create(doc.first_child().name());
    step->Load(doc.first_child());
    // The counter belongs to the fixture, not to the step. Completions of several steps in one
    // test add up, so tests that run cases in a loop set it back to zero first.
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [this](StepData) { ++completed; }));
    return step;
  }

  engine::Ref<engine::Transform> Pointer() { return PointerOverlay::Instance()->marker()->transform(); }
  // An overlay that does not exist yet counts as hidden, so a test can ask this before a step has
  // used the pointer.
  bool PointerShown() {
    auto pointer = PointerOverlay::Existing();
    return pointer && pointer->marker()->gameObject()->activeSelf();
  }

  engine::Ref<engine::GameObject> canvas;
  // Reached by the path hub.fight and expected at (100, -50) on the canvas.
  engine::Ref<UiElement> fight;
  // Sits directly on the canvas at (-200, 100), outside the hub, so it also serves as the wrong
  // button and as a wrong parent in paths.
  engine::Ref<UiElement> other;
  int completed = 0;
  std::shared_ptr<StageVariables> data = std::make_shared<StageVariables>();
};

// The second case writes the same path with a slash and adds its offsets to the element's
// position: 100 + 12 = 112 and -50 - 4 = -54.
TEST_F(PointerStepsTest, AttachPointerPlacesThePointerOnTheNamedElementAndHideTakesItAway) {
  struct Case {
    const char* xml;
    float dx, dy, angle;
  };
  const Case cases[] = {
      {R"(<attachPointer path="hub.fight"/>)", 0, 0, 0},  // exactly at the element, unrotated
      {R"(<attachPointer path="hub/fight" offsetX="12" offsetY="-4" rotation="90"/>)", 12, -4, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    completed = 0;
    auto step = Load(c.xml);
    step->Start(data);
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(PointerShown());
    auto pointer = Pointer();
    // The pointer hangs on the canvas and not on the button's panel, so its local position can be
    // compared with canvas coordinates.
    EXPECT_EQ(pointer->parent(), canvas->transform());
    EXPECT_NEAR(pointer->localPosition().x, 100.0f + c.dx, 1e-3f);
    EXPECT_NEAR(pointer->localPosition().y, -50.0f + c.dy, 1e-3f);
    EXPECT_NEAR(pointer->localRotation().eulerAngles().z, c.angle, 1e-3f);

    // Hiding also prepares the next case: the pointer is gone when its step starts, so finding it
    // shown proves that this step placed it.
    auto hide = Load("<hidePointer/>");
    hide->Start(data);
    EXPECT_FALSE(PointerShown());
  }
}

// Covers an empty path, an unknown first or last name, an empty middle name, a name below a leaf,
// and two real names that are not parent and child. Three kinds times six paths give 18 runs, each
// of which must finish at once so that a wrong path cannot stall a chain.
TEST_F(PointerStepsTest, APathThatNamesNothingIsLoggedAndTheStepFinishesUntouched) {
  const char* steps[] = {"attachPointer", "clickTarget", "disableUiObject"};
  const char* paths[] = {"", "hub.missing", "missing", "hub..fight", "hub.fight.deeper", "other.fight"};
  for (const char* kind : steps) {
    for (const char* path : paths) {
      SCOPED_TRACE(std::string(kind) + " '" + path + "'");
      completed = 0;
      // Cleared for each run, so the error found below comes from this step and quotes this path.
      log().Clear();
      // The pointer is asked for in the text, so its absence below is due to the unresolved path
      // and not to a default.
      auto step = Load(std::string("<") + kind + " path=\"" + path + "\" showPointer=\"1\"/>");
      step->Start(data);
      EXPECT_EQ(completed, 1);
      EXPECT_TRUE(log().Contains(engine::LogType::Error, std::string("'") + path + "'"));
      EXPECT_FALSE(PointerShown());
      EXPECT_FALSE(UiOverlay::IsShownNow());
      EXPECT_FALSE(MarkerFlag::IsMarked(fight.get()));
      EXPECT_TRUE(fight->interactable());
    }
  }
}

// The chain owns both steps. The second one writes a line when it starts, so an empty log means
// that the chain is still held by the click step.
TEST_F(PointerStepsTest, AClickStepHoldsItsChainUntilTheButtonIsPressed) {
  auto stepLog = std::make_shared<StepLog>();
  StepChain chain;
  // Load has already attached the counting handler, so the completed count keeps working after the
  // step moves into the chain.
  chain.Add(Load(R"(<clickTarget path="hub.fight"/>)"));
  auto after = std::make_unique<ImmediateStep>(stepLog);
  after->StepName = "after";
  chain.Add(std::move(after));
  int chainDone = 0;
  chain.AddHandler(StepChain::kCompleted, StepChain::Callback(&chain, [&](StepData) { ++chainDone; }));
  chain.RunNext(data);

  // Defaults: overlay and marker only, no pointer, no highlight.
  Frames(5);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(stepLog->lines.empty());
  EXPECT_TRUE(UiOverlay::IsShownNow());
  EXPECT_TRUE(MarkerFlag::IsMarked(fight.get()));
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(fight->State());

  Click(other);  // a press elsewhere is not the one it waits for
  EXPECT_EQ(completed, 0);

  Click(fight);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(chainDone, 1);
  // The same press finishes the click step, starts the following step and completes the chain.
  EXPECT_EQ(stepLog->lines, std::vector<std::string>{"start after"});
  EXPECT_FALSE(UiOverlay::IsShownNow());
  EXPECT_FALSE(MarkerFlag::IsMarked(fight.get()));

  Click(fight);  // finished once only
  EXPECT_EQ(completed, 1);
}

// The persistent listener stands for the action the button has of its own. Blocking has to
// suppress it for the awaited press only and be lifted afterwards, or the button would stay dead
// for the player.
TEST_F(PointerStepsTest, BlockedActionsSkipTheTutorialPressAndRunOnLaterPresses) {
  int ownAction = 0;
  fight->onClick().AddPersistentListener([&] { ++ownAction; }, "EnterFight");
  auto step = Load(R"(<clickTarget path="hub.fight" blockActions="1"/>)");
  step->Start(data);
  Click(fight);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ownAction, 0);
  // The step is finished by now, so this press reaches the button's own action and the count goes
  // from 0 to 1.
  Click(fight);
  EXPECT_EQ(ownAction, 1);

  auto open = Load(R"(<clickTarget path="hub.fight"/>)");
  open->Start(data);
  Click(fight);
  EXPECT_EQ(ownAction, 2);  // not blocked: the press does both
}

// The x attribute names a stage variable. It is rendered to 30 when the step starts, which puts
// the pointer at 100 + 30 = 130; rendering it again after the change to 99 would give 199.
TEST_F(PointerStepsTest, PointerAndHighlightUseTheValuesRenderedAtTheStart) {
  data->numberA = 30;
  auto step = Load(R"(<clickTarget path="hub.fight" showPointer="1" highlight="1" x="_numberA" y="-8" angle="45"/>)");
  step->Start(data);
  data->numberA = 99;  // later changes do not move it
  Frame();
  ASSERT_TRUE(PointerShown());
  auto pointer = Pointer();
  EXPECT_NEAR(pointer->localPosition().x, 130.0f, 1e-3f);
  EXPECT_NEAR(pointer->localRotation().eulerAngles().z, 45.0f, 1e-3f);
  EXPECT_TRUE(fight->State());
  Click(fight);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(fight->State());
}

// A waiting step is held by its owner and by a listener on the button. Either side can go first,
// and neither order may lead to a call into something already destroyed.
TEST_F(PointerStepsTest, AClickAfterTheWaitingStepIsGoneDoesNothing) {
  int runtimeListeners = fight->onClick().runtimeListenerCount();
  {
    auto step = Load(R"(<clickTarget path="hub.fight"/>)");
    step->Start(data);
    // One runtime listener is added while the step waits. Leaving the scope destroys the step, and
    // the count must return to its earlier value.
    EXPECT_EQ(fight->onClick().runtimeListenerCount(), runtimeListeners + 1);
  }
  EXPECT_EQ(fight->onClick().runtimeListenerCount(), runtimeListeners);
  Click(fight);
  EXPECT_EQ(completed, 0);

  // The button going away while the step waits leaves a step that never fires.
  auto step = Load(R"(<clickTarget path="hub.fight"/>)");
  step->Start(data);
  engine::Object::DestroyImmediate(fight->gameObject());
  Frame();
  EXPECT_EQ(completed, 0);
  // Losing the button ends the wait without a completion, so a chain behind such a step is not
  // moved on.
  EXPECT_FALSE(static_cast<ClickTargetStep*>(step.get())->IsWaiting());
}

// The step needs no press and completes at once. The listener is added beforehand, so its zero
// count shows that the press itself was refused.
TEST_F(PointerStepsTest, DisableMakesTheElementTakeNoPresses) {
  int presses = 0;
  fight->onClick().AddListener([&] { ++presses; });
  auto step = Load(R"(<disableUiObject path="hub.fight"/>)");
  step->Start(data);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(fight->interactable());
  Click(fight);
  EXPECT_EQ(presses, 0);
}

// A boss panel over a test button: the test raises its two actions.
class FakeBossPanel : public RaidBossPanelView {
 public:
  explicit FakeBossPanel(engine::Ref<engine::Button> button) : button_(std::move(button)) {}
  engine::Ref<engine::Button> ActionButton() override { return button_; }
  // A handle is the handler's position plus one, so the first is 1. Removal empties the slot
  // instead of erasing it, which keeps the handles given out earlier valid.
  int AddActionHandler(std::function<void()> handler) override {
    handlers_.push_back(std::move(handler));
    return static_cast<int>(handlers_.size());
  }
  void RemoveActionHandler(int handle) override {
    if (handle >= 1 && handle <= static_cast<int>(handlers_.size())) handlers_[handle - 1] = nullptr;
  }
  void RaiseAction() {
    // A handler may remove itself while it runs, which empties its slot in the member list.
    // Calling through a copy keeps the running function object alive.
    const auto handlers = handlers_;
    for (const auto& h : handlers) {
      if (h) h();
    }
  }
  // Counts filled slots only, so zero means that each added handler has been removed again.
  int Listening() const {
    int n = 0;
    for (const auto& h : handlers_) n += h ? 1 : 0;
    return n;
  }

 private:
  engine::Ref<engine::Button> button_;
  std::vector<std::function<void()>> handlers_;
};

// Installs recording hooks through which the steps find their screens. A test sets the view it
// needs on the hooks before it starts the step; a view left null stands for a screen that is not
// open.
class PointerEventStepTest : public PointerStepsTest {
 protected:
  void SetUp() override {
    PointerStepsTest::SetUp();
    StepHooks::Install(hooks);
  }
  void TearDown() override {
    // The hooks are taken out before the base fixture destroys the buttons that their views refer
    // to.
    StepHooks::Install(nullptr);
    PointerStepsTest::TearDown();
  }
  std::shared_ptr<RecordingStepHooks> hooks = std::make_shared<RecordingStepHooks>();
};

// Offsets count from the button at (-200, 100). The defaults give -200 + 245 = 45 and 100 + 0 =
// 100, and the second case gives -210 and 120. Position is read before any further frame, because
// the pointer moves while it waits.
TEST_F(PointerEventStepTest, ThePointerWaitsBesideTheBossButtonUntilEitherAction) {
  struct Case {
    const char* xml;
    float dx, dy, angle;
  };
  const Case cases[] = {
      {"<pointerEvent/>", 245, 0, 90},  // right of the button, turned a quarter
      {R"(<pointerEvent x="-10" y="20" angle="0"/>)", -10, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto panel = std::make_shared<FakeBossPanel>(other);
    hooks->raidBossPanel = panel;
    completed = 0;
    auto step = Load(c.xml);
    step->Start(data);
    ASSERT_TRUE(PointerShown());
    EXPECT_NEAR(Pointer()->localPosition().x, -200.0f + c.dx, 1e-3f);
    EXPECT_NEAR(Pointer()->localPosition().y, 100.0f + c.dy, 1e-3f);
    EXPECT_NEAR(Pointer()->localRotation().eulerAngles().z, c.angle, 1e-3f);
    Frames(3);  // the pointer bobs; the step keeps waiting
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
    EXPECT_TRUE(other->State());

    panel->RaiseAction();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(panel->Listening(), 0);
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(MarkerFlag::IsMarked(other.get()));
    EXPECT_FALSE(other->State());
    // The step has removed its handler, so a second action finds nobody and the count stays at 1.
    panel->RaiseAction();
    EXPECT_EQ(completed, 1);
  }
}

// The hooks hold no boss panel here. Exactly one error is expected, and the step still completes
// so that its chain goes on.
TEST_F(PointerEventStepTest, WithoutARaidScreenItLogsAndFinishes) {
  auto step = Load("<pointerEvent/>");
  step->Start(data);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_FALSE(PointerShown());
}

// Lets the test decide whether an upgrade succeeds. Attempts are counted even when they fail,
// which separates an upgrade that was not tried from one that was refused.
class FakeUpgradeView : public UpgradeTutorialView {
 public:
  FakeUpgradeView(engine::Ref<engine::Button> button, engine::Ref<engine::GameObject> panel)
      : button_(std::move(button)), panel_(std::move(panel)) {}
  engine::Ref<engine::Button> UpgradeButton() override { return button_; }
  engine::Ref<engine::GameObject> ItemPanel() override { return panel_; }
  bool UpgradeShownItem() override {
    ++upgrades;
    return upgradeSucceeds;
  }
  void RefreshAfterUpgrade() override { ++refreshes; }
  bool upgradeSucceeds = false;
  int upgrades = 0;
  int refreshes = 0;

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::GameObject> panel_;
};

class ConfirmationWindow : public engine::MonoBehaviour {};

// Keeps the confirmation windows' callbacks, as window 7 would, for the test to answer.
class ConfirmationHost : public WindowHost {
 public:
  // The window does nothing itself; the manager only needs a component to hold on to.
  WindowRef CreateWindow(const std::string&) override {
    return engine::GameObject::Create("window")->AddComponent<ConfirmationWindow>();
  }
  void OpenWindow(const WindowRef&, const std::any& args) override {
    // The pointer form of any_cast gives null for arguments of another type, so only paged dialogs
    // leave a callback here.
    if (const auto* list = std::any_cast<PagedDialogArgs>(&args)) callbacks.push_back(list->callback);
  }
  // Answers the latest dialog. The callback is copied out and the list cleared before the call, so
  // a dialog opened from inside the callback is kept for the next answer. An empty optional means
  // the window was closed without a choice.
  void Answer(std::optional<int> result) {
    ASSERT_FALSE(callbacks.empty());
    auto callback = callbacks.back();
    callbacks.clear();
    callback(result);
  }
  std::vector<std::function<void(const WindowResult&)>> callbacks;
};

// The fight button plays the upgrade button and the other button's object plays the item panel, so
// both can be checked for markers.
class UpgradeTutorialStepTest : public PointerEventStepTest {
 protected:
  void SetUp() override {
    PointerEventStepTest::SetUp();
    WindowManager::ResetForTests();
    WindowManager::SetHost(host);
    view = std::make_shared<FakeUpgradeView>(fight, other->gameObject());
    hooks->upgradeTutorial = view;
    fight->onClick().AddPersistentListener([this] { ++ownAction; }, "Upgrade");
  }
  void TearDown() override {
    WindowManager::ResetForTests();
    WindowManager::SetHost(nullptr);
    PointerEventStepTest::TearDown();
  }
  std::shared_ptr<FakeUpgradeView> view;
  std::shared_ptr<ConfirmationHost> host = std::make_shared<ConfirmationHost>();
  int ownAction = 0;
};

// Only answer 1 confirms. The press takes the markers away while the dialog is open, and any
// answer that does not lead to a successful upgrade puts them back so the player can try again.
TEST_F(UpgradeTutorialStepTest, OnlyAConfirmedAndPaidUpgradeEndsTheWaitAFrameLater) {
  auto step = Load("<upgradeTutorial/>");
  step->Start(data);
  EXPECT_TRUE(UiOverlay::IsShownNow());
  EXPECT_TRUE(MarkerFlag::IsMarked(fight.get()));
  EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
  EXPECT_TRUE(fight->State());

  // Cancelled, then answered with something else: no upgrade is tried, the markers come back.
  for (std::optional<int> answer : {std::optional<int>(), std::optional<int>(0), std::optional<int>(2)}) {
    Click(fight);
    EXPECT_FALSE(MarkerFlag::IsMarked(fight.get()));
    host->Answer(answer);
    EXPECT_TRUE(MarkerFlag::IsMarked(fight.get()));
    EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
  }
  EXPECT_EQ(view->upgrades, 0);

  // Confirmed, but the upgrade fails: it keeps waiting.
  Click(fight);
  host->Answer(1);
  EXPECT_EQ(view->upgrades, 1);
  // A refresh follows only a successful upgrade, so the failed attempt leaves this at 0.
  EXPECT_EQ(view->refreshes, 0);
  EXPECT_TRUE(MarkerFlag::IsMarked(fight.get()));

  view->upgradeSucceeds = true;
  Click(fight);
  host->Answer(1);
  EXPECT_EQ(view->refreshes, 1);
  EXPECT_EQ(completed, 0);  // not inside the window's callback
  EXPECT_FALSE(UiOverlay::IsShownNow());
  EXPECT_FALSE(MarkerFlag::IsMarked(fight.get()));
  EXPECT_FALSE(MarkerFlag::IsMarked(other.get()));
  EXPECT_FALSE(fight->State());
  // Completion comes from a later frame, once the dialog's callback has returned.
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ownAction, 0);  // the tutorial presses never ran the button's own action

  // Five tutorial presses left the button's own action at 0. This sixth one runs it and opens no
  // dialog, which shows that both the block and the step's listener are gone.
  Click(fight);
  EXPECT_EQ(ownAction, 1);
  EXPECT_TRUE(host->callbacks.empty());
  EXPECT_EQ(completed, 1);
}

TEST_F(UpgradeTutorialStepTest, WithoutAnInventoryScreenItLogsAndFinishes) {
  hooks->upgradeTutorial = nullptr;
  auto step = Load("<upgradeTutorial/>");
  step->Start(data);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_FALSE(UiOverlay::IsShownNow());
}

// The screens of the marking tutorials over test buttons: the test presses, switches and moves
// them.
class FakeDetailView : public DetailTutorialView {
 public:
  explicit FakeDetailView(engine::Ref<engine::Button> button) : button(std::move(button)) {}
  // Tab and key are joined with a space, so tab 0 with the key tutorial is recorded as "0
  // tutorial".
  void ShowTabEntry(int tab, const std::string& key) override { shown.push_back(std::to_string(tab) + " " + key); }
  engine::Ref<engine::Button> ActionButton() override { return button; }
  engine::Ref<engine::Button> button;
  std::vector<std::string> shown;
};

// Handles work as positions plus one, as in the boss panel. The moving flag lets a test hold the
// step back after the list has been switched off.
class FakeInventoryToggle : public InventoryToggleView {
 public:
  explicit FakeInventoryToggle(engine::Ref<engine::Button> button) : button(std::move(button)) {}
  engine::Ref<engine::Button> PanelButton() override { return button; }
  int AddListSwitched(std::function<void(bool)> handler) override {
    handlers.push_back(std::move(handler));
    return static_cast<int>(handlers.size());
  }
  void RemoveListSwitched(int handle) override {
    if (handle >= 1 && handle <= static_cast<int>(handlers.size())) handlers[handle - 1] = nullptr;
  }
  bool IsScrollerMoving() override { return moving; }
  void Switch(bool on) {
    const auto copy = handlers;
    for (const auto& h : copy) {
      if (h) h(on);
    }
  }
  engine::Ref<engine::Button> button;
  std::vector<std::function<void(bool)>> handlers;
  bool moving = false;
};

// The step listens to the panel's own press event, so tests raise it with Press and do not click
// the button.
class FakeRaidListPanel : public RaidListPanelView {
 public:
  explicit FakeRaidListPanel(engine::Ref<engine::Button> button) : button(std::move(button)) {}
  engine::Ref<engine::Button> PanelButton() override { return button; }
  int AddPressHandler(std::function<void()> handler) override {
    handlers.push_back(std::move(handler));
    return static_cast<int>(handlers.size());
  }
  void RemovePressHandler(int handle) override {
    if (handle >= 1 && handle <= static_cast<int>(handlers.size())) handlers[handle - 1] = nullptr;
  }
  void Press() {
    const auto copy = handlers;
    for (const auto& h : copy) {
      if (h) h();
    }
  }
  engine::Ref<engine::Button> button;
  std::vector<std::function<void()>> handlers;
};

using MarkingStepsTest = PointerEventStepTest;

TEST_F(MarkingStepsTest, TheDetailScreensActionButtonIsMarkedUntilPressedAndAbsentScreensEndAtOnce) {
  struct Case {
    const char* name;
    bool screen;
    bool button;
  };
  for (const Case& c : {Case{"no detail screen", false, false}, Case{"no action button", true, false},
                        Case{"the action button", true, true}}) {
    SCOPED_TRACE(c.name);
    completed = 0;
    auto view = std::make_shared<FakeDetailView>(c.button ? engine::Ref<engine::Button>(other) : nullptr);
    hooks->detailTutorial = c.screen ? view : nullptr;
    auto step = Load("<markElement/>");
    step->Start(data);
    // The dimming is shown in every case; without a button to press it is left to the next step.
    EXPECT_TRUE(UiOverlay::IsShownNow());
    if (!c.button) {
      EXPECT_EQ(completed, 1);
      // Hidden by hand so that the next case cannot pass its overlay check on the dimming left
      // over from this one.
      if (auto overlay = UiOverlay::Existing()) overlay->SetShown(false);
      continue;
    }
    EXPECT_EQ(view->shown, (std::vector<std::string>{"0 tutorial"}));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
    EXPECT_TRUE(other->State());
    Click(other);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(UiOverlay::IsShownNow());
    EXPECT_FALSE(MarkerFlag::IsMarked(other.get()));
    EXPECT_FALSE(other->State());
    Click(other);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(MarkingStepsTest, TheToggleTutorialEndsOnTheListsFirstOffOnceItsScrollerStopped) {
  // Without the inventory screen: nothing to mark, the step goes on at once.
  auto lone = Load("<toggleTutorial/>");
  lone->Start(data);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(UiOverlay::IsShownNow());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Toggle tutorial"));

  completed = 0;
  auto view = std::make_shared<FakeInventoryToggle>(other);
  hooks->inventoryToggle = view;
  auto step = Load("<toggleTutorial/>");
  step->Start(data);
  ASSERT_TRUE(PointerShown());
  EXPECT_NEAR(Pointer()->localPosition().x, -200.0f + 260.0f, 1e-3f);
  EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
  EXPECT_TRUE(UiOverlay::IsShownNow());
  // The step subscribes to the list only after its button was pressed, so this switch off must not
  // count as the end.
  view->Switch(false);  // before the press nobody listens to the list
  EXPECT_EQ(completed, 0);
  Click(other);
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(MarkerFlag::IsMarked(other.get()));
  EXPECT_FALSE(other->State());
  view->Switch(true);
  EXPECT_EQ(completed, 0);
  // Set before the switch, so the step sees the list go off while the scroller still moves and has
  // to wait, with the dimming still up.
  view->moving = true;
  view->Switch(false);
  Frames(3);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(UiOverlay::IsShownNow());
  view->moving = false;
  // The number of frames the step needs is left open, with five as the limit.
  for (int i = 0; i < 5 && completed == 0; ++i) Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(UiOverlay::IsShownNow());
  view->Switch(false);
  EXPECT_EQ(completed, 1);
}

// Screen 4 is the raid list. With screens 3 and 4 the first is ignored and the second attaches the
// pointer; with 3 alone the step keeps waiting; with 4 but no panel it finishes at once, so the
// count is already 1.
TEST_F(MarkingStepsTest, ThePointerWaitWaitsForTheRaidListScreenThenForItsPanelsPress) {
  auto panel = std::make_shared<FakeRaidListPanel>(other);
  struct Case {
    const char* name;
    bool shownFirst;
    std::vector<int> screens;  // opened while it waits
    bool panelThen;
    int finished;  // after the screens
  };
  for (const Case& c : {Case{"the screen is there", true, {}, true, 0},
                        Case{"another screen, then the raid list", false, {3, 4}, true, 0},
                        Case{"another screen only", false, {3}, true, 0},
                        Case{"screen 4 without its panel", false, {4}, false, 1}}) {
    SCOPED_TRACE(c.name);
    completed = 0;
    // The panel is shared by the cases, so handlers from an earlier one are dropped here.
    panel->handlers.clear();
    hooks->raidListPanel = c.shownFirst ? panel : nullptr;
    auto step = Load(R"(<pointerWait x="30" y="-5" angle="45"/>)");
    step->Start(data);
    // Changed after the start, so a step that found no panel at first has to look again when a
    // screen opens.
    hooks->raidListPanel = c.panelThen ? panel : nullptr;
    for (int id : c.screens) hooks->screenChanged.Invoke(id);
    EXPECT_EQ(completed, c.finished);
    // The pointer is expected if the panel was there at the start, or if it exists later and the
    // last opened screen was 4.
    const bool attached = c.shownFirst || (c.panelThen && !c.screens.empty() && c.screens.back() == 4);
    EXPECT_EQ(PointerShown(), attached);
    if (!attached) continue;
    EXPECT_NEAR(Pointer()->localPosition().x, -200.0f + 30.0f, 1e-3f);
    EXPECT_NEAR(Pointer()->localPosition().y, 100.0f - 5.0f, 1e-3f);
    EXPECT_TRUE(MarkerFlag::IsMarked(other.get()));
    panel->Press();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(MarkerFlag::IsMarked(other.get()));
    panel->Press();
    EXPECT_EQ(completed, 1);
  }
}

}  // namespace
}  // namespace riposte
