// The season windows walked in the runner against the in-process game server, whose clock moves
// with the frames: past the tutorial, on screen 4's online list the player opens window 27,
// sees the current season's players, switches to the clans (ties share a place, the clan the
// server does not know is left out), to the previous season (the clans stay) and back to the
// players; then, back on screen 4, a scripted season end opens window 28, whose pages are gone
// through until it closes (the standings page's window 26 closed by its button), the contents
// page applying the reward and the profile keeping its season. The trees at the
// steps read as their golden texts, the window on the clans and its first page as their pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/seasons/season_windows.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/notice_queue.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/loot_row_text.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::FileName;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

constexpr const char* kWindow27 = "UiRoot/WindowLayer/Windows/SeasonLeaderboardWindow(Clone)";
constexpr const char* kClansTab =
    "UiRoot/WindowLayer/Windows/SeasonLeaderboardWindow(Clone)/Body/ModeTabs/ClansTab";
constexpr const char* kPlayersTab =
    "UiRoot/WindowLayer/Windows/SeasonLeaderboardWindow(Clone)/Body/ModeTabs/PlayersTab";
constexpr const char* kPreviousTab =
    "UiRoot/WindowLayer/Windows/SeasonLeaderboardWindow(Clone)/Body/PreviousSeasonTab";
constexpr const char* kWindow28 = "UiRoot/WindowLayer/Windows/SeasonFinishWindow(Clone)";
constexpr const char* kLeagueClose = "UiRoot/WindowLayer/Windows/LeagueWindow(Clone)/Body/CloseButton";
constexpr const char* kSeasonWindowsWalkDialog = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kBoxButton = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton";
constexpr const char* kSeasonWindowsWalkToast = "ToastPanel";
constexpr const char* kSeasonWindowsWalkToastButton = "ToastPanel/Panel/Button";
constexpr const char* kTab4 = "HubCanvas/Hub/Tabs/Tab4";
constexpr const char* kSeasonWindowsWalkSwitch = "ListCanvas/Switch/Second";
constexpr long long kTutorialDoneFrame = 300;

void SeasonWindowsWalkServer(const std::string& line) {
  const std::string user = GameData::Exists() ? GameData::Instance().GetUserId().value_or("") : std::string();
  if (auto failed = OnlineRun::InProcessServer()->Execute(OnlineRun::NameSelf(line, user))) {
    ADD_FAILURE() << line << ": " << failed->Text();
  }
}

engine::Ref<SeasonLeaderboardWindow> Window27() {
  const auto go = Shown(kWindow27);
  return go ? go->GetComponent<SeasonLeaderboardWindow>() : engine::Ref<SeasonLeaderboardWindow>();
}

engine::Ref<SeasonFinishWindow> Window28() {
  const auto go = Shown(kWindow28);
  return go ? go->GetComponent<SeasonFinishWindow>() : engine::Ref<SeasonFinishWindow>();
}

// The shown panel's list holds rows, and the clans list is the one shown when asked.
bool ListFilled(bool clans, bool current) {
  const auto window = Window27();
  if (!window || !window->ShownPanel()) return false;
  const auto& panel = window->ShownPanel();
  if ((panel.get() == window->CurrentPanel().get()) != current) return false;
  if ((panel->CurrentTab() == LeaderboardPanel::kClansTab) != clans) return false;
  const auto& layout = window->layout;
  if (!layout || layout->transform()->GetChild(0)->childCount() == 0) return false;
  if (clans) return panel->ClansList() && !panel->ClansList()->IsEmpty() && !panel->ClansList()->IsSpawning();
  return panel->PlayersList() && !panel->PlayersList()->IsEmpty();
}

// The page on screen is done with (the standings page without a look at window 26).
void FinishPage() {
  const auto window = Window28();
  if (window && window->ShownPage()) window->ShownPage()->Finish();
}

std::vector<Walk::Step> Pages(const std::string& name, int steps) {
  std::vector<Walk::Step> out;
  for (int i = 0; i < steps; ++i) {
    // A window that closed early (no badge yet) has no page left: the step passes.
    out.push_back({name + " page " + std::to_string(i), [] { return !Window28() || Window28()->ShownPage(); }, "",
                   FinishPage, ""});
  }
  return out;
}

// The grants' message box telling of that many gems.
std::function<bool()> GemsBox(int gems) {
  return [gems] {
    const auto box = Shown(kSeasonWindowsWalkDialog);
    return box && Clickable(kBoxButton) &&
           engine::HierarchyDump::DescribeTree(*box).find("You received " + std::to_string(gems) + " gems.") != std::string::npos;
  };
}

