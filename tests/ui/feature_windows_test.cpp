// The stand-in windows of the features above the interface: every opener gets a real window
// from the root's prefabs, showing its record, and a feature's own class takes precedence.
#include "ui/windows/feature_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/prefabs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/window_host_fixture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Builds an enabled entry. text2 is the part that appears as a row in the news window, as "T0"
// does in the long list test.
NewsEntry ReadyNews(const std::string& name, const std::string& title, const std::string& text) {
  NewsEntry entry;
  entry.text1 = name;
  entry.text2 = title;
  entry.text5 = text;
  entry.enabled = true;
  return entry;
}

// Gives the window helpers fixed answers in place of real game data, so their openers find the
// catalog entries, prices and names they ask for. Identities travel as strings inside std::any.
class NewsHooks : public WindowHelpers::Hooks {
 public:
  bool NewsEnabled() override { return true; }
  std::vector<NewsEntry> NewsEntries() override { return news; }
  std::any FindCatalogEntry(const std::any&) override { return std::string("entry"); }
  int64_t ChoosePrice(const std::any&, const std::any&) override { return 250; }
  std::string DisplayName(const std::any&) override { return "Storm blade"; }
  // Weapon and ring count as owned. Any other category returns an empty any, meaning that nothing
  // is owned there.
  std::any FirstOwnedInCategory(const std::any&, const std::string& category) override {
    return category == "weapon" || category == "ring" ? std::any(category) : std::any();
  }
  // Expects the string that FirstOwnedInCategory returned; any other type would make any_cast
  // throw. A ring is owned but has no factor, which covers the case of an empty optional.
  std::optional<float> CategoryFactor(const std::any&, const std::any& owned) override {
    return std::any_cast<std::string>(owned) == "weapon" ? std::optional<float>(1.5f) : std::nullopt;
  }
  std::any FindShopDefinition(const std::string&) override { return std::string("pack"); }
  // Empty unless a test fills it, which has to happen before the news window is opened.
  std::vector<NewsEntry> news;
};

class FeatureWindowsTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    // The fixture and the global hosts share this one object, so entries a test adds later through
    // hooks are seen by the helpers.
    hooks = std::make_shared<NewsHooks>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windowHelpers = hooks; });
  }
  // The hooks are taken out of the global hosts before the base fixture tears down, so no later
  // test finds them there.
  void TearDown() override {
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    WindowHostTest::TearDown();
  }
  // Null when the window is of another class, so a test can also use it to tell a generic feature
  // window from a feature's own.
  static engine::Ref<FeatureWindow> AsFeature(const WindowRef& window) { return engine::RefCast<FeatureWindow>(window); }
  // A row that does not exist reads as "(none)", so a short list fails with a readable comparison
  // and not on a null reference.
  static std::string RowText(const engine::Ref<FeatureWindow>& window, int index) {
    auto row = window->rowParent->GetChild(index);
    return row ? row->gameObject()->GetComponent<TextEx>()->text() : std::string("(none)");
  }
  std::shared_ptr<NewsHooks> hooks;
};

TEST_F(FeatureWindowsTest, EveryOpenerGetsAWindowOfItsTypeWithATranslatedTitle) {
  ASSERT_EQ(FeatureWindow::RegisterMissing(), static_cast<int>(FeatureWindow::StandInIds().size()) - 1);  // 37 = 38
  // One ready entry gives ShowPendingNews something to show; the opener for window 16 is part of
  // the table below.
  hooks->news = {ReadyNews("n1", "Update", "New arenas")};
  struct Case {
    int id;
    std::function<WindowRef()> open;
  };
  // Pairs each opener with the id whose window type it must produce. The 18 handed to
  // ShowPresetDialog is its own argument and not a window id, since that dialog is checked as
  // window 7.
  const Case cases[] = {
      {2, [] { return WindowHelpers::ShowNotice(); }},
      {7, [] { return WindowHelpers::ShowPresetDialog(18, nullptr, 0); }},
      {9, [] { return WindowHelpers::ShowSettings(); }},
      {10, [] { return WindowHelpers::ShowWindow10(); }},
      {11, [] { return WindowHelpers::ShowWindow11(); }},
      {16, [] { return WindowHelpers::ShowPendingNews(); }},
      {17, [] { return WindowHelpers::ShowNickname(); }},
      {20, [] { return WindowHelpers::ShowItemInfo(std::string("blade")); }},
      {21, [] { return WindowHelpers::ShowWindow21(); }},
      {22, [] { return WindowHelpers::ShowNicknameVariant(); }},
      {23, [] { return WindowHelpers::ShowRaidWindow23(4); }},
      {26, [] { return WindowHelpers::ShowLeague(); }},
      {27, [] { return WindowHelpers::ShowSeasonWindow27(); }},
      {28, [] { return WindowHelpers::ShowSeasonFinish(std::string("table")); }},
      {30, [] { return WindowHelpers::ShowSessionWindow(); }},
      {32, [] { return WindowHelpers::ShowClanWindow32(); }},
      {33, [] { return WindowHelpers::ShowClanWindow33(1); }},
      {34, [] { return WindowHelpers::ShowClanWindow34(1); }},
      {35, [] { return WindowHelpers::ShowClanWindow35(); }},
      {36, [] { return WindowHelpers::ShowClanWindow36(); }},
      {37, [] { return WindowHelpers::ShowClanWindow37(1, 5); }},
      {38, [] { return WindowHelpers::ShowClanWindow38(1, 6); }},
      {39, [] { return WindowHelpers::ShowWindow39(); }},
      {40, [] { return WindowHelpers::ShowShopItem({}, nullptr, "pack"); }},
  };
  std::set<int> covered;
  for (const Case& c : cases) {
    auto window = AsFeature(c.open());
    ASSERT_TRUE(window) << c.id;
    // The title is filled in only once the window has started, so it is read after a frame.
    Frame();
    covered.insert(c.id);
    EXPECT_EQ(WindowManager::Host().TypeName(window), WindowManager::WindowTypeFor(c.id)) << c.id;
    const std::string shown = window->titleLabel->GetText();
    EXPECT_FALSE(shown.empty()) << c.id;
    // A title equal to its alias means that no translation was found for it.
    EXPECT_NE(shown, FeatureWindow::TitleAlias(c.id)) << c.id << " shows its alias";
    // Closes each window and lets it go before the next opener runs. The check after the loop
    // relies on this to find no window left open.
    window->CloseWithResult(1);
    Frame();
  }
  // The set drops repeated ids, so the sizes match only if every row of the table names a
  // different window.
  EXPECT_EQ(covered.size(), std::size(cases));
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "No window prefab"));
}

