#pragma once
// Window 26: the standings of the running season's league and, on a second tab, of the league
// the player finished the previous season in; the season's countdown and the player's dan. The
// previous league is asked of the server once while none matching the player's record is held;
// the blocker of that request ends with its answer or with the window's close, whichever is
// first. A League push reaches the open window's list once the player has not dragged it for
// five seconds. Closes itself when the client goes offline.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/event_behaviour.h"
#include "online/common_ui/online_window_base.h"
#include "online/seasons/league_standings_list.h"
#include "online/session/request_result.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"

namespace riposte {

class LeagueRowView;

class LeagueWindow : public OnlineWindowBase {
 public:
  static constexpr const char* kTypeName = "LeagueWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/LeagueWindow";
  static constexpr int kWindowId = 26;
  static constexpr float kRebindSeconds = 5.0f;
  static constexpr int kTabInteractable = 0;
  static constexpr int kTabSelected = 2;

  engine::Ref<LabelAlias> danLabel;
  // The light ground the dark dan number stands on over the window's dark panel.
  engine::Ref<engine::GameObject> danBadge;
  engine::Ref<LabelAlias> countdownLabel;
  engine::Ref<LabelAlias> finishedLabel;
  engine::Ref<engine::GameObject> noPrevPlaceholder;
  engine::Ref<engine::Button> prevTabButton;
  engine::Ref<engine::Button> currentTabButton;
  engine::Ref<engine::Button> developerFillButton;
  // The window's own close (the base's pair is not used).
  engine::Ref<engine::Button> closeButton;
  engine::Ref<LeagueRowView> rowPrefab;
  engine::Ref<LayoutContainer> listContainer;

  const char* TypeName() const override { return kTypeName; }
  // The parts the prefab leaves out, built once.
  void EnsureParts();

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override { ShowContent(); }
  void ShowContent();
  void CloseWithResult(const WindowResult& result) override;
  void ShowCurrentLeague();
  void ShowPreviousLeague();
  void OnPreviousTabClicked() { RequestPreviousLeague(); }
  void OnCurrentTabClicked();
  void OnCloseClicked();
  void RequestPreviousLeague();
  void OnLeagueAnswer(const RequestResult& result);
  void UpdateCountdown();
  void CheckRebind(float deltaTime);
  // The current list's spacer entry (when its rows use spacers).
  void AddSpacerEntry() {
    if (currentList_) currentList_->AddSpacerEntry();
  }
  void Update() override;

  // No current league, or less than a second of it left.
  static bool IsSeasonOver();
  // The countdown's time text for that many seconds left (empty below 1).
  static std::string CountdownText(std::int64_t remaining);
  // Whether a previous league id is recent enough against the current league's id.
  static bool IsPrevLeagueAvailable(std::int64_t currentLeagueId, std::int64_t prevLeagueId, int maxAge);

  const engine::Ref<LeagueStandingsList>& CurrentList() const { return currentList_; }
  const engine::Ref<LeagueStandingsList>& PrevList() const { return prevList_; }
  bool PrevAvailable() const { return prevAvailable_; }
  bool ShowsPrevious() const { return showsPrevious_; }
  bool RequestPending() const { return requestPending_; }
  std::int64_t CountdownEnd() const { return countdownEnd_; }
  float RebindTimer() const { return rebindTimer_; }
  // Tests and the runner step the frame time themselves.
  void SetJobRunner(IJobRunner* runner) { runner_ = runner; }

 private:
  engine::Ref<LeagueStandingsList> MakeList(const char* name);
  void OnTick(HubEvent& event);
  void SetTabStates(bool currentSelected);
  void ReleaseBlocker();
  void PlaceDanLabel();

  engine::Ref<LeagueStandingsList> currentList_;
  engine::Ref<LeagueStandingsList> prevList_;
  std::int64_t countdownEnd_ = 0;
  bool prevAvailable_ = false;
  float rebindTimer_ = 0.0f;
  bool showsPrevious_ = false;
  bool ticking_ = false;
  bool requestPending_ = false;
  bool blockerHeld_ = false;
  IJobRunner* runner_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
