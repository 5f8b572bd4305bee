/*
 * Runs two windows. The leaderboard window builds a panel per season on first use, moves one
 * shared set of widgets between them, and drives a countdown from the event hub's tick; `shown_`
 * decides which panel's lists count as active, so it is set before a panel refreshes. The finish
 * window takes a season finish event and walks its pages by step number, skipping steps that have
 * nothing to show. A page's Done signal advances the walk, and running past the last step closes
 * the window.
 */
#include "online/seasons/season_windows.h"

#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/seasons/league_service.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/pack_shop.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"

namespace riposte {

namespace {

// The tab the window opened last, for its next opening, when there is no profile to keep it.
bool lastTabWasCurrent = true;

// Writes both places, so the choice survives within the process even while no profile is loaded;
// `LastTabWasCurrent` prefers the profile's value when there is one.
void SaveLastTab(bool current) {
  lastTabWasCurrent = current;
  if (const auto& profile = GameData::Profile()) profile->SetSeasonTabCurrent(current);
}

constexpr const char* kDaysAlias = "unit_days";
constexpr const char* kHoursAlias = "unit_hours";
constexpr const char* kMinutesAlias = "unit_minutes";

std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Null when the service, the league or its season is missing. The pointer is borrowed from the
// league's data and keeps nothing alive, so read it at once and don't store it.
const protocol::Season* CurrentSeason() {
  const auto leagues = OnlineServices::Current().Leagues();
  if (!leagues || !leagues->CurrentLeague()) return nullptr;
  return leagues->CurrentLeague()->get_current_season().get();
}

}  // namespace

// ---- window 27 ----

bool SeasonLeaderboardWindow::LastTabWasCurrent() {
  if (const auto& profile = GameData::Profile()) return profile->IsSeasonTabCurrent();
  return lastTabWasCurrent;
}

// Each part is floored and smaller units are dropped: 93784 seconds gives 1 day and 2 hours, 7384
// gives 2 hours and 3 minutes, 184 gives "03:04". Negative input counts as zero and gives "00:00".
std::string SeasonLeaderboardWindow::FormatCountdown(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds >= 86400) {
    return std::to_string(seconds / 86400) + Localization::Get(kDaysAlias) + " " + std::to_string(seconds % 86400 / 3600) +
           Localization::Get(kHoursAlias);
  }
  if (seconds >= 3600) {
    return std::to_string(seconds / 3600) + Localization::Get(kHoursAlias) + " " + std::to_string(seconds % 3600 / 60) +
           Localization::Get(kMinutesAlias);
  }
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// The panel's object goes under the content area and takes its size, or under the window itself
// when there is no content area. Both panels get the same tabs, overlay, layout and row templates,
// which is why just one may be active at a time.
engine::Ref<LeaderboardPanel> SeasonLeaderboardWindow::MakePanel(bool current) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(current ? kCurrentPanelName : kPreviousPanelName,
                                                                      contentArea ? contentArea->transform() : transform());
  if (contentArea) object->GetComponent<engine::RectTransform>()->set_sizeDelta(contentArea->sizeDelta());
  auto panel = object->AddComponent<LeaderboardPanel>();
  panel->SetSeason(current ? LeaderboardPanel::Season::Current : LeaderboardPanel::Season::Previous);
  LeaderboardPanel::Host host;
  host.restoreScroll = [this](const std::string& key) { SetScrollKey(key); };
  // The panel asks this back through the host, since it can't know by itself whether it is the one
  // on show. The answer follows `shown_` at the moment of the call, not at creation.
  host.showsPlayers = [this](const LeaderboardPanel& shownPanel) {
    return shown_.get() == &shownPanel && shownPanel.CurrentTab() != LeaderboardPanel::kClansTab;
  };
  panel->Init(std::move(host), object->GetComponent<engine::RectTransform>(), lockedHint, playersTab, clansTab,
              loadingOverlay, spinner, layout, playersTemplate);
  panel->InitClans(clansTemplate, [this](const ClanLeaderboardList& list) { return IsActiveClanList(&list); });
  return panel;
}