class SeasonWindowsWalkTest : public testing::RunnerWalkTest {};

TEST_F(SeasonWindowsWalkTest, Window27sTabsAndListsAndASeasonsEndPageByPage) {
  std::int32_t rewarded = 0;
  bool applied = false;
  std::int64_t gemsBefore = 0, gemsAfter = 0, gemsEnd = 0;
  std::string lootRow;
  int rewardTab = -1;
  std::vector<Walk::Step> steps = {
      {"online",
       [] {
         return OnlineNotifier::Instance().IsOnline() && GameData::Profile() &&
                PlayerState::IsTutorialDone();
       },
       "",
       // A player past the tutorial has screen 4's switch. A player the server made at this login
       // brings no previous season: the script's is set as a returning player's login would.
       [] {
         GameData::Profile()->SetRaidListSwitch(true);
         PlayerState::SetPrevSeasonId(2);
       },
       ""},
      {"screen 4", ClickableAt(kTab4), kTab4, nullptr, ""},
      {"online list", ClickableAt(kSeasonWindowsWalkSwitch), kSeasonWindowsWalkSwitch, nullptr, ""},
      // As the raid lobby's season button would (the lobby has none yet).
      {"window 27", [] { return RaidClient::IsAvailable(); }, "",
       [] { WindowHelpers::ShowSeasonWindow27(); }, ""},
      {"players", [] { return ListFilled(false, true); }, "", nullptr, kWindow27},
      {"clans tab", ClickableAt(kClansTab), kClansTab, nullptr, ""},
      {"clans", [] { return ListFilled(true, true); }, "", nullptr, kWindow27},
      // What the player sees of it, settled.
      {"clans picture", [] { return true; }, "",
       [] {
         riposte::testing::ExpectFrameLooksLikeGolden(
             "tests/app/golden/season_windows_walk_clans.png");
       },
       ""},
      {"previous tab", ClickableAt(kPreviousTab), kPreviousTab, nullptr, ""},
      {"previous clans", [] { return ListFilled(true, false); }, "", nullptr, kWindow27},
      {"players tab", ClickableAt(kPlayersTab), kPlayersTab, nullptr, ""},
      {"close", [] { return static_cast<bool>(Window27()); }, "",
       [] { Window27()->CloseWithResult(0); }, ""},
      {"season end", [] { return !Shown(kWindow27); }, "",
       [&gemsBefore] {
         gemsBefore = GameData::Profile()->GetGems();
         SeasonWindowsWalkServer("season finish dan 2 changed loot season_reward gems 25");
       },
       ""},
      {"window 28", [] { return Window28() && Window28()->ShownPage(); }, "", nullptr, kWindow28},
  };
  steps.push_back({"page picture", [] { return true; }, "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/season_windows_walk_page.png"); },
                   ""});
  // The league result page, then the standings page, which opens window 26: its close finishes
  // the page. The chest, the contents (which apply the reward) and the dan page follow.
  steps.push_back({"first page 0", [] { return Window28() && Window28()->ShownPage(); }, "", FinishPage, ""});
  steps.push_back({"standings window closed", ClickableAt(kLeagueClose), kLeagueClose, nullptr, ""});
  steps.push_back({"chest page", [] { return Window28() && Window28()->ShownPage(); }, "", FinishPage, ""});
  // The contents: the reward's loot as a row of icons with their counts.
  steps.push_back({"contents page", [] { return Window28() && Window28()->ShownPage() == Window28()->contentsPage.get(); },
                   "",
                   [&applied, &lootRow] {
                     if (Window28()->LootApplied()) applied = true;
                     lootRow = riposte::testing::LootRowText(*Window28()->contentsPage->lootView);
                     riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/season_windows_walk_loot.png");
                     FinishPage();
                   },
                   kWindow28});
  steps.push_back({"dan page", [] { return Window28() && Window28()->ShownPage(); }, "", FinishPage, ""});
  // The leaderboard reward: its leaderboard button opens window 27 on the players; closing 27
  // finishes the page and window 28 closes.
  steps.push_back({"reward page", [] { return Window28() && Window28()->ShownPage() == Window28()->badgePage.get(); },
                   "", [] { Window28()->badgePage->firstButton->onClick().Invoke(); }, ""});
  steps.push_back({"reward's window 27",
                   [] { return Window27() && Window27()->ShownPanel(); }, "",
                   [&rewardTab] {
                     rewardTab = Window27()->ShownPanel()->CurrentTab();
                     Window27()->CloseWithResult(0);
                   },
                   ""});
  steps.push_back({"closed", [] { return !engine::GameObject::Find(kWindow28); }, "",
                   [&] {
                     rewarded = GameData::Profile()->GetRewardedSeason();
                   },
                   ""});
  // The reward's gems come from the grants service once the contents page asked for them.
  steps.push_back({"gems box", GemsBox(25), "",
                   [&gemsAfter] { gemsAfter = GameData::Profile()->GetGems(); },
                   kSeasonWindowsWalkDialog});
  steps.push_back({"gems box closed", ClickableAt(kBoxButton), kBoxButton, nullptr, ""});
  steps.push_back({"second season end", [] { return !Shown(kSeasonWindowsWalkDialog); }, "",
                   [] {
                     SeasonWindowsWalkServer("league id 4001000001 season 4 ends 187200000");
                     SeasonWindowsWalkServer(
                         "season finish dan 5 changed loot season_reward gems 10");
                   },
                   ""});
  // A second season's end shows too: the first finish left the notices free.
  steps.push_back({"second window 28", [] { return Window28() && Window28()->ShownPage(); }, "", nullptr, ""});
  for (int i = 0; i < 8; ++i) {
    steps.push_back({"second page " + std::to_string(i), [] { return !Window28() || Window28()->ShownPage(); }, "",
                     [] {
                       WindowHelpers::CloseOpen(26);
                       FinishPage();
                     },
                     ""});
  }
  steps.push_back({"second closed", [] { return !engine::GameObject::Find(kWindow28); }, "", nullptr, ""});
  // The dan rise opens a raid: a toast tells of it and waits for the player's tap.
  steps.push_back({"unlock toast",
                   [] {
                     const auto toast = ToastPanel::Existing();
                     return toast && toast->IsShowing() && Clickable(kSeasonWindowsWalkToastButton);
                   },
                   "", nullptr, kSeasonWindowsWalkToast});
  steps.push_back({"unlock picture", [] { return true; }, "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/season_windows_walk_unlock.png"); },
                   ""});
  steps.push_back({"toast tapped", ClickableAt(kSeasonWindowsWalkToastButton),
                   kSeasonWindowsWalkToastButton, nullptr, ""});
  steps.push_back({"second gems box", GemsBox(10), "", nullptr, ""});
  steps.push_back({"second gems box closed", ClickableAt(kBoxButton), kBoxButton, nullptr,
                   ""});
  steps.push_back({"notices free", [] { return !NoticeQueue::Instance().IsBusy(); }, "",
                   [&gemsEnd] { gemsEnd = GameData::Profile()->GetGems(); }, ""});
  Walk walk(std::move(steps));
  FollowWalk(walk, "season walk");
  RunnerOptions options;
  options.online = true;
  options.nickname = "Seasoned_1";
  options.developer = true;
  options.commands.push_back({"tutorialDone", {}, kTutorialDoneFrame});
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/season_windows.txt").string();
  options.max_frames = 5000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
  EXPECT_TRUE(applied) << "the contents page applies the reward";
  EXPECT_EQ(lootRow, "icons/items/gems 25") << "the reward's parts, each an icon with its count";
  EXPECT_EQ(rewardTab, LeaderboardPanel::kPlayersTab) << "the reward page's window 27 opens on its first tab";
  EXPECT_EQ(rewarded, 3) << "the profile keeps the rewarded season";
  EXPECT_EQ(gemsAfter - gemsBefore, 25) << "the reward's gems arrive once, through the grants service";
  EXPECT_EQ(gemsEnd - gemsAfter, 10) << "and the second season's";
  for (const auto& [name, tree] : walk.Trees()) testing::ExpectWalkGolden("season_windows_walk_", FileName(name), tree);
}

