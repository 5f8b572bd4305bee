// The dialog step as a script author meets it: an answer runs the chain that belongs to it
// (a button's, a chosen item's, a checkbox state's), the step finishes once when that chain
// completes, stray and repeated answers change nothing, and every presentation hands its
// window the texts, captions and styles in the order the window reads them.
#include "quests/internal/steps/dialog_step.h"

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
#include "quests/internal/script_names.h"
#include "quests/step_chain.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using testing::StepLog;

// An empty component that gives each opened window an object to refer to; the tests look at the
// arguments, not at the window.
class PlainWindow : public engine::MonoBehaviour {};

// Opens a plain object for every window and keeps what each opener handed over.
class RecordingWindowHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string&) override {
    // A null window stands for a host that cannot open one, which makes the opener decline.
    if (decline) return nullptr;
    return engine::GameObject::Create("window")->AddComponent<PlainWindow>();
  }
  // The pointer form of any_cast gives null for another type, so only the branch of the arguments
  // actually passed takes effect. Each branch saves the callback through which the test later
  // plays the player's answer; message arguments are kept whole as well.
  void OpenWindow(const WindowRef&, const std::any& args) override {
    if (const auto* list = std::any_cast<PagedDialogArgs>(&args)) callback = list->callback;
    if (const auto* choice = std::any_cast<ChoiceDialogArgs>(&args)) callback = choice->callback;
    if (const auto* dialog = std::any_cast<DialogArgs>(&args)) {
      callback = dialog->callback;
      lastDialog = *dialog;
    }
    if (const auto* shop = std::any_cast<ShopItemArgs>(&args)) callback = shop->callback;
    ++opened;
  }
  // The callback is kept after use, so a test can answer the same window twice and check that the
  // second answer is ignored.
  void Answer(std::optional<int> result) {
    ASSERT_TRUE(callback);
    callback(result);
  }
  std::function<void(const WindowResult&)> callback;
  DialogArgs lastDialog;
  int opened = 0;
  bool decline = false;
};

// One dialog with every kind of branch: two items with ids, one without, two buttons and a
// checkbox with a chain for each state. Each chain holds one step whose tag names it, so the log
// tells which chain ran.
constexpr const char* kDecisionTree = R"(<dialog type="message" title="Welcome" text="Pick one">
  <item caption="sword" itemId="sword"><noOp tag="item sword"/></item>
  <item caption="plain line"/>
  <firstItem caption="shield" entryId="shield"><noOp tag="item shield"/></firstItem>
  <button type="first" caption="ok"><noOp tag="first"/></button>
  <button type="second" caption="later"><noOp tag="second"/></button>
  <checkbox state="1" caption="remember"><on><noOp tag="ticked"/></on><off><noOp tag="cleared"/></off></checkbox>
</dialog>)";

// Puts a recording window host in place of the real one and counts completions of the loaded step.
// The step is declared after the document it was loaded from, so it is destroyed first.
class DialogStepTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    // The log pointer is copied into the factory, so all steps it makes, however deeply nested,
    // write to the same list in the order they run.
    ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log_] { return std::make_unique<testing::TaggedStep>(log); });
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
    data = std::make_shared<StageVariables>();
  }
  void TearDown() override {
    step.reset();
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    // The template cache is static; clearing it at both ends keeps one test's parsed templates out
    // of the next.
    TextTemplate::ClearCache();
    EngineTest::TearDown();
  }

  // Replaces the current step by one read from the given text. The completion handler is attached
  // before the caller can start it, because some dialogs finish inside Start. The counter is not
  // reset here, so tests that load in a loop reset it themselves.
  DialogStep& Load(const char* xml) {
    doc.reset();
    EXPECT_TRUE(doc.load_string(xml));
    step = std::make_unique<DialogStep>();
    step->Load(doc.first_child());
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [this](StepData) { ++completed; }));
    return *step;
  }

  std::shared_ptr<StepLog> log_ = std::make_shared<StepLog>();
  std::shared_ptr<RecordingWindowHost> host = std::make_shared<RecordingWindowHost>();
  pugi::xml_document doc;
  std::unique_ptr<DialogStep> step;
  StepData data;
  int completed = 0;
};