void SeasonLeaderboardWindow::OpenFromArgs(const std::any& args) {
  (void)args;
  EnsureParts();
  Open("", kConfirmCaption, kSecondCaption, 2);
  countdownEnd_ = 0;
  if (spinner) spinner->SetActive(true);
  if (loadingOverlay) loadingOverlay->SetActive(true);
  if (layout) layout->Rebuild();
  scrollKey_ = kStartScrollKey;
  if (currentTab) {
    // Old listeners go first, because opening the same window again would otherwise make one click
    // switch tabs twice.
    currentTab->onClick().RemoveAllListeners();
    currentTab->onClick().AddListener([this] { ShowCurrentSeason(); });
  }
  if (previousTab) {
    previousTab->onClick().RemoveAllListeners();
    previousTab->onClick().AddListener([this] { ShowPreviousSeason(); });
  }
  SetTabsEnabled(true);
  if (countdownLabel) countdownLabel->SetAlias(kCountdownAlias);
  if (finishedLabel) finishedLabel->SetAlias(kFinishedAlias);
  // Server times are in milliseconds and the countdown in seconds: 90500 ms left starts it at 90.
  // A finish time already past gives no countdown, and the label keeps its plain alias.
  if (const protocol::Season* season = CurrentSeason(); season && season->get_finish_time()) {
    StartCountdown((season->get_finish_time()->get_value() - OnlineClient::ServerNowMs()) / 1000);
  }
  if (LastTabWasCurrent()) {
    ShowCurrentSeason();
  } else {
    ShowPreviousSeason();
  }
}

void SeasonLeaderboardWindow::ShowCurrentSeason() { ShowTab(true); }

void SeasonLeaderboardWindow::ShowPreviousSeason() { ShowTab(false); }

void SeasonLeaderboardWindow::ShowTab(bool current) {
  if (layout) layout->Rebuild();
  // References to the members, so the panel made below is stored in `current_` or `previous_` and
  // reused on the next switch.
  engine::Ref<LeaderboardPanel>& wanted = current ? current_ : previous_;
  engine::Ref<LeaderboardPanel>& other = current ? previous_ : current_;
  if (!wanted) wanted = MakePanel(current);
  // Must come before the refreshes: the panels' callbacks compare against `shown_`, so from here
  // the wanted panel counts as active and the other one does not.
  shown_ = wanted;
  SaveLastTab(current);
  // Carries the players or clans choice across seasons: with clans open in the other panel, this
  // one opens on clans too. If the other panel was never made, players is the start.
  const int mode = other ? other->CurrentTab() : LeaderboardPanel::kPlayersTab;
  wanted->gameObject()->SetActive(true);
  wanted->Refresh();
  wanted->SelectTab(mode);
  if (other) {
    other->Refresh();
    other->gameObject()->SetActive(false);
  }
  if (finishedLabel) finishedLabel->gameObject()->SetActive(!current);
  if (countdownLabel) countdownLabel->gameObject()->SetActive(current);
  // Passes the stored flag back in to recompute both buttons now that `shown_` has changed.
  SetTabsEnabled(tabsEnabled_);
}

void SeasonLeaderboardWindow::SetTabsEnabled(bool enabled) {
  tabsEnabled_ = enabled;
  // The tab already on show can't be clicked, and with no panel yet the current season counts as
  // shown. The previous tab also needs a previous season id above zero.
  const bool onCurrent = !shown_ || shown_.get() == current_.get();
  if (currentTab) currentTab->set_interactable(enabled && !onCurrent);
  if (previousTab) previousTab->set_interactable(enabled && onCurrent && PlayerState::GetPrevSeasonId() > 0);
}

bool SeasonLeaderboardWindow::IsActivePlayerList(const SeasonLeaderboard* list) const {
  return shown_ && shown_->PlayersList() == list && shown_->CurrentTab() != LeaderboardPanel::kClansTab;
}

