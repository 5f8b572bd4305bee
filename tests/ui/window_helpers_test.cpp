/*
 * Exercises the helper calls that open dialogs and messages, from their arguments to the result
 * handed back. The fixture registers two dialog prefabs, installs the real window host, and puts a
 * recording object in place of the helper hooks, so a test can set what the helpers read and see
 * what they ask for. Most dialog tests follow one path: open through a helper, inspect the fields
 * the window took from its record, click a button, then check the collected results. The last
 * tests walk the manager's id table and unpack the list window's packed argument.
 */
#include "ui/windows/window_helpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

class RecordingHelperHooks : public WindowHelpers::Hooks {
 public:
  // Notes the kind and answers false, so a test can prove that no trigger was fired by finding the
  // list empty.
  bool FireTrigger(int kind) override {
    triggers.push_back(kind);
    return false;
  }
  std::string ConfiguredUrl() override { return url; }
  std::vector<std::string> AllowedHosts() override { return {"riposte.example"}; }
  void OpenUrl(const std::string& u) override { opened.push_back(u); }
  std::vector<int> triggers;
  std::string url;
  std::vector<std::string> opened;
};

class WindowHelpersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DialogWindow::RegisterPrefab();
    OnlineDialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
    hooks = std::make_shared<RecordingHelperHooks>();
    // Set after the window host, in a separate Modify call. The fixture keeps its own pointer, so
    // tests can change the url and read the recordings while the helpers use the same object.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windowHelpers = hooks; });
  }
  void TearDown() override {
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    EngineTest::TearDown();
  }
  std::shared_ptr<RecordingHelperHooks> hooks;
};

// The mode adds 1 for a present first caption and 2 for a present second one. For {"ok", null} the
// dialog gives 1, but window 41 counts the null as present and gives 1 + 2 = 3. An empty string is
// absent for both, so {"", "no"} gives 2 either way.
TEST_F(WindowHelpersTest, TheButtonModeFollowsTheCaptions) {
  using O = std::optional<std::string>;
  struct Case {
    O first;
    O second;
    int dialog;
    int online;
  };
  const Case cases[] = {
      {"ok", "no", 3, 3},
      {"ok", std::nullopt, 1, 3},
      {"", "no", 2, 2},
      {std::nullopt, std::nullopt, 0, 3},
      {std::nullopt, "", 0, 1},  // a null caption counts as present for window 41
      {"", "", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowHelpers::ButtonModeOf(c.first, c.second, false), c.dialog);
    EXPECT_EQ(WindowHelpers::ButtonModeOf(c.first, c.second, true), c.online);
  }
}

// The last argument packs the alias switches, which say whether a text is a key to look up or is
// shown as given. Here body and title come out as aliases and the first caption as plain text.
TEST_F(WindowHelpersTest, TheMessageBoxCallbackGetsTheButtonsResultOnce) {
  std::vector<WindowResult> results;
  auto window = engine::RefCast<DialogWindow>(WindowHelpers::ShowMessageBox(
      "t", "b", std::string("ok"), std::string("no"), [&results](const WindowResult& r) { results.push_back(r); }, 1,
      0, false, false, {}, 0x01000001));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->bodyIsAlias);
  EXPECT_FALSE(window->firstCaptionIsAlias);
  EXPECT_TRUE(window->titleIsAlias);
  Frame();
  window->firstButton->Click();
  // One entry proves that the callback ran once, and its value 1 is the result passed for the
  // first button.
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
}

// Window 41 gets its own argument record; the dialog reads it as any dialog's.
TEST_F(WindowHelpersTest, TheOnlineDialogReadsItsOwnArgumentRecord) {
  std::vector<WindowResult> results;
  auto window = engine::RefCast<OnlineDialogWindow>(WindowHelpers::ShowDialog41(
      "t", "body", std::string("ok"), std::nullopt, [&results](const WindowResult& r) { results.push_back(r); }, 1, 0,
      false, false, {}, 0x01000000));
  ASSERT_TRUE(window);
  // The last argument differs from the message box test only in its lowest byte, 0 instead of 1,
  // and here the body is not an alias, so it arrives as the literal text.
  EXPECT_EQ(window->bodyText, "body");
  EXPECT_FALSE(window->bodyIsAlias);
  EXPECT_FALSE(window->firstCaptionIsAlias);
  EXPECT_EQ(window->title, "t");
  Frame();
  window->firstButton->Click();
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
}

TEST_F(WindowHelpersTest, AStatusMessageIsNeverShownTwiceAtOnce) {
  auto first = WindowHelpers::ShowStatusMessage(false);
  ASSERT_TRUE(first);
  // The refusal gives an empty reference, not the window already open, so callers can't use the
  // return value to reach the first one.
  EXPECT_FALSE(WindowHelpers::ShowStatusMessage(false));
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 1u);
  // Closing the first message is enough to lift the refusal; no frame has to pass in between.
  engine::RefCast<WindowBase>(first)->CloseWithResult(1);
  EXPECT_TRUE(WindowHelpers::ShowStatusMessage(false));
}

TEST_F(WindowHelpersTest, APagedDialogWithNothingLeftDeclinesWithTheFirstItemsKind) {
  DisplayItem::Sources sources;
  // Zero time left makes the item count as spent, so nothing remains to page through.
  sources.itemTimeLeft = [](const std::string&) -> std::optional<std::int64_t> { return 0; };
  UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = sources; });
  std::vector<WindowResult> results;
  std::vector<DisplayItem> items{DisplayItem("t", "x", "spent", "", 5, 9)};
  EXPECT_FALSE(WindowHelpers::ShowPagedDialog("", "t", items, [&results](const WindowResult& r) { results.push_back(r); },
                                              "", false, "ok", 1, 0, false, false));
  // No window opens, yet the callback still runs, once. The result is the item's last constructor
  // argument, 9, so a caller waiting for an answer gets one even when there is nothing to show.
  EXPECT_EQ(results, (std::vector<WindowResult>{9}));
  EXPECT_FALSE(WindowHelpers::ShowPresetDialog(0, nullptr, 0));
  // The sources live in the shared hosts and teardown doesn't clear them, so the test puts back
  // empty ones.
  UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = {}; });
}

