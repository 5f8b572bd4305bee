#pragma once
// Windows 27 and 28. 27 holds the two season leaderboard panels (current and previous season)
// over shared widgets, each with its players and clans lists, counts down to the season's end,
// keeps the last tab in the profile and remembers each list's scroll position while open. 28
// walks the season result pages, steps 0 to 5, showing each step that has something to show,
// applies the reward's loot when it reaches the contents (once per season: the profile keeps the
// season rewarded last), and closes with result 0 after the last. Main thread.
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "foundation/event_behaviour.h"
#include "online/common_ui/online_window_base.h"
#include "online/seasons/clan_leaderboard_row.h"
#include "online/seasons/leaderboard_panel.h"
#include "online/seasons/season_result_pages.h"
#include "protocol/store_messages.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

// The players row of the season lists: place, name and rating, the own row marked, and the
// reward boundary under it.
class PlayerLeaderboardRow : public LeaderboardRowView {
 public:
  static constexpr float kWidth = 860.0f;
  static constexpr float kHeight = 70.0f;
  static constexpr const char* kPrefabPath = "UI/Seasons/PlayerLeaderboardRow";

  engine::Ref<LabelAlias> placeLabel;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> ratingLabel;
  // Places 1 to 3 show a medal for the number; a badge of the previous season's tier.
  engine::Ref<ResolutionImage> medalImage;
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<engine::GameObject> boundary;

  // An inactive copy of the row's prefab under the parent, for a list to copy.
  static engine::Ref<PlayerLeaderboardRow> MakeTemplate(engine::GameObject& parent);
  void ResetRow() override;
  void SetEntry(const LeaderboardEntry* entry) override;
  void ShowRewardBoundary(bool shown) override;
  const std::optional<LeaderboardEntry>& Entry() const { return entry_; }
  bool BoundaryShown() const { return boundary && boundary->activeSelf(); }

 private:
  std::optional<LeaderboardEntry> entry_;
};

class SeasonLeaderboardWindow : public OnlineWindowBase {
 public:
  static constexpr int kWindowId = 27;
  static constexpr const char* kTypeName = "SeasonLeaderboardWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/SeasonLeaderboardWindow";
  static constexpr const char* kCurrentPanelName = "CurrentSeasonPanel";
  static constexpr const char* kPreviousPanelName = "PreviousSeasonPanel";
  static constexpr const char* kStartScrollKey = "season";
  static constexpr const char* kCountdownAlias = "season.window.countdown";
  static constexpr const char* kFinishedAlias = "season.window.finished";
  static constexpr const char* kSecondCaption = "season.window.close";
  static constexpr const char* kCurrentTabAlias = "season.window.current";
  static constexpr const char* kPreviousTabAlias = "season.window.previous";
  static constexpr const char* kPlayersTabAlias = "season.window.players";
  static constexpr const char* kClansTabAlias = "season.window.clans";
  static constexpr const char* kLockedAlias = "season.window.clans_locked";

  engine::Ref<engine::Button> currentTab;
  engine::Ref<engine::Button> previousTab;
  engine::Ref<LabelAlias> countdownLabel;
  engine::Ref<LabelAlias> finishedLabel;
  engine::Ref<engine::RectTransform> contentArea;
  // The widgets both panels share.
  engine::Ref<engine::GameObject> lockedHint;
  engine::Ref<engine::Button> playersTab;
  engine::Ref<engine::Button> clansTab;
  engine::Ref<engine::GameObject> loadingOverlay;
  engine::Ref<engine::GameObject> spinner;
  engine::Ref<LayoutContainer> layout;
  engine::Ref<LeaderboardRowView> playersTemplate;
  engine::Ref<ClanLeaderboardRow> clansTemplate;

  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void CloseWithResult(const WindowResult& result) override;
  void ShowCurrentSeason();
  void ShowPreviousSeason();
  void SetTabsEnabled(bool enabled);
  bool TabsEnabled() const { return tabsEnabled_; }
  bool IsActivePlayerList(const SeasonLeaderboard* list) const;
  bool IsActiveClanList(const ClanLeaderboardList* list) const;
  void SetScrollKey(const std::string& key);
  void SaveScroll();
  static bool IsSeasonEnding();
  // The season finish page's road in: the shown panel ready on the tab asked for.
  void PrepareLeaderboard();
  void SelectFirstTab(int tab);