// The server's back-office lines that hold the word.
int ServiceLines(const std::string& word) {
  int count = 0;
  if (auto* server = OnlineRun::InProcessServer()) {
    for (const std::string& line : server->service_log()) count += line.find(word) != std::string::npos ? 1 : 0;
  }
  return count;
}

std::string HeaderGems() {
  const auto go = Shown("HubCanvas/Hub/Header/CurrencyPanel/Gems");
  const auto label = go ? go->GetComponent<LabelAlias>() : engine::Ref<LabelAlias>();
  return label ? label->GetText() : std::string("<none>");
}

// An online run with the tutorial done, the given server script and room for the season's end.
RunnerOptions GemsRunOptions(const char* nickname, const std::string& script) {
  RunnerOptions options;
  options.online = true;
  options.nickname = nickname;
  options.developer = true;
  options.commands.push_back({"tutorialDone", {}, kTutorialDoneFrame});
  options.server_script = script;
  options.max_frames = 3000;
  return options;
}

// The season's reward gems reach the player from the server's pushes alone, on the hub: the
// finish and the record updates after it make the game ask the grants service, whose answer
// raises the header's gems once; the later pushes ask again and find nothing more.
TEST_F(SeasonWindowsWalkTest, ASeasonsRewardGemsReachTheHeaderFromTheServersPushOnce) {
  const std::string script = (tempDir() / "season_gems.txt").string();
  std::ofstream(script) << "at 3000 season finish gems 75\nat 3500 update @self\nat 4500 update @self\n";
  std::int64_t gemsBefore = -1, gemsAfter = -1;
  int confirmed = 0;
  std::string headerAfter;
  std::vector<Walk::Step> steps = {
      {"online",
       [] {
         return OnlineNotifier::Instance().IsOnline() && GameData::Profile() &&
                PlayerState::IsTutorialDone();
       },
       "", [&gemsBefore] { gemsBefore = GameData::Profile()->GetGems(); }, ""},
      {"gems box", GemsBox(75), "", nullptr, ""},
      {"gems box closed", ClickableAt(kBoxButton), kBoxButton, nullptr, ""},
      // The last update's query found the grant confirmed: nothing is left to credit.
      {"asked again",
       [] {
         return !Shown(kSeasonWindowsWalkDialog) && ServiceLines("grants query: []") > 0 &&
                ServiceLines("grants confirm") > 0;
       },
       "",
       [&] {
         gemsAfter = GameData::Profile()->GetGems();
         headerAfter = HeaderGems();
         confirmed = ServiceLines("grants confirm: [1]");
       },
       ""},
  };
  Walk walk(std::move(steps));
  FollowWalk(walk, "season gems walk", [] {
    // The player taps through the season's own window when it shows.
    if (Window28() && Window28()->ShownPage()) {
      WindowHelpers::CloseOpen(26);
      FinishPage();
    }
  });
  const std::string text = RunOnWalkClock(GemsRunOptions("Seasoned_2", script));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
  EXPECT_EQ(gemsAfter - gemsBefore, 75) << "the reward's gems arrive once";
  EXPECT_EQ(headerAfter, std::to_string(gemsAfter)) << "and the header shows them";
  EXPECT_EQ(confirmed, 1) << "the grant is confirmed once";
}