TEST_F(FeatureWindowsTest, EveryIdOfTheManagerOpensAWindowOfItsType) {
  // The three dialog classes bring their own prefabs and are registered first; RegisterMissing
  // then fills in the types that still have none.
  DialogWindow::RegisterPrefab();
  ValueDialogWindow::RegisterPrefab();
  OnlineDialogWindow::RegisterPrefab();
  FeatureWindow::RegisterMissing();
  int windows = 0;
  std::set<std::string> types;
  for (int id = WindowManager::kMinId; id <= WindowManager::kMaxId; ++id) {
    const std::string type = WindowManager::WindowTypeFor(id);
    // An empty type name marks an id that has no window, so it is skipped and not counted.
    if (type.empty()) continue;
    ++windows;
    types.insert(type);
    // Opened with an empty argument: every window type has to come up even when it gets no record.
    const WindowRef window = WindowManager::Open(id, std::any());
    ASSERT_TRUE(window) << id;
    EXPECT_EQ(WindowManager::Host().TypeName(window), type) << id;
    engine::RefCast<WindowBase>(window)->CloseWithResult(1);
  }
  EXPECT_EQ(windows, 36);  // no windows 4, 12, 24 and 25
  EXPECT_EQ(types.size(), 35u);  // 37 and 38 share a class
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "No window prefab"));
}

TEST_F(FeatureWindowsTest, BothLanguagesCarryEveryTextTheWindowsTranslate) {
  for (const char* code : {"en", "de"}) {
    ASSERT_TRUE(Localization::FindLanguage(code)) << code;
    Localization::SetLanguage(Localization::FindLanguage(code), false);
    // The first list comes from the feature windows themselves, and the one after it from
    // constants of the window helpers. Both are checked per language, because a key present in
    // only one of them would show untranslated in the other.
    for (const std::string& alias : FeatureWindow::TextAliases()) {
      EXPECT_TRUE(Localization::Contains(alias)) << code << ": " << alias;
    }
    for (const char* alias : {WindowHelpers::kRewardTitle, WindowHelpers::kRewardText, WindowHelpers::kRewardItem17,
                              WindowHelpers::kRewardItem18, WindowHelpers::kNicknamePrompt,
                              WindowHelpers::kNicknameCaption, WindowHelpers::kCancelCaption}) {
      EXPECT_TRUE(Localization::Contains(alias)) << code << ": " << alias;
    }
  }
}

// A feature's own window for the league.
class OwnLeagueWindow : public WindowBase {};

TEST_F(FeatureWindowsTest, AFeaturesOwnClassKeepsItsTypeName) {
  // The order matters here. The prefab is registered under its path, then tied to the type name
  // "LeagueWindow", and only then does RegisterMissing run and skip that name. The other way
  // round, the name would already be taken.
  engine::Prefabs::Register("test/league", "League", [](engine::GameObject& root) {
    root.AddComponent<OwnLeagueWindow>();
  });
  UiRoot::RegisterWindowPrefab<OwnLeagueWindow>("LeagueWindow", "test/league");
  FeatureWindow::RegisterMissing();
  EXPECT_TRUE(engine::RefCast<OwnLeagueWindow>(WindowHelpers::ShowLeague()));
  // Only the league was claimed above, so the season window must still come from the generic
  // class.
  EXPECT_TRUE(AsFeature(WindowHelpers::ShowSeasonWindow27()));
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "second window prefab"));
}

