// The pre-fight window step: the window opens for the first opponent whose record has a window
// object, its first button runs the yes chain and its second the no chain, one answer per run,
// and without a window object nothing waits.
#include "quests/steps/window_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text_template.h"
#include "platform/engine/game_object.h"
#include "quests/step_chain.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "ui/widgets/screen_note_list.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using testing::StepLog;

class TwoButtonWindow : public WindowBase {};

// Opens a window with its two action buttons and keeps what window 19 was handed.
class PreFightHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string&) override {
    auto go = engine::GameObject::Create("window");
    auto window = go->AddComponent<TwoButtonWindow>();
    window->firstButton = engine::GameObject::Create("first", go->transform())->AddComponent<WindowButton>();
    window->secondButton = engine::GameObject::Create("second", go->transform())->AddComponent<WindowButton>();
    return window;
  }
  void OpenWindow(const WindowRef&, const std::any& args) override {
    if (const auto* roll = std::any_cast<PrizeRollArgs>(&args)) opened.push_back(*roll);
  }
  std::vector<PrizeRollArgs> opened;
};

class WindowStepsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log_] { return std::make_unique<testing::TaggedStep>(log); });
    StepHooks::Install(hooks);
    WindowManager::ResetForTests();
    WindowManager::SetHost(host);
    doc.load_string(
        "<infoWindow key='campaign|first|f1' count='?add[1,1]' flag='1'>"
        "<yes><noOp tag='fight'/></yes><no><noOp tag='later'/></no></infoWindow>");
    step.Load(doc.first_child());
    step.AddHandler(ScriptedStep::kCompleted, StepChain::Callback(&step, [this](StepData) { ++completed; }));
  }
  void TearDown() override {
    WindowManager::ResetForTests();
    WindowManager::SetHost(nullptr);
    StepHooks::Install(nullptr);
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    TextTemplate::ClearCache();
    EngineTest::TearDown();
  }
  TwoButtonWindow* Window() { return dynamic_cast<TwoButtonWindow*>(step.Window().get()); }

  std::shared_ptr<StepLog> log_ = std::make_shared<StepLog>();
  std::shared_ptr<testing::RecordingStepHooks> hooks = std::make_shared<testing::RecordingStepHooks>();
  std::shared_ptr<PreFightHost> host = std::make_shared<PreFightHost>();
  pugi::xml_document doc;
  InfoWindowStep step;
  int completed = 0;
};

TEST_F(WindowStepsTest, TheWindowOpensForTheFirstOpponentWithAWindowObject) {
  hooks->opponentWindowObjects = {std::any(), std::any(), std::any(3), std::any(4)};
  step.Start(nullptr);
  EXPECT_EQ(hooks->askedSetups, std::vector<std::string>{"campaign|first|f1"});
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(host->opened[0].prizeTable), 3);
  EXPECT_EQ(host->opened[0].rollCount, 2);
  EXPECT_EQ(host->opened[0].value, 1);
  EXPECT_EQ(host->opened[0].text, "campaign");
  EXPECT_EQ(completed, 0);
}

TEST_F(WindowStepsTest, EachButtonRunsItsChainOncePerRun) {
  struct Case {
    bool first;
    const char* ran;
  };
  for (const Case& c : {Case{true, "fight"}, Case{false, "later"}}) {
    SCOPED_TRACE(c.ran);
    log_->lines.clear();
    completed = 0;
    hooks->opponentWindowObjects = {std::any(7)};
    step.Start(nullptr);
    ASSERT_NE(Window(), nullptr);
    TwoButtonWindow* window = Window();
    (c.first ? window->firstButton : window->secondButton)->Click();
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.ran});
    EXPECT_EQ(completed, 1);
    // A second press of either button after the answer changes nothing.
    window->firstButton->Click();
    window->secondButton->Click();
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.ran});
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(WindowStepsTest, WithoutAWindowObjectNothingWaits) {
  struct Case {
    const char* name;
    std::vector<std::any> objects;
    std::size_t errors;
  };
  for (const Case& c : {Case{"no opponent has one", {std::any(), std::any()}, 0},
                        Case{"no such set-up", {}, 1}}) {
    SCOPED_TRACE(c.name);
    log().Clear();
    completed = 0;
    hooks->opponentWindowObjects = c.objects;
    step.Start(nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(host->opened.empty());
    EXPECT_TRUE(log_->lines.empty());
    EXPECT_EQ(log().Count(engine::LogType::Error), c.errors);
  }
}

// A screen note takes its points, sizes, kind, layer and look from the rendered parameters; it
// places itself unless both first coordinates are given, and a name already there adds nothing.
TEST_F(WindowStepsTest, AScreenNoteIsAddedOnceAndPlacesItselfWithoutBothFirstCoordinates) {
  ScreenNoteList::ResetForTests();
  struct Case {
    const char* element;
    bool added;
    bool autoPlace;
    float x1, y1, x2, size2;
    int type, layer, style;
  } cases[] = {
      {"<addScreenNote name='a' x1='5'/>", true, true, 5, 0, -1, 5, 0, 0, 0},
      {"<addScreenNote name='b' x1='?add[1,2]' y1='4' x2='6' size2='9' type='picture' layer='front' style='BUBBLE'/>",
       true, false, 3, 4, 6, 9, 1, 2, 1},
      {"<addScreenNote name='c' y1='4' type='text' layer='top' style='cloud'/>", true, true, 0, 4, -1, 0, 0, 0, -1},
      {"<addScreenNote name='a' x1='1' y1='1'/>", false, true, 5, 0, -1, 5, 0, 0, 0},
  };
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    pugi::xml_document element;
    ASSERT_TRUE(element.load_string(c.element));
    AddScreenNoteStep note;
    note.Load(element.first_child());
    int finished = 0;
    note.AddHandler(ScriptedStep::kCompleted, StepChain::Callback(&note, [&finished](StepData) { ++finished; }));
    note.Start(nullptr);
    EXPECT_EQ(finished, 1);
    if (c.added) ++count;
    ASSERT_EQ(ScreenNoteList::Instance().Notes().size(), static_cast<std::size_t>(count));
    const ScreenNote* added = ScreenNoteList::Instance().Find(element.first_child().attribute("name").value());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->autoPlace, c.autoPlace);
    EXPECT_EQ(added->x[0], c.x1);
    EXPECT_EQ(added->y[0], c.y1);
    EXPECT_EQ(added->x[1], c.x2);
    EXPECT_EQ(added->size2, c.size2);
    EXPECT_EQ(added->type, c.type);
    EXPECT_EQ(added->layer, c.layer);
    EXPECT_EQ(added->style, c.style);
  }
  ScreenNoteList::ResetForTests();
}

}  // namespace
}  // namespace riposte