// The sword takes 5 and the shield 6, while the plain line between them gets -1 and uses up no id.
// The shield is third in the list but owns the second branch.
TEST_F(DialogStepTest, ItemsWithIdsGetBranchIdsFromFiveInOrder) {
  DialogStep& dialog = Load(kDecisionTree);
  ASSERT_EQ(dialog.DisplayItems.size(), 3u);
  EXPECT_EQ(dialog.DisplayItems[0].kind, 5);
  EXPECT_EQ(dialog.DisplayItems[1].kind, -1);
  EXPECT_EQ(dialog.DisplayItems[2].kind, 6);
  EXPECT_EQ(dialog.DisplayItems[2].number, 1);
  EXPECT_EQ(dialog.NextBranchId, 7);
  // The checkbox and button chains are nested steps; the item branches are not.
  ASSERT_NE(dialog.GetNestedSteps(), nullptr);
  // Two button chains and the checkbox's on and off chains make four.
  EXPECT_EQ(dialog.GetNestedSteps()->size(), 4u);
}

// Answers are plain numbers: 0 and 1 are the buttons, 3 and 4 the checkbox ticked and cleared, and
// from 5 on the items with ids. A button or item ends the dialog; a checkbox answer runs its chain
// and leaves it waiting.
TEST_F(DialogStepTest, EachAnswerRunsItsOwnChainAndTheStepFinishesOnce) {
  struct Case {
    const char* name;
    std::vector<std::optional<int>> answers;
    std::vector<std::string> ran;
    int completed;
  };
  // The 7 is the next free id after the branches 5 and 6, so it belongs to nothing: no chain runs
  // and the step goes on waiting.
  const std::vector<Case> cases = {
      {"first button", {0}, {"first"}, 1},
      {"no answer counts as the first button", {std::nullopt}, {"first"}, 1},
      {"a second 0 is ignored", {0, 0}, {"first"}, 1},
      {"second button", {1}, {"second"}, 1},
      {"second item's branch", {6}, {"item shield"}, 1},
      {"first item's branch", {5}, {"item sword"}, 1},
      {"an id past the branches", {7}, {}, 0},
      {"ticked keeps it waiting", {3}, {"ticked"}, 0},
      {"ticked, cleared, then a button", {3, 4, 1}, {"ticked", "cleared", "second"}, 1},
      {"ticked twice runs its chain twice", {3, 3}, {"ticked", "ticked"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->lines.clear();
    completed = 0;
    // A fresh step for each case, so no answered state or half-run chain carries over.
    DialogStep& dialog = Load(kDecisionTree);
    dialog.Start(data);
    EXPECT_EQ(completed, 0);
    for (const auto& answer : c.answers) host->Answer(answer);
    EXPECT_EQ(log_->lines, c.ran);
    EXPECT_EQ(completed, c.completed);
  }
}

// The second start must both accept an answer again and rewind the chain. Without the rewind the
// used chain would not log 'second' a second time.
TEST_F(DialogStepTest, ARestartRunsTheChosenChainFromItsFirstStepAgain) {
  DialogStep& dialog = Load(kDecisionTree);
  dialog.Start(data);
  host->Answer(1);
  dialog.Start(data);
  host->Answer(1);
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"second", "second"}));
  EXPECT_EQ(completed, 2);
}

TEST_F(DialogStepTest, AnOpenerThatDeclinesWithAnAnswerRunsThatAnswersChainAndFinishesOnce) {
  // The reward list declines when its first item names an owned item with nothing left, and
  // answers with that item's branch id.
  Load(R"(<dialog><item caption="sword" itemId="sword"><noOp tag="item sword"/></item>
           <button type="first"><noOp tag="first"/></button></dialog>)")
      .Start(data);
  // No window was opened, so the answer came from the opener itself, during Start.
  EXPECT_EQ(host->opened, 0);
  // The only item with an id owns branch 5, so its chain runs and the button's does not.
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"item sword"}));
  EXPECT_EQ(completed, 1);
}

