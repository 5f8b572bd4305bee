/*
 * Tests the manager's list of open windows and what follows from it: the top window, the blocker,
 * the layer switch and the two events. A fake host stands in for the interface, and control runs
 * both ways: the manager asks it to create, open or close a window, and the host reports back
 * through SetWantsBlocker and OnWindowClosed. Host calls are kept in the host's log and manager
 * events in the fixture's list, so tests can compare exact sequences. WindowManager is a shared
 * instance, which is why the fixture installs a new host for each test.
 */
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// The flags are set by the host when it creates the window and steer how that window opens and
// closes. The close results are kept on the window, so they vanish with it.
class FakeWindow : public engine::MonoBehaviour {
 public:
  std::string type;
  bool noBlocker = false;
  bool stayOpen = false;
  bool ignoreClose = false;
  std::vector<int> closes;
};

// Stands for the interface root and the window base: makes windows by type name, opens them
// (telling the manager about the blocker as the window base does) and closes them.
class FakeHost : public WindowHost {
 public:
  std::vector<std::string> log;
  bool layerActive = false;
  bool blocker = false;
  // These lists are read only in CreateWindow, so a test must fill them before it opens the window
  // concerned.
  std::vector<std::string> noBlockerTypes;
  std::vector<std::string> stayOpenTypes;
  std::string ignoringCloseType;

  WindowRef CreateWindow(const std::string& typeName) override {
    auto w = engine::GameObject::Create(typeName)->AddComponent<FakeWindow>();
    w->type = typeName;
    for (const auto& t : noBlockerTypes) w->noBlocker = w->noBlocker || t == typeName;
    for (const auto& t : stayOpenTypes) w->stayOpen = w->stayOpen || t == typeName;
    w->ignoreClose = typeName == ignoringCloseType;
    return w;
  }
  void OpenWindow(const WindowRef& window, const std::any&) override {
    auto w = engine::RefCast<FakeWindow>(window);
    log.push_back("open " + w->type);
    // Reported during opening, when the manager must already have the window in its list: a
    // request from a window it doesn't know is logged and dropped.
    WindowManager::Instance().SetWantsBlocker(!w->noBlocker, window);
  }
  void CloseWindow(const WindowRef& window, int result) override {
    auto w = engine::RefCast<FakeWindow>(window);
    w->closes.push_back(result);
    log.push_back("close " + w->type);
    // Leaves before the manager hears anything, which imitates a window that refuses to close. The
    // request is already logged by then, so tests can still see that it was made.
    if (w->ignoreClose) return;
    WindowManager::Instance().OnWindowClosed(window);
    engine::Object::DestroyImmediate(w->gameObject());
  }
  bool StaysOpen(const WindowRef& window) override { return engine::RefCast<FakeWindow>(window)->stayOpen; }
  std::string TypeName(const WindowRef& window) override {
    auto w = engine::RefCast<FakeWindow>(window);
    // The cast gives null for a destroyed window or one of another class, and the placeholder
    // keeps the fake from reading through it.
    return w ? w->type : std::string("?");
  }
  void SetWindowLayerActive(bool active) override { layerActive = active; }
  void SetBlocker(bool shown) override { blocker = shown; }
  void ApplyVisibility(const std::vector<WindowRef>& open) override {
    // Replaced at each pass, not added to, so the list shows the latest pass alone.
    covered.clear();
    for (const WindowRef& w : open) covered.push_back(TypeName(w));
  }
  // The names of the last cover pass's windows, oldest first.
  std::vector<std::string> covered;
};

class WindowManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<FakeHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
    auto& wm = WindowManager::Instance();
    // Both handlers write to one list, so the order between the two kinds of event can be checked.
    // A null window becomes "none" for the top and "gone" for a close, the latter when the window
    // was destroyed before the event.
    topHandler = wm.TopWindowChanged().Add(static_cast<const engine::Object*>(nullptr), [this](const WindowRef& w) {
      events.push_back("top " + (w ? host->TypeName(w) : std::string("none")));
    });
    closedHandler = wm.WindowClosed().Add(static_cast<const engine::Object*>(nullptr), [this](const WindowRef& w) {
      events.push_back("closed " + (w ? host->TypeName(w) : std::string("gone")));
    });
  }
  WindowManager& wm() { return WindowManager::Instance(); }

  std::shared_ptr<FakeHost> host;
  std::vector<std::string> events;
  WindowManager::WindowEvent::Handler topHandler, closedHandler;
};