// The grants' answer held back by the server (a delay fault on its page) comes frames after the
// season's reward asked for it, late in a frame: the box it opens shows its texts on the first
// frame it is drawn, and the gems arrive once.
TEST_F(SeasonWindowsWalkTest, ALateGrantsAnswerOpensItsBoxWithItsTexts) {
  const std::string script = (tempDir() / "season_late_gems.txt").string();
  std::ofstream(script) << "fault delay 700 on /service/grants/pending\n"
                           "at 3000 season finish gems 75\nat 3500 update @self\n";
  std::int64_t gemsBefore = -1, gemsAfter = -1;
  std::uint64_t delayed = 0;
  std::string firstBox;
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && PlayerState::IsTutorialDone(); },
       "", [&gemsBefore] { gemsBefore = GameData::Profile()->GetGems(); }, ""},
      {"gems box", GemsBox(75), "",
       [&] {
         gemsAfter = GameData::Profile()->GetGems();
         delayed = OnlineRun::InProcessServer()->stats().faults;
       },
       ""},
      {"gems box closed", ClickableAt(kBoxButton), kBoxButton, nullptr, ""},
  };
  Walk walk(std::move(steps));
  FollowWalk(walk, "late gems walk", [&] {
    if (Window28() && Window28()->ShownPage()) {
      WindowHelpers::CloseOpen(26);
      FinishPage();
    }
    // What the first frame with the box draws of it.
    if (firstBox.empty()) {
      if (const auto box = Shown(kSeasonWindowsWalkDialog)) firstBox = engine::HierarchyDump::DescribeTree(*box);
    }
  });
  const std::string text = RunOnWalkClock(GemsRunOptions("Seasoned_3", script));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
  EXPECT_GT(delayed, 0u) << "the server held the grants' answer back";
  ASSERT_FALSE(firstBox.empty());
  EXPECT_NE(firstBox.find("text=\"Gems received\""), std::string::npos) << firstBox;
  EXPECT_NE(firstBox.find("text=\"You received 75 gems.\""), std::string::npos) << firstBox;
  EXPECT_EQ(gemsAfter - gemsBefore, 75) << "the reward's gems arrive once";
}

}  // namespace
}  // namespace riposte::app