// Covers the dialogs that have no chain to run, or no window to answer them. In this table an
// empty answer means that none is given, unlike in the answer table above, where it is an answer
// of its own.
TEST_F(DialogStepTest, WithNothingToWaitForItFinishesAtOnce) {
  struct Case {
    const char* name;
    const char* xml;
    bool decline;
    std::optional<int> answer;  // given after the start when set
  };
  const std::vector<Case> cases = {
      {"no buttons, answered 0", "<dialog type=\"message\"/>", false, 0},
      {"an unknown presentation", "<dialog type=\"poster\"/>", false, std::nullopt},
      {"a toast without the wait flag", "<dialog type=\"toast\" text=\"hello\"/>", false, std::nullopt},
      {"an opener that declines", "<dialog type=\"message\"><button type=\"first\"/></dialog>", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completed = 0;
    host->decline = c.decline;
    Load(c.xml).Start(data);
    if (c.answer) host->Answer(c.answer);
    EXPECT_EQ(completed, 1);
    // The same answer again must not finish the step a second time.
    if (c.answer) host->Answer(c.answer);
    EXPECT_EQ(completed, 1);
  }
}

class HubToastHost : public ToastHost {
 public:
  int CurrentScreen() override { return 2; }
};

// Without the flag the toast step finishes at once, as the table above shows; with it the step
// stays open while the toast slides in and is shown, and finishes only when the toast closes.
TEST_F(DialogStepTest, AToastWithTheWaitFlagWaitsForItsAnswer) {
  ToastPanel::Instance()->host = std::make_shared<HubToastHost>();
  Load("<dialog type=\"toast\" text=\"hello\" wait=\"1\"><button type=\"second\" caption=\"go\"><noOp tag=\"go\"/></button></dialog>")
      .Start(data);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(ToastPanel::Existing());
  // Open once its slide-in ended.
  for (int i = 0; i < 120 && !ToastPanel::Existing()->IsShowing(); ++i) Frame();
  EXPECT_TRUE(ToastPanel::Existing()->IsShowing());
  EXPECT_EQ(completed, 0);
  // Closing with true runs the chain of the second slot's button, the only one this toast has.
  ToastPanel::Existing()->CloseWithOutcome(true);
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"go"}));
  EXPECT_EQ(completed, 1);
}