// Stricter than the players check: the window's own object must also be active in the hierarchy,
// so a clan list in a hidden window is not active.
bool SeasonLeaderboardWindow::IsActiveClanList(const ClanLeaderboardList* list) const {
  return shown_ && list && shown_->ClansList() == list && shown_->CurrentTab() == LeaderboardPanel::kClansTab &&
         gameObject() && gameObject()->activeInHierarchy();
}

void SeasonLeaderboardWindow::SetScrollKey(const std::string& key) {
  scrollKey_ = key;
  // A key with no saved offset leaves the scroll position as it is.
  const auto found = scrolls_.find(key);
  if (found != scrolls_.end() && layout) layout->SetScrollOffset(found->second);
}

void SeasonLeaderboardWindow::SaveScroll() {
  // An empty list is not saved, so its offset can't overwrite the position remembered for the same
  // key when it had rows.
  if (!layout || scrollKey_.empty() || layout->content() == nullptr || layout->content()->childCount() == 0) return;
  scrolls_[scrollKey_] = layout->GetScrollOffset();
}

// With no league this answers true, but a league without a season or finish time answers false.
// Otherwise true under one second before the finish and after it: 999 ms left is ending, 1000 ms
// is not.
bool SeasonLeaderboardWindow::IsSeasonEnding() {
  const auto leagues = OnlineServices::Current().Leagues();
  if (!leagues || !leagues->CurrentLeague()) return true;
  const protocol::Season* season = CurrentSeason();
  if (!season || !season->get_finish_time()) return false;
  return season->get_finish_time()->get_value() - OnlineClient::ServerNowMs() < 1000;
}

void SeasonLeaderboardWindow::PrepareLeaderboard() {
  if (!shown_) ShowCurrentSeason();
}

void SeasonLeaderboardWindow::SelectFirstTab(int tab) {
  // Does nothing until a panel is shown, so `PrepareLeaderboard` has to run first. Zero and
  // negative tabs mean players.
  if (shown_) shown_->SelectTab(tab <= 0 ? LeaderboardPanel::kPlayersTab : tab);
}

void SeasonLeaderboardWindow::StartCountdown(std::int64_t secondsLeft) {
  if (secondsLeft <= 0) return;
  // Kept as an absolute server time, so a late or missed tick doesn't make the countdown drift.
  countdownEnd_ = OnlineClient::ServerNowSeconds() + secondsLeft;
  // Restarting a running countdown moves just its end; a second listener would not be matched by
  // the single removal in `StopCountdown`.
  if (!ticking_) {
    if (auto hub = EventHub::Instance()) {
      hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &SeasonLeaderboardWindow::OnSecond));
      ticking_ = true;
    }
  }
  UpdateCountdown();
}

void SeasonLeaderboardWindow::OnSecond(HubEvent&) { UpdateCountdown(); }

void SeasonLeaderboardWindow::UpdateCountdown() {
  std::int64_t left = countdownEnd_ - OnlineClient::ServerNowSeconds();
  if (left < 0) left = 0;
  if (countdownLabel) countdownLabel->SetText(Localization::Get(kCountdownAlias) + " " + FormatCountdown(left));
  // Reaching zero shows "00:00" once and then drops the tick listener.
  if (left == 0) StopCountdown();
}

void SeasonLeaderboardWindow::StopCountdown() {
  // Closing and destruction both come here, and the flag makes the second call harmless.
  if (!ticking_) return;
  ticking_ = false;
  if (auto hub = EventHub::Instance()) {
    hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &SeasonLeaderboardWindow::OnSecond));
  }
}

void SeasonLeaderboardWindow::CloseWithResult(const WindowResult& result) {
  StopCountdown();
  OnlineWindowBase::CloseWithResult(result);
}

void SeasonLeaderboardWindow::OnDestroy() {
  StopCountdown();
  OnlineWindowBase::OnDestroy();
}

// ---- window 28 ----

namespace {

// `any_cast` matches the exact type, so a pointer to a non-const event needs its own try. The
// pointer form gives null on a mismatch instead of throwing, and a held null pointer also comes
// out as null.
std::shared_ptr<const protocol::SeasonFinishEvent> FinishEventIn(const std::any& data) {
  if (const auto* event = std::any_cast<std::shared_ptr<const protocol::SeasonFinishEvent>>(&data)) return *event;
  if (const auto* event = std::any_cast<std::shared_ptr<protocol::SeasonFinishEvent>>(&data)) return *event;
  return nullptr;
}

}  // namespace