  const engine::Ref<LeaderboardPanel>& ShownPanel() const { return shown_; }
  const engine::Ref<LeaderboardPanel>& CurrentPanel() const { return current_; }
  const engine::Ref<LeaderboardPanel>& PreviousPanel() const { return previous_; }
  std::int64_t CountdownEnd() const { return countdownEnd_; }
  void StartCountdown(std::int64_t secondsLeft);
  void UpdateCountdown();
  // Two parts at most: days and hours, hours and minutes, or minutes and seconds (no units).
  static std::string FormatCountdown(std::int64_t seconds);
  static bool LastTabWasCurrent();

  void OnDestroy() override;

 private:
  void ShowTab(bool current);
  void StopCountdown();
  void OnSecond(HubEvent& event);
  engine::Ref<LeaderboardPanel> MakePanel(bool current);

  engine::Ref<LeaderboardPanel> current_;
  engine::Ref<LeaderboardPanel> previous_;
  engine::Ref<LeaderboardPanel> shown_;
  bool tabsEnabled_ = true;
  std::int64_t countdownEnd_ = 0;
  bool ticking_ = false;
  std::map<std::string, float> scrolls_;
  std::string scrollKey_ = kStartScrollKey;
};

class SeasonFinishWindow : public OnlineWindowBase, public FinishDataReceiver {
 public:
  static constexpr int kWindowId = 28;
  static constexpr const char* kTypeName = "SeasonFinishWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/SeasonFinishWindow";
  static constexpr int kSteps = 6;

  engine::Ref<SeasonLeaguePage> leaguePage;
  engine::Ref<SeasonLeagueWindowPage> standingsPage;
  engine::Ref<SeasonLootContainerPage> chestPage;
  engine::Ref<SeasonLootPage> contentsPage;
  engine::Ref<SeasonDanPage> danPage;
  engine::Ref<SeasonRewardPage> badgePage;
  engine::Ref<engine::GameObject> previewMarker;
  // Let a designer see the pages without a reward; off in play.
  bool previewChest = false;
  bool previewDan = false;
  bool previewBadge = false;

  void EnsureParts();
  bool AcceptsFinishData(const std::any& data) const override;
  void SetFinishData(const std::any& data) override;
  void SetData(std::shared_ptr<const protocol::SeasonFinishEvent> event);
  void NextStep();
  int Step() const { return step_; }
  SeasonResultPage* ShownPage() const { return shown_; }
  // The steps shown so far, in order.
  const std::vector<int>& ShownSteps() const { return shownSteps_; }
  // The season the event's reward belongs to: the finished league's, else the player's previous.
  static std::int32_t RewardSeasonOf(const protocol::SeasonFinishEvent& event);
  // Whether the contents step applied the loot this time.
  bool LootApplied() const { return lootApplied_; }
  void CloseWithResult(const WindowResult& result) override;

 private:
  void ShowStep();
  bool ShowAt(int step);
  void OnPageDone(bool confirmed);
  void HideShown();
  std::vector<SeasonResultPage*> Pages() const;

  std::shared_ptr<const protocol::SeasonFinishEvent> event_;
  int step_ = 0;
  SeasonResultPage* shown_ = nullptr;
  std::vector<int> shownSteps_;
  bool closing_ = false;
  bool inShow_ = false;
  bool finishedInShow_ = false;
  bool lootApplied_ = false;
};

}  // namespace riposte
