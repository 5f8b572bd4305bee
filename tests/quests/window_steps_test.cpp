// The pre-fight window step: the window opens for the first opponent whose record has a window
// object, its finished event runs the yes chain and its second button (or any other close) the
// no chain, one answer per run, and without a window object nothing waits.
#include "quests/steps/window_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text_template.h"
#include "platform/engine/game_object.h"
#include "quests/quest_hosts.h"
#include "quests/step_chain.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/screen_note_list.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using testing::StepLog;

// Offers the two ways out that the step listens for, the finished event and the second button, and
// lets a test set off either by hand. The host fills in the button after creating the window.
class FinishingTestWindow : public WindowBase, public FinishingWindow {
 public:
  engine::Ref<WindowButton> leave;
  engine::Event<> finished;
  engine::Ref<WindowButton> SecondActionButton() const override { return leave; }
  engine::Event<>& FinishedEvent() override { return finished; }
};

// Opens a finishing window (or, asked to, a plain one) and keeps what window 19 was handed.
class PreFightHost : public WindowHost {
 public:
  // The plain window is a WindowBase that offers no finished event, which the step cannot wait
  // for. The button of the finishing window hangs under the window's own transform.
  WindowRef CreateWindow(const std::string&) override {
    auto go = engine::GameObject::Create("window");
    if (plain) return go->AddComponent<WindowBase>();
    auto window = go->AddComponent<FinishingTestWindow>();
    window->leave = engine::GameObject::Create("leave", go->transform())->AddComponent<WindowButton>();
    return window;
  }
  bool plain = false;
  void OpenWindow(const WindowRef&, const std::any& args) override {
    // The pointer form of any_cast gives null for another type, so windows opened with other
    // arguments are passed over instead of throwing.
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
    // The yes and no chains are made of this test kind, which writes its tag to the log, so it is
    // registered before the element is loaded. The factory holds its own share of the log.
    ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log_] { return std::make_unique<testing::TaggedStep>(log); });
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
    doc.load_string(
        "<infoWindow key='campaign|first|f1' count='?add[1,1]' flag='1'>"
        "<yes><noOp tag='fight'/></yes><no><noOp tag='later'/></no></infoWindow>");
    step.Load(doc.first_child());
    step.AddHandler(ScriptedStep::kCompleted, StepChain::Callback(&step, [this](StepData) { ++completed; }));
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    // The kinds are registered for the whole process, so the test's own kind is taken out again.
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    TextTemplate::ClearCache();
    EngineTest::TearDown();
  }
  // Null when the step has no window, and also when its window is the plain one.
  FinishingTestWindow* Window() { return dynamic_cast<FinishingTestWindow*>(step.Window().get()); }

  std::shared_ptr<StepLog> log_ = std::make_shared<StepLog>();
  std::shared_ptr<testing::RecordingStepHooks> hooks = std::make_shared<testing::RecordingStepHooks>();
  std::shared_ptr<PreFightHost> host = std::make_shared<PreFightHost>();
  pugi::xml_document doc;
  // Declared after the document, the hooks and the host, and therefore destroyed before them.
  InfoWindowStep step;
  int completed = 0;
};

TEST_F(WindowStepsTest, TheWindowOpensForTheFirstOpponentWithAWindowObject) {
  // The first two opponents have no window object and the last two do, so 3 has to be chosen; 4
  // would mean that the search went on after the first match.
  hooks->opponentWindowObjects = {std::any(), std::any(), std::any(3), std::any(4)};
  step.Start(nullptr);
  EXPECT_EQ(hooks->askedSetups, std::vector<std::string>{"campaign|first|f1"});
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(host->opened[0].prizeTable), 3);
  // The attributes arrive rendered: the count '?add[1,1]' becomes 2, the flag becomes the value 1,
  // and the text is the part of the key before the first bar.
  EXPECT_EQ(host->opened[0].rollCount, 2);
  EXPECT_EQ(host->opened[0].value, 1);
  EXPECT_EQ(host->opened[0].text, "campaign");
  // The step has not finished, because it waits for the window's answer.
  EXPECT_EQ(completed, 0);
}

TEST_F(WindowStepsTest, TheWindowsEndRunsOneChainPerRun) {
  struct Case {
    const char* name;
    void (*act)(FinishingTestWindow&);
    const char* ran;
  };
  const Case cases[] = {
      {"taken", [](FinishingTestWindow& w) { w.finished.Invoke(); }, "fight"},
      {"left by the second button", [](FinishingTestWindow& w) { w.leave->Click(); }, "later"},
      {"closed another way", [](FinishingTestWindow& w) { w.CloseWithResult(0); }, "later"},
      // The taken path closes the window too: the close after it runs nothing more.
      {"taken, then closed", [](FinishingTestWindow& w) {
         w.finished.Invoke();
         w.CloseWithResult(0);
       }, "fight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->lines.clear();
    completed = 0;
    hooks->opponentWindowObjects = {std::any(7)};
    // The same step is started again for each case, so an answer remembered from the run before
    // would stop the next chain from running.
    step.Start(nullptr);
    ASSERT_NE(Window(), nullptr);
    // Taken before the action, since the test still needs the window after the step has had its
    // answer. The reference tests false once the window is gone.
    engine::Ref<FinishingTestWindow> window(Window());
    c.act(*window);
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.ran});
    EXPECT_EQ(completed, 1);
    // Whatever the window does after the answer changes nothing.
    if (window) {
      window->finished.Invoke();
      window->leave->Click();
    }
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.ran});
    EXPECT_EQ(completed, 1);
    Frame();
  }
}

// The window opens but gives the step nothing to wait for. The step logs one error and finishes by
// itself, as it would otherwise hold its chain for good.
TEST_F(WindowStepsTest, AWindowThatCannotFinishEndsTheStep) {
  host->plain = true;
  hooks->opponentWindowObjects = {std::any(7)};
  step.Start(nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log_->lines.empty()) << "neither chain runs";
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

TEST_F(WindowStepsTest, WithoutAWindowObjectNothingWaits) {
  struct Case {
    const char* name;
    std::vector<std::any> objects;
    std::size_t errors;
  };
  // Opponents without a window object are an ordinary case and log nothing, while an empty list
  // stands for a set-up that was not found and logs one error. Both finish at once without opening
  // a window.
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
  // Expected values for each element. Left-out coordinates become 0 for x1 and y1 and -1 for x2,
  // while size2 comes out equal to x1: 5 in the first case, 0 in the third. The style "cloud"
  // gives -1, whereas no style at all gives 0. The last element repeats the name 'a' with other
  // coordinates, so it expects the values of the first.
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
    // The running count grows only for a new name, so after the fourth element the list still
    // holds three notes.
    if (c.added) ++count;
    ASSERT_EQ(ScreenNoteList::Instance().Notes().size(), static_cast<std::size_t>(count));
    // Looked up by name, so for the repeated 'a' this finds the first note and shows that it was
    // left unchanged.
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
  // The list is shared and outlives the steps that filled it, so it is emptied for the tests that
  // follow.
  ScreenNoteList::ResetForTests();
}

}  // namespace
}  // namespace riposte