// The same dialog is shown in each presentation, so the rows differ only by what each one reads
// and in which order. The windows take these values by position, so a swapped pair would put a
// caption or flag in the wrong place.
TEST_F(DialogStepTest, EveryPresentationHandsItsWindowTheArgumentsInItsOrder) {
  constexpr const char* kButtons =
      R"(<item caption="body of the box"/><button type="first" caption="yes" style="accent"/>)"
      R"(<button type="second" caption="no"/><checkbox state="1" caption="tick" mode="m" captionAlias="1"/>)";
  struct Case {
    const char* type;
    std::vector<std::string> arguments;
  };
  // The rewards row has the first button's caption before the second's, while the other rows with
  // captions have 'no' before 'yes'. The two boxes 'message' and 'valueDialog' take their body
  // from the item's caption and leave the text attribute out; 'shopItem' gets the offer id.
  const std::vector<Case> cases = {
      {"rewards", {"Text", "Title", "1", "yes", "1", "no", "1", "2", "1"}},
      {"list", {"Text", "Title", "1", "no", "yes", "", "1", "-1", "2", "1", "1", ""}},
      {"message", {"Title", "body of the box", "no", "yes", "1", "2", "1", "1", "tick", "16843009"}},
      {"valueDialog", {"Title", "body of the box", "no", "yes", "1", "2", "1", "1", "tick", "16843008"}},
      {"listDialog", {"Title", "1", "no", "yes", "1", "2", "1", "1", "tick", "m", "16843009"}},
      {"plainList", {"Text", "Title", "1", "no", "yes", "", "1", "0", "2", "1", "0", ""}},
      {"checkList", {"Text", "Title", "1", "no", "yes", "", "1", "0", "2", "1", "65792", "tick"}},
      {"toast", {"Text", "1", "", "1", "0", "0", "0", "1"}},
      {"shopItem", {"", "offer-7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string xml = std::string("<dialog title=\"Title\" text=\"Text\" offerId=\"offer-7\" type=\"") + c.type +
                            "\">" + kButtons + "</dialog>";
    Load(xml.c_str()).Start(data);
    EXPECT_EQ(DialogStep::LastPresentation().Type, c.type);
    EXPECT_EQ(DialogStep::LastPresentation().Arguments, c.arguments);
  }
}

// The box's first caption is the script's second button, and the other way round. Answers still
// follow the script's slots: 0 runs the chain of the button of type 'first', which is shown as the
// box's second caption.
TEST_F(DialogStepTest, TheMessageBoxTakesButtonTwoFirstSoButtonOneAnswersZero) {
  DialogStep& dialog = Load(
      R"(<dialog type="message" title="Hi"><item caption="body"/><button type="first" caption="ok"><noOp tag="ok"/></button>)"
      R"(<button type="second" caption="later" style="accent"><noOp tag="later"/></button></dialog>)");
  dialog.Start(data);
  EXPECT_EQ(host->lastDialog.title, "Hi");
  EXPECT_EQ(host->lastDialog.body, "body");
  EXPECT_EQ(host->lastDialog.firstCaption, "later");
  EXPECT_EQ(host->lastDialog.secondCaption, "ok");
  // Styles are swapped along with the captions: the accent set on 'later' arrives as the first
  // button's 2, and 'ok', which sets no style, gives 0.
  EXPECT_EQ(host->lastDialog.firstButtonStyle, 2);
  EXPECT_EQ(host->lastDialog.secondButtonStyle, 0);
  host->Answer(0);
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"ok"}));
}

TEST_F(DialogStepTest, AnUnknownButtonSlotIsLoggedAndIgnored) {
  DialogStep& dialog = Load(R"(<dialog><button type="fourth"><noOp tag="x"/></button></dialog>)");
  // One button with an unknown slot leaves two error entries, and its chain is dropped with it.
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  for (const auto& button : dialog.Buttons) EXPECT_EQ(button, nullptr);
}

// With 200 dialogs inside each other the load reports the bound and cuts off what lies deeper, but
// still gives a usable outer dialog.
TEST_F(DialogStepTest, DialogsNestedPastTheBoundLoadWithoutTheirDeepestSteps) {
  std::string xml;
  for (int i = 0; i < 200; ++i) xml += "<dialog><button type='first'>";
  xml += "<noOp tag='deepest'/>";
  for (int i = 0; i < 200; ++i) xml += "</button></dialog>";
  DialogStep& dialog = Load(xml.c_str());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "nested more than"));
  // Within the bound the nesting is kept.
  ASSERT_NE(dialog.Buttons[0], nullptr);
  EXPECT_NE(dynamic_cast<DialogStep*>(dialog.Buttons[0]->Chain.StepAt(0)), nullptr);
}

// A title and an item caption treat the same expression differently. In 'Gold: ?add[10,5]' the sum
// becomes part of the text, giving 'Gold: 15', and as an item caption '?add[1,2]' gives its value
// 3.
TEST_F(DialogStepTest, TitlesTakeTheRenderedTextAndItemsTheRenderedValue) {
  Load(R"(<dialog type="message" title="Gold: ?add[10,5]"><item caption="?add[1,2]"/></dialog>)").Start(data);
  EXPECT_EQ(host->lastDialog.title, "Gold: 15");
  EXPECT_EQ(host->lastDialog.body, "3");
  Load(R"(<dialog type="message" title="?add[1,2]"/>)").Start(data);
  // A title that is nothing but an expression has no text around it and comes out empty, although
  // the expression itself has the value 3.
  EXPECT_EQ(host->lastDialog.title, "");
}

}  // namespace
}  // namespace riposte