bool SeasonFinishWindow::AcceptsFinishData(const std::any& data) const { return FinishEventIn(data) != nullptr; }

void SeasonFinishWindow::SetFinishData(const std::any& data) {
  auto event = FinishEventIn(data);
  if (!event) {
    // Nothing to walk: the window goes again rather than showing empty pages.
    Log::Error("SeasonFinishWindow: no season finish to show");
    CloseWithResult(0);
    return;
  }
  SetData(std::move(event));
}

std::int32_t SeasonFinishWindow::RewardSeasonOf(const protocol::SeasonFinishEvent& event) {
  const auto& league = event.get_finished_league();
  const auto& season = league ? league->get_current_season() : nullptr;
  if (season) return season->get_season_id();
  return PlayerState::GetPrevSeasonId();
}

std::vector<SeasonResultPage*> SeasonFinishWindow::Pages() const {
  return {leaguePage.get(), standingsPage.get(), chestPage.get(), contentsPage.get(), danPage.get(), badgePage.get()};
}

void SeasonFinishWindow::SetData(std::shared_ptr<const protocol::SeasonFinishEvent> event) {
  step_ = 0;
  shownSteps_.clear();
  lootApplied_ = false;
  event_ = std::move(event);
  EnsureParts();
  Open("", kConfirmCaption, kCancelCaption, 0);
  // Pages may be active in the prefab or from an earlier walk; each starts hidden and `ShowAt`
  // activates the one it needs.
  for (SeasonResultPage* page : Pages()) {
    if (page) page->gameObject()->SetActive(false);
  }
  ShowStep();
}

void SeasonFinishWindow::HideShown() {
  if (previewMarker) previewMarker->SetActive(false);
  if (!shown_) return;
  // Unsubscribed before it is hidden, so a page that is no longer shown can't advance the walk.
  shown_->Done().RemoveAll(this);
  shown_->gameObject()->SetActive(false);
  shown_ = nullptr;
}

void SeasonFinishWindow::NextStep() {
  ++step_;
  ShowStep();
}

void SeasonFinishWindow::ShowStep() {
  // A loop rather than recursion through `NextStep`. If step 2 has no chest, `ShowAt` returns
  // false and step 3 is tried at once; if step 1 finishes inside its own show, it is still
  // recorded in `shownSteps_` and step 2 follows.
  for (;; ++step_) {
    HideShown();
    if (step_ >= kSteps) {
      CloseWithResult(0);
      return;
    }
    inShow_ = true;
    finishedInShow_ = false;
    const bool shown = ShowAt(step_);
    inShow_ = false;
    if (!shown) continue;
    shownSteps_.push_back(step_);
    // A page done within its own show (nothing to show after all) moves on here, not deeper.
    if (!finishedInShow_) return;
  }
}

void SeasonFinishWindow::OnPageDone(bool) {
  // Inside `ShowAt` the signal is just noted, and `ShowStep` reads it after the call returns.
  // Later signals come from a page the player has been looking at and advance directly.
  if (inShow_) {
    finishedInShow_ = true;
    return;
  }
  NextStep();
}