TEST_F(WindowManagerTest, OpeningADialogShowsTheBlockerActivatesTheLayerAndReportsTheTopOnce) {
  auto dialog = WindowManager::Open(13);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(wm().OpenWindows().size(), 1u);
  EXPECT_EQ(wm().TopWindow(), dialog);
  EXPECT_TRUE(host->blocker);
  EXPECT_TRUE(host->layerActive);
  EXPECT_EQ(events, (std::vector<std::string>{"top DialogWindow"}));
  EXPECT_EQ(wm().RequestedId(), 13);
}

// The blocker shows only while every open window wants it. Dialog alone: on. With the notice,
// which doesn't want it: off. After the notice closes, the dialog's own wish counts again: on,
// with no new request from the dialog.
TEST_F(WindowManagerTest, AWindowWithoutTheBlockerHidesItForAllUntilItCloses) {
  host->noBlockerTypes = {"NoticeWindow"};
  WindowManager::Open(13);
  EXPECT_TRUE(host->blocker);
  auto notice = WindowManager::Open(2);
  EXPECT_FALSE(host->blocker);
  host->CloseWindow(notice, 0);
  EXPECT_TRUE(host->blocker);
  EXPECT_EQ(wm().OpenWindows().size(), 1u);
}

TEST_F(WindowManagerTest, ClosingTheOnlyWindowReportsNoTopBeforeTheClose) {
  auto dialog = WindowManager::Open(13);
  events.clear();
  host->CloseWindow(dialog, 0);
  EXPECT_EQ(wm().TopWindow(), nullptr);
  EXPECT_FALSE(host->layerActive);
  EXPECT_FALSE(host->blocker);
  // The closed window was destroyed after the manager heard of it, so its name was read live.
  EXPECT_EQ(events, (std::vector<std::string>{"top none", "closed DialogWindow"}));
}

// Opened in the order Dialog, Settings, ItemInfo. The walk goes from the top: ItemInfo closes,
// Settings is pinned and stops it, so the unpinned Dialog below also stays. CloseAll ignores the
// pin and closes both, Dialog last.
TEST_F(WindowManagerTest, CloseUntilPinnedStopsAtAStayOpenWindow) {
  host->stayOpenTypes = {"SettingsWindow"};
  WindowManager::Open(13);
  WindowManager::Open(9);
  WindowManager::Open(20);
  wm().CloseUntilPinned();
  ASSERT_EQ(wm().OpenWindows().size(), 2u);
  EXPECT_EQ(host->TypeName(wm().TopWindow()), "SettingsWindow");
  wm().CloseAll();
  EXPECT_TRUE(wm().OpenWindows().empty());
  EXPECT_EQ(host->log.back(), "close DialogWindow");
}

TEST_F(WindowManagerTest, CloseAllWithNothingOpenDoesNothing) {
  wm().CloseAll();
  EXPECT_TRUE(host->log.empty());
  EXPECT_TRUE(events.empty());
}

// CloseAll asks the top window, finds it still in the list and stops there. Settings below is
// never asked to close, which is why the log holds one close and both windows remain.
TEST_F(WindowManagerTest, AWindowThatStaysOpenAfterItsCloseIsLoggedAndEndsTheWalk) {
  host->ignoringCloseType = "DialogWindow";
  WindowManager::Open(9);
  WindowManager::Open(13);
  wm().CloseAll();  // must not loop
  EXPECT_EQ(host->log, (std::vector<std::string>{"open SettingsWindow", "open DialogWindow", "close DialogWindow"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "stays open"));
  EXPECT_EQ(wm().OpenWindows().size(), 2u);
}

TEST_F(WindowManagerTest, IdsWithoutAWindowLogAndOpenNothing) {
  WindowManager::Open(13);
  events.clear();
  // The list mixes gaps inside the table with numbers outside its range, including zero and a
  // negative one. The dialog opened first shows that a failed opening leaves the existing list and
  // top alone, and that no event is sent.
  for (int id : {1, 4, 12, 24, 25, 42, 0, -3}) {
    log().Clear();
    EXPECT_EQ(WindowManager::Open(id), nullptr) << id;
    EXPECT_TRUE(log().Contains(engine::LogType::Error, std::to_string(id))) << id;
  }
  EXPECT_EQ(wm().OpenWindows().size(), 1u);
  EXPECT_EQ(host->TypeName(wm().TopWindow()), "DialogWindow");
  EXPECT_TRUE(events.empty());
}

TEST_F(WindowManagerTest, EveryIdOfTheTableYieldsAWindowAndThirtySevenSharesWithThirtyEight) {
  for (int id = WindowManager::kMinId; id <= WindowManager::kMaxId; ++id) {
    const bool none = id == 4 || id == 12 || id == 24 || id == 25;
    EXPECT_EQ(WindowManager::WindowTypeFor(id).empty(), none) << id;
  }
  EXPECT_EQ(WindowManager::WindowTypeFor(37), WindowManager::WindowTypeFor(38));
}

// A null from the host ends the opening before the window is listed, so no empty entry stays
// behind and the top event isn't sent.
TEST_F(WindowManagerTest, AWindowTypeTheRootLacksOpensNothing) {
  class EmptyRoot : public FakeHost {
   public:
    WindowRef CreateWindow(const std::string&) override { return nullptr; }
  };
  UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = std::make_shared<EmptyRoot>(); });
  EXPECT_EQ(WindowManager::Open(13), nullptr);
  EXPECT_TRUE(wm().OpenWindows().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(WindowManagerTest, TheBlockerRequestOfAnUnknownWindowIsLoggedAndChangesNothing) {
  WindowManager::Open(13);
  auto stranger = engine::GameObject::Create("x")->AddComponent<FakeWindow>();
  // The stranger was made without the manager, so its request must not switch off the blocker that
  // the open dialog wants.
  wm().SetWantsBlocker(false, stranger);
  EXPECT_TRUE(host->blocker);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "blocker"));
}