TEST_F(WindowHelpersTest, OnlyHttpsAddressesOfConfiguredHostsAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The host is compared as a whole and without regard to case, and a port is accepted. An allowed
  // name in the path doesn't count, nor does one before an @, because the host there is what
  // follows it. Another scheme or an empty address is refused before OpenUrl is reached.
  const Case cases[] = {
      {"https://riposte.example/help", true},
      {"https://RIPOSTE.example:443/x", true},
      {"http://riposte.example/help", false},
      {"https://evil.example/riposte.example", false},
      {"https://riposte.example@evil.example/", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    hooks->url = c.url;
    // The recorder is shared by all cases, so it is emptied to make the count belong to this
    // address alone.
    hooks->opened.clear();
    EXPECT_EQ(WindowHelpers::OpenConfiguredUrl(), c.opened) << c.url;
    EXPECT_EQ(hooks->opened.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST_F(WindowHelpersTest, AnIdWithoutAWindowOpensNothingAndFiresNoTrigger) {
  // The missing window is found before the trigger is fired; firing first would leave an entry in
  // the list.
  EXPECT_FALSE(WindowHelpers::ShowSessionWindow());
  EXPECT_TRUE(hooks->triggers.empty());
  EXPECT_FALSE(WindowManager::Open(4));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(WindowHelpersTest, EveryIdOfTheManagersTableOpensItsBuiltWindowOrLogsTheMissingPrefab) {
  // The ids this folder builds open their own classes; every other known id names a class whose
  // owner registers it, so here it logs the missing prefab and opens nothing.
  const std::map<int, std::string> built = {{13, "DialogWindow"}, {14, "ValueDialogWindow"}, {41, "OnlineDialogWindow"}};
  // The fixture registers only the other two dialogs, so this one is added here for id 14 to open.
  ValueDialogWindow::RegisterPrefab();
  std::set<std::string> classes;
  for (int id = WindowManager::kMinId; id <= WindowManager::kMaxId; ++id) {
    const std::string type = WindowManager::WindowTypeFor(id);
    // Ids with no type name are gaps in the table; another test covers what opening them does.
    if (type.empty()) continue;
    // A set, so ids that share one class count once in the total checked at the end.
    classes.insert(type);
    // Emptied for each id, so that an error found below was logged by this opening and not by an
    // earlier one.
    log().Clear();
    WindowRef window = WindowManager::Open(id, DialogArgs());
    if (built.contains(id)) {
      ASSERT_TRUE(window) << id;
      EXPECT_EQ(UiRoot::TypeNameOf(typeid(*window.get())), built.at(id));
      // Closed at once so that open windows don't pile up over the rest of the walk.
      engine::RefCast<WindowBase>(window)->CloseWithResult(1);
    } else {
      EXPECT_FALSE(window) << id;
      EXPECT_TRUE(log().Contains(engine::LogType::Error, type)) << id;
    }
  }
  EXPECT_EQ(classes.size(), 35u);
}

// The list window's packed form: the left caption's style in the low 32 bits, the four
// switches a byte each above it.
TEST(ListWindowArgsTest, ThePackedFormSpreadsTheStyleAndTheFourSwitches) {
  struct Case {
    uint64_t packed;
    int leftStyle;
    // A switch is on when its byte isn't zero, so FF counts as much as 01. In 0x01FF000000000007
    // the low half gives style 7, the next two bytes are 0 (tier and list off), then FF turns the
    // toggle on and 01 sets its state. The style is signed: FFFFFFFF reads as -1.
    bool tier, list, toggle, on;
  } cases[] = {{0, 0, false, false, false, false},
               {0x0000000100000002ull, 2, true, false, false, false},
               {0x01FF000000000007ull, 7, false, false, true, true},
               {0x0000FF00FFFFFFFFull, -1, false, true, false, false}};
  for (const Case& c : cases) {
    int calls = 0;
    ListWindowArgs args("pictures/a", "Title", {DisplayItem{}}, [&calls](const WindowResult&) { ++calls; },
                        "Right", "Left", "Middle", 15.0f, 3, c.packed, "Keep");
    EXPECT_EQ(args.leftStyle, c.leftStyle) << std::hex << c.packed;
    EXPECT_EQ(args.showTier, c.tier) << std::hex << c.packed;
    EXPECT_EQ(args.listMode, c.list) << std::hex << c.packed;
    EXPECT_EQ(args.showToggle, c.toggle) << std::hex << c.packed;
    EXPECT_EQ(args.toggleOn, c.on) << std::hex << c.packed;
    EXPECT_EQ(args.rightStyle, 3);
    // The packed value carries no middle style, so the field keeps its default in every case.
    EXPECT_EQ(args.middleStyle, 0) << "left as it stands";
    EXPECT_EQ(args.tierThreshold, 15.0f);
    EXPECT_EQ(args.pictureSpec, "pictures/a");
    EXPECT_EQ(args.rightCaption + args.leftCaption + args.middleCaption, "RightLeftMiddle");
    EXPECT_EQ(args.toggleLabel, "Keep");
    ASSERT_EQ(args.entries.size(), 1u);
    args.callback(WindowResult{});
    EXPECT_EQ(calls, 1);
  }
}

}  // namespace
}  // namespace riposte