bool SeasonFinishWindow::ShowAt(int step) {
  const protocol::SeasonReward* reward = event_ ? event_->get_reward().get() : nullptr;
  const protocol::Loot* loot = reward ? reward->get_loot().get() : nullptr;
  const auto& player = event_ ? event_->get_player() : nullptr;
  // Subscribes before the caller runs the page's Show, so a page that finishes during Show is
  // heard.
  auto open = [this](SeasonResultPage* page) {
    if (!page) return false;
    page->gameObject()->SetActive(true);
    shown_ = page;
    page->Done().Add(this, &SeasonFinishWindow::OnPageDone);
    return true;
  };
  switch (step) {
    case 0: {
      const auto& finished = event_ ? event_->get_finished_league() : nullptr;
      const auto& publicPlayer = player ? player->get_public_player() : nullptr;
      const auto& shortPlayer = publicPlayer ? publicPlayer->get_short_player() : nullptr;
      if (!finished || !shortPlayer || !leaguePage) return false;
      // Stays null when the player isn't among the finished league's players; the page is shown
      // all the same and receives the null.
      std::shared_ptr<const protocol::LeaguePlayer> own;
      for (const auto& entry : finished->get_players()) {
        if (entry && entry->get_player_id() == shortPlayer->get_player_id()) own = entry;
      }
      open(leaguePage.get());
      leaguePage->Show(own);
      return shown_ != nullptr;
    }
    case 1:
      if (!open(standingsPage.get())) return false;
      standingsPage->Show();
      return shown_ != nullptr;
    case 2: {
      const LootContainerDef* record = nullptr;
      if (loot && loot->get_loot_container_name() && !loot->get_loot_container_name()->empty()) {
        const auto content = GameContent::Service();
        // A name the content doesn't know is logged and then treated like no chest: the step is
        // skipped unless the preview flag is on.
        record = content ? content->FindRecord(*loot->get_loot_container_name()) : nullptr;
        if (!record) Log::Error("SeasonFinishWindow: no container " + *loot->get_loot_container_name());
      }
      if (!record && !previewChest) return false;
      if (!record && previewMarker) previewMarker->SetActive(true);
      if (!open(chestPage.get())) return false;
      chestPage->Show(record);
      return shown_ != nullptr;
    }
    case 3: {
      if (!loot) return false;
      // A reconnection or a restart brings the same finish again: its loot reached the profile
      // the first time.
      const std::int32_t season = RewardSeasonOf(*event_);
      const auto& profile = GameData::Profile();
      if (!profile || !profile->HasRewardedSeason() || profile->GetRewardedSeason() != season) {
        // The event is const, so a copy goes to the shop while the page below shows the event's
        // own loot. This happens before the page opens, so a missing contents page doesn't cost
        // the player the reward.
        protocol::Loot applied = *loot;
        PackShop::Instance().ApplyLoot(applied);
        lootApplied_ = true;
        if (profile) profile->SetRewardedSeason(season);
      } else {
        Log::Info("SeasonFinishWindow: the reward of season " + std::to_string(season) + " was applied before");
      }
      if (!open(contentsPage.get())) return false;
      contentsPage->Show(*loot);
      return shown_ != nullptr;
    }
    case 4: {
      int dan = 0;
      if (reward && reward->get_dan_changed()) {
        // The dan comes from the event's player when present, else from the local player state.
        const auto& publicPlayer = player ? player->get_public_player() : nullptr;
        const auto& shortPlayer = publicPlayer ? publicPlayer->get_short_player() : nullptr;
        dan = shortPlayer ? shortPlayer->get_dan() : PlayerState::GetDan();
      } else if (previewDan) {
        if (previewMarker) previewMarker->SetActive(true);
        dan = RandomUtils::Range(2, 7);
      } else {
        return false;
      }
      if (!open(danPage.get())) return false;
      danPage->Show(dan);
      return shown_ != nullptr;
    }
    case 5: {
      const auto seasons = OnlineServices::Current().Seasons();
      const PlaceReward* badge = seasons ? seasons->GetPrevSeasonReward(PlayerState::GetPlayerId()) : nullptr;
      if (!badge && !previewBadge) return false;
      if (!badge && previewMarker) previewMarker->SetActive(true);
      if (!open(badgePage.get())) return false;
      badgePage->Show(previewBadge, badge);
      return shown_ != nullptr;
    }
    default:
      return false;
  }
}

void SeasonFinishWindow::CloseWithResult(const WindowResult& result) {
  // Hiding a page or closing the base may lead back here; the flag is set before either, so the
  // base close runs once.
  if (closing_) return;
  closing_ = true;
  HideShown();
  OnlineWindowBase::CloseWithResult(result);
}

}  // namespace riposte
