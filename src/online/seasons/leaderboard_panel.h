#pragma once
// One season's two leaderboards in two tabs, players and clans, inside a host window that
// shares its widgets with the panel of the other season. The kind picks the season: its rows
// source and the four events of the season service it listens to. Only the panel whose object
// is active reacts to the shared tab buttons. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/lists/clan_leaderboard_list.h"
#include "online/seasons/season_leaderboard.h"
#include "online/seasons/season_leaderboard_service.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_behaviour_base.h"

namespace riposte {

class ClanLeaderboardRow;
class LayoutContainer;
class LeaderboardListView;

class LeaderboardPanel : public UiBehaviourBase {
 public:
  enum class Season { Current, Previous };
  static constexpr int kPlayersTab = 1;
  static constexpr int kClansTab = 2;
  static constexpr float kSelectedTabY = 15.0f;
  static constexpr float kUnselectedTabY = -15.0f;
  static constexpr const char* kPlayersListName = "PlayersList";
  static constexpr const char* kClansListName = "ClansList";
  static constexpr const char* kPlayersScrollSuffix = ".players";
  static constexpr const char* kClansScrollSuffix = ".clans";
  // The tab pictures, unselected and selected.
  static constexpr const char* kPlayersTabImage = "ui/tabs/tab_profile";
  static constexpr const char* kPlayersTabSelectedImage = "ui/tabs/tab_profile_pressed";
  static constexpr const char* kClansTabImage = "ui/tabs/tab_clan";
  static constexpr const char* kClansTabSelectedImage = "ui/tabs/tab_clan_pressed";
  static constexpr engine::Color kUnselectedTabTint{0.78f, 0.78f, 0.78f, 1.0f};

  // What the panel asks of its host window.
  struct Host {
    std::function<void(const std::string& key)> restoreScroll;
    std::function<void(const std::string& key, float offset)> saveScroll;
    // The host shows this panel's players list now; unset: always.
    std::function<bool(const LeaderboardPanel&)> showsPlayers;
  };

  // The previous season's panel has spacers and keeps an empty list loading.
  void SetSeason(Season season);
  Season GetSeason() const { return season_; }
  std::string PanelName() const;

  void Init(Host host, engine::Ref<engine::RectTransform> container, engine::Ref<engine::GameObject> lockedHint,
            engine::Ref<engine::Button> playersTab, engine::Ref<engine::Button> clansTab,
            engine::Ref<engine::GameObject> loadingOverlay, engine::Ref<engine::GameObject> spinner,
            engine::Ref<LayoutContainer> layout, engine::Ref<LeaderboardRowView> playersTemplate);
  // The clans list over the shared layout, built while the test (the host's) says it is shown.
  void InitClans(engine::Ref<ClanLeaderboardRow> rowTemplate, std::function<bool(const ClanLeaderboardList&)> shown);
  ClanLeaderboardList* ClansList() const { return clans_.get(); }

  void SelectTab(int type);
  void SelectPlayersTab(bool withSound);
  void SelectClansTab(bool withSound);
  void Refresh();
  int CurrentTab() const { return clansTab_ ? selectedTab_ : kPlayersTab; }
  void ShowPlayers(SeasonLeaderboardService::Rows rows);
  void ShowClans(SeasonLeaderboardService::Rows rows);
  void OnPlayersRows(SeasonLeaderboardService::Rows rows);
  void OnClansRows(SeasonLeaderboardService::Rows rows);
  void OnPlayersUnavailable(SeasonLeaderboardService::Rows rows);
  void OnClansUnavailable(SeasonLeaderboardService::Rows rows);
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }
  bool Suspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  static bool IsShown(const LeaderboardPanel* panel);
  void HideLockedHint();
  bool IsHintShown() const;
  // The interface's accent colour as the panel took it at its set-up.
  const engine::Color& AccentColour() const { return accent_; }

  SeasonLeaderboard* PlayersList() const { return players_.get(); }
  const engine::Ref<LeaderboardListView>& PlayersListView() const { return playersView_; }
  const engine::Ref<LeaderboardListView>& ClansListView() const { return clansView_; }

  // The rows of the type for the panel's season.
  SeasonLeaderboardService::Rows RowsSource(int type) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  ~LeaderboardPanel() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnPlayersBuilt();
  void OnClansBuilt();
  void ShowLockedHint();
  void PlaceTabs(bool playersSelected);
  // Told the accent colour once the loading cover has taken it.
  virtual void OnAccentColour(const engine::Color& colour) { accent_ = colour; }
  engine::Ref<LeaderboardListView> MakeListView(const char* name);

  Season season_ = Season::Current;
  Host host_;
  engine::Ref<engine::RectTransform> container_;
  engine::Ref<engine::GameObject> lockedHint_;
  engine::Ref<engine::Button> playersTab_;
  engine::Ref<engine::Button> clansTab_;
  engine::Ref<LeaderboardListView> playersView_;
  engine::Ref<LeaderboardListView> clansView_;
  engine::Ref<engine::GameObject> loadingOverlay_;
  engine::Ref<engine::GameObject> spinner_;
  engine::Ref<LayoutContainer> layout_;
  std::unique_ptr<SeasonLeaderboard> players_;
  std::unique_ptr<ClanLeaderboardList> clans_;
  int selectedTab_ = kPlayersTab;
  engine::Color accent_ = engine::Color::white();
  engine::Routine hintTimer_;
  int hintFrame_ = -1;
  bool spacers_ = false;
  bool suspended_ = false;
  bool emptyLoading_ = false;
  bool shutDown_ = false;
  bool subscribed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