TEST_F(FeatureWindowsTest, TheNicknameWindowShowsItsPromptFieldAndBothCaptions) {
  FeatureWindow::RegisterMissing();
  auto window = AsFeature(WindowHelpers::ShowNickname());
  ASSERT_TRUE(window);
  Frame();
  EXPECT_EQ(window->bodyText->text(), Localization::Get(WindowHelpers::kNicknamePrompt));
  EXPECT_TRUE(window->field->gameObject()->activeSelf());
  // An assert and not an expect, because the caption checks after it make sense only if both
  // buttons are shown.
  ASSERT_EQ(window->shownButtons.size(), 2u);
  EXPECT_EQ(window->firstButton->caption->GetText(), Localization::Get(WindowHelpers::kNicknameCaption));
  EXPECT_EQ(window->secondButton->caption->GetText(), Localization::Get(WindowHelpers::kCancelCaption));
}

TEST_F(FeatureWindowsTest, TheRecordCallbackHearsTheResultOnceAlsoAfterABackPress) {
  FeatureWindow::RegisterMissing();
  std::vector<WindowResult> seen;
  auto window = AsFeature(WindowHelpers::ShowShopItem(std::string("pack"), [&](const WindowResult& r) { seen.push_back(r); }));
  ASSERT_TRUE(window);
  Frame();
  // The click closes the window with the first button's value, 1. The close with 0 that follows
  // must neither replace that result nor report a second one.
  window->firstButton->Click();
  window->CloseWithResult(0);  // a late second close changes nothing
  EXPECT_EQ(seen, (std::vector<WindowResult>{1}));
  auto second = AsFeature(WindowHelpers::ShowShopItem(std::string("pack"), [&](const WindowResult& r) { seen.push_back(r); }));
  Frame();
  WindowStack::Instance().Back();
  ASSERT_EQ(seen.size(), 2u);
  // A back press counts as the second button. Its value can still be read here, because no frame
  // has run since the window closed.
  EXPECT_EQ(seen[1], WindowResult(second->secondButton->value));
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
}

TEST_F(FeatureWindowsTest, ALongNewsListEndsInOneRowThatCountsTheRest) {
  FeatureWindow::RegisterMissing();
  // Twenty entries are more than the window has rows for. The last row is given up for the count,
  // so with 9 entries left over, 11 titles are shown and the list has 12 rows in all.
  for (int i = 0; i < 20; ++i) hooks->news.push_back(ReadyNews("k" + std::to_string(i), "T" + std::to_string(i), ""));
  auto window = AsFeature(WindowHelpers::ShowPendingNews());
  ASSERT_TRUE(window);
  Frame();
  ASSERT_EQ(window->rowParent->childCount(), FeatureWindow::kMaxRows);
  EXPECT_EQ(RowText(window, 0), "T0");
  EXPECT_EQ(RowText(window, FeatureWindow::kMaxRows - 1), Localization::Get("window_more_rows", {"9"}));
}

TEST_F(FeatureWindowsTest, ClanInfoVariantsAndTheSeasonFinishDataReachTheirWindows) {
  FeatureWindow::RegisterMissing();
  auto first = WindowHelpers::ShowClanWindow37(1, 5);
  ASSERT_TRUE(first);
  // A repeated request for the same variant returns null and opens nothing. Windows 37 and 38
  // share a class, so the check has to tell the variants apart by more than the type; the 38
  // opened next is accepted beside the first.
  EXPECT_FALSE(WindowHelpers::ShowClanWindow37(1, 5));  // the only one open is already the 37 variant
  auto other = WindowHelpers::ShowClanWindow38(1, 6);
  ASSERT_TRUE(other);
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 2u);
  Frame();
  // The 6 passed to the opener has to reach the first row, which shows that the second window got
  // its own data and not the first one's 5.
  EXPECT_EQ(RowText(AsFeature(other), 0), Localization::Get("clan_info_value", {"6"}));

  auto finish = engine::RefCast<SeasonFinishStandIn>(WindowHelpers::ShowSeasonFinish(std::string("table")));
  ASSERT_TRUE(finish);
  Frame();
  // The string passed to the opener only has to be present: the window notes that it has finish
  // data and shows a fixed line for it.
  EXPECT_TRUE(finish->hasFinishData);
  EXPECT_EQ(RowText(finish, 0), Localization::Get("season_finish_data"));
}

TEST_F(FeatureWindowsTest, TheItemInfoWindowReadsAsItsGoldenTree) {
  FeatureWindow::RegisterMissing();
  auto window = AsFeature(WindowHelpers::ShowItemInfo(std::string("blade")));
  ASSERT_TRUE(window);
  Frame();
  // The title is the name supplied by the hooks' DisplayName and not a translated window title.
  EXPECT_EQ(window->titleLabel->GetText(), "Storm blade");
  const std::string dump = engine::HierarchyDump::DescribeTree(*window->gameObject());
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "ui" / "golden" / "item_info_window_tree.txt";
  // With this variable set, the current tree is first written over the golden file, so the
  // comparison below then passes whatever the tree looks like. The rewritten file has to be
  // checked by eye before it is kept.
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/ui/golden/item_info_window_tree.txt"));
}

}  // namespace
}  // namespace riposte
