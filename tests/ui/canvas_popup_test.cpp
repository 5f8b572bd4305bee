/*
 * Drives a pop-up host and the view it loads from a registered prefab, from the first load to the
 * last close. Content goes in through the host's Show: title, text, a list of named buttons and an
 * optional close handler. The tests then act on the view itself, by raising a slot's click event
 * or calling Close, and compare the names collected in the fixture's calls vector. The prefab has
 * to be registered before a host loads its view, and one test empties the registry to reach the
 * path without a view.
 */
#include "ui/canvas_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class CanvasPopupTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CanvasPopupView::RegisterPrefab();
  }
  // The frame lets the new component start, and that start loads the view. Callers can therefore
  // read view() at once, without a Show before it.
  engine::Ref<CanvasPopup> MakeHost() {
    auto host = engine::GameObject::Create("host")->AddComponent<CanvasPopup>();
    Frame();
    return host;
  }
  // The result has one entry per slot, in slot order. Comparing it with a three-entry list
  // therefore checks the number of slots as well as their state.
  static std::vector<bool> SlotsActive(const CanvasPopupView& view) {
    std::vector<bool> out;
    for (const auto& slot : view.slots) out.push_back(slot.button->gameObject()->activeSelf());
    return out;
  }

  // Collects handler names in the order they ran. Some tests push "close" here too, so button
  // presses and close handlers share one sequence.
  std::vector<std::string> calls;
  // Each handler keeps its own std::string copy of the name, so it does not depend on the list
  // passed in. It also captures the fixture, which must still exist when the button is pressed.
  CanvasPopup::ButtonList Buttons(std::initializer_list<const char*> names) {
    CanvasPopup::ButtonList list;
    for (const char* name : names) list.emplace_back(name, [this, n = std::string(name)] { calls.push_back(n); });
    return list;
  }
};

TEST_F(CanvasPopupTest, StartLoadsTheViewUnderTheHostAndHidesIt) {
  auto host = MakeHost();
  auto view = host->view();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->transform()->parent(), host->transform());
  EXPECT_FALSE(view->IsShown());
  EXPECT_FALSE(view->root->activeSelf());
  EXPECT_EQ(SlotsActive(*view), (std::vector<bool>{false, false, false}));
}

TEST_F(CanvasPopupTest, ShowFillsTheSlotsInOrderAndAPressRunsOneHandlerOnce) {
  auto host = MakeHost();
  host->Show("Title", "Body", Buttons({"Yes", "No"}), [this] { calls.push_back("close"); });
  auto view = host->view();
  EXPECT_TRUE(view->IsShown());
  EXPECT_TRUE(view->root->activeSelf());
  EXPECT_EQ(view->title->text(), "Title");
  EXPECT_EQ(view->message->text(), "Body");
  EXPECT_EQ(view->slots[0].label->text(), "Yes");
  EXPECT_EQ(view->slots[1].label->text(), "No");
  EXPECT_EQ(SlotsActive(*view), (std::vector<bool>{true, true, false}));

  // Raises the click event directly, with no pointer input. The press must do three things: run
  // the handler, hide the view and empty the slots.
  view->slots[1].button->onClick().Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"No"}));
  EXPECT_FALSE(view->IsShown());
  EXPECT_EQ(SlotsActive(*view), (std::vector<bool>{false, false, false}));
  // The press cleared every slot: a stale press runs nothing.
  view->slots[0].button->onClick().Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"No"}));
  // The close handler is still there for the pop-up's close control.
  view->Close();
  EXPECT_EQ(calls, (std::vector<std::string>{"No", "close"}));
}

TEST_F(CanvasPopupTest, SettersAreIgnoredWhileShownButShowReplacesTheContent) {
  auto host = MakeHost();
  auto view = host->view();
  host->Show("First", "One", Buttons({"A", "B", "C"}), nullptr);
  view->SetTitle("ignored");
  view->SetMessage("ignored");
  // The view must refuse the whole call, not just the buttons. Show stored no close handler, so
  // finding one afterwards would mean this one had slipped in.
  view->SetButtons(Buttons({"X"}), [this] { calls.push_back("close"); });
  EXPECT_EQ(view->title->text(), "First");
  EXPECT_EQ(view->slots[0].label->text(), "A");
  EXPECT_FALSE(view->HasCloseHandler());

  // A second Show hides first, so the new content takes; unused slots go inactive.
  host->Show("Second", "Two", Buttons({"Only"}), nullptr);
  EXPECT_EQ(view->title->text(), "Second");
  EXPECT_EQ(SlotsActive(*view), (std::vector<bool>{true, false, false}));
  view->slots[0].button->onClick().Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"Only"}));
}

TEST_F(CanvasPopupTest, AHandlerMayShowTheNextPopup) {
  auto host = MakeHost();
  CanvasPopup::ButtonList first;
  // This handler calls Show while the press on the first pop-up is still being handled. Any hiding
  // or clearing done by that press must come before the handler runs, or it would wipe out the
  // follow-up.
  first.emplace_back("Next", [&] { host->Show("Follow-up", "", Buttons({"Ok"}), nullptr); });
  host->Show("First", "", first, nullptr);
  host->view()->slots[0].button->onClick().Invoke();
  auto view = host->view();
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(view->title->text(), "Follow-up");
  view->slots[0].button->onClick().Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"Ok"}));
}

TEST_F(CanvasPopupTest, CloseRunsTheStoredHandlerOnceAndNothingWithout) {
  auto host = MakeHost();
  auto view = host->view();
  host->Show("t", "m", Buttons({"A"}), nullptr);
  view->Close();  // no close handler: stays shown
  EXPECT_TRUE(view->IsShown());

  int closes = 0;
  host->Show("t", "m", Buttons({"A"}), [&] {
    ++closes;
    // A close handler that shows a new pop-up keeps that pop-up's own close handler.
    host->Show("again", "", {}, [&] { closes += 10; });
  });
  // The first Close takes closes from 0 to 1 and shows "again" with a new handler. The second adds
  // 10, giving 11, and hides the view. The third finds no handler and leaves 11.
  view->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(view->IsShown());
  view->Close();
  EXPECT_EQ(closes, 11);
  EXPECT_FALSE(view->IsShown());
  view->Close();
  EXPECT_EQ(closes, 11);
}

TEST_F(CanvasPopupTest, ShowBeforeStartLoadsTheViewAndAMissingPrefabShowsNothing) {
  auto early = engine::GameObject::Create("early")->AddComponent<CanvasPopup>();
  early->Show("t", "m", Buttons({"A"}), nullptr);  // before its first frame
  ASSERT_TRUE(early->view());
  EXPECT_TRUE(early->view()->IsShown());
  Frame();  // the start does not load a second view
  EXPECT_EQ(early->transform()->childCount(), 1);

  // Empties the registry that SetUp filled, so the next host has nothing to build its view from.
  // Show must then return with a log entry and leave view() null.
  engine::Prefabs::ResetForTests();
  auto bare = engine::GameObject::Create("bare")->AddComponent<CanvasPopup>();
  Frame();
  bare->Show("t", "m", Buttons({"A"}), nullptr);
  EXPECT_FALSE(bare->view());
  EXPECT_TRUE(log().Contains("no pop-up prefab"));
}

}  // namespace
}  // namespace riposte