// A window destroyed without its close leaves the list: the queries never answer it, the window
// under it is the top again (shown by the next cover pass, the blocker as the rest want it), and
// its leaving is reported once, however often it is told.
TEST_F(WindowManagerTest, ADestroyedWindowLeavesTheListAndTheOneUnderItIsTheTopAgain) {
  enum class How { Unseen, WhileClosing };
  struct Case {
    const char* name;
    // An index into the opening order: 0 is Dialog, 1 Settings, 2 ItemInfo.
    std::size_t destroyed;  // of Dialog, Settings, ItemInfo (which wants no blocker)
    How how;
    std::vector<std::string> open;
    std::vector<std::string> events;
    bool blocker;
  } cases[] = {
      {"destroyed top", 2, How::Unseen, {"DialogWindow", "SettingsWindow"}, {"top SettingsWindow", "closed gone"}, true},
      {"destroyed middle", 1, How::Unseen, {"DialogWindow", "ItemInfoWindow"}, {"top ItemInfoWindow", "closed gone"}, false},
      {"destroyed while closing", 2, How::WhileClosing, {"DialogWindow", "SettingsWindow"},
       {"top SettingsWindow", "closed ItemInfoWindow"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->noBlockerTypes = {"ItemInfoWindow"};
    std::vector<WindowRef> windows = {WindowManager::Open(13), WindowManager::Open(9), WindowManager::Open(20)};
    EXPECT_FALSE(host->blocker);
    events.clear();
    // The reference outlives the destroyed object, so it can still be handed to the manager
    // afterwards.
    const WindowRef gone = windows[c.destroyed];
    // Told while the window is alive, so the close event can still read its name. The second
    // report after the destroy finds nothing in the list and adds no event.
    if (c.how == How::WhileClosing) wm().OnWindowClosed(gone);  // as the window hears of its destroy
    engine::Object::DestroyImmediate(gone->gameObject());
    if (c.how == How::WhileClosing) wm().OnWindowClosed(gone);  // and its close after it
    // Reading the list is the first the manager sees of an unannounced destroy, so the dead window
    // has to be dropped by the query itself and not by a later pass.
    std::vector<std::string> open;
    for (const WindowRef& w : wm().OpenWindows()) open.push_back(host->TypeName(w));
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(host->TypeName(wm().TopWindow()), c.open.back());
    EXPECT_EQ(wm().FindWindows<FakeWindow>().size(), 2u);
    wm().UpdateVisibility();
    EXPECT_EQ(host->covered, c.open) << "the cover pass sees no dead window";
    // Checked after several queries and a cover pass, so a leaving reported again by any of them
    // would show up as an extra entry.
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(host->blocker, c.blocker);
    EXPECT_EQ(wm().Describe(), "open=[" + c.open[0] + ", " + c.open[1] + "] top=" + c.open[1] +
                                   (c.blocker ? " blocker=on" : " blocker=off"));
    // Empties the shared manager for the next case, and shows that CloseAll and the layer switch
    // still work after a window has vanished.
    wm().CloseAll();
    EXPECT_TRUE(wm().OpenWindows().empty());
    EXPECT_FALSE(host->layerActive);
  }
}

}  // namespace
}  // namespace riposte
