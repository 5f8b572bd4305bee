/*
 * Runs a season leaderboard with a players tab and a clans tab, whose two lists draw into one
 * shared layout. Selecting a tab calls Refresh, which stops both fills and hands the selected
 * tab's rows to its list; the list's callback then ends the loading state and restores the scroll.
 * Rows loaded later arrive through season service events, subscribed between OnEnable and
 * OnDisable. Call SetSeason first, then Init, then InitClans, as each uses what the one before has
 * set.
 */
#include "online/seasons/leaderboard_panel.h"

#include <utility>

#include "online/online_services.h"
#include "content/rules/settings_sections.h"
#include "core/sound/sound_cues.h"
#include "device/resources.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/lists/clan_leaderboard_list.h"
#include "online/player_state.h"
#include "online/seasons/clan_leaderboard_row.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/session/session_context.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "ui/collection_ui_settings.h"
#include "ui/lists/layout_container.h"

namespace riposte {

namespace {

// Waits, then hides only if the panel's alive token still exists. The callback holds a bare
// pointer to the panel, so the token has to be tested after the wait, not before it.
engine::Routine HideAfter(std::weak_ptr<bool> alive, float seconds, std::function<void()> hide) {
  co_yield engine::WaitForSeconds{seconds};
  if (alive.lock()) hide();
}

}  // namespace

// Must run before Init and InitClans, which pass the spacer setting to the lists as they are made,
// and before OnEnable, which picks the events by season.
void LeaderboardPanel::SetSeason(Season season) {
  season_ = season;
  spacers_ = season == Season::Previous;
  emptyLoading_ = season == Season::Previous;
}

// Also the first part of the key given to restoreScroll, which keeps the two seasons' scroll
// positions apart.
std::string LeaderboardPanel::PanelName() const {
  return season_ == Season::Previous ? "PrevSeasonLeaderboard" : "SeasonLeaderboard";
}

// Null without a season service, and the caller passes that null on to the list.
SeasonLeaderboardService::Rows LeaderboardPanel::RowsSource(int type) const {
  const auto seasons = OnlineServices::Current().Seasons();
  if (!seasons) return nullptr;
  return season_ == Season::Previous ? seasons->GetPrevRows(type) : seasons->GetCurrentRows(type);
}

// Both list views get the same overlay, spinner and layout, which is why PlaceTabs keeps just one
// of the view objects active.
engine::Ref<LeaderboardListView> LeaderboardPanel::MakeListView(const char* name) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(name, container_ ? container_->transform() : nullptr);
  if (container_) object->GetComponent<engine::RectTransform>()->set_sizeDelta(container_->sizeDelta());
  auto view = object->AddComponent<LeaderboardListView>();
  view->Init(engine::Ref<LeaderboardPanel>(this), loadingOverlay_, spinner_, layout_);
  return view;
}

// The list views are made before the lists that hold them, and the tabs are placed last because
// PlaceTabs switches both views.
void LeaderboardPanel::Init(Host host, engine::Ref<engine::RectTransform> container,
                            engine::Ref<engine::GameObject> lockedHint, engine::Ref<engine::Button> playersTab,
                            engine::Ref<engine::Button> clansTab, engine::Ref<engine::GameObject> loadingOverlay,
                            engine::Ref<engine::GameObject> spinner, engine::Ref<LayoutContainer> layout,
                            engine::Ref<LeaderboardRowView> playersTemplate) {
  host_ = std::move(host);
  container_ = std::move(container);
  lockedHint_ = std::move(lockedHint);
  playersTab_ = std::move(playersTab);
  clansTab_ = std::move(clansTab);
  loadingOverlay_ = std::move(loadingOverlay);
  spinner_ = std::move(spinner);
  layout_ = std::move(layout);
  // The cover keeps its own see-through alpha: it only lies over the list while it loads.
  const engine::Color accent = UiColours::Accent();
  if (auto cover = loadingOverlay_ ? loadingOverlay_->GetComponent<engine::Image>() : nullptr) {
    cover->set_color(engine::Color(accent.r, accent.g, accent.b, cover->color().a));
  }
  OnAccentColour(accent);
  // The buttons may outlive the panel. Each listener therefore holds only a weak token and touches
  // the panel after the token has proved alive.
  std::weak_ptr<bool> alive = alive_;
  if (playersTab_) {
    playersTab_->onClick().AddListener([this, alive] {
      if (alive.lock()) SelectPlayersTab(true);
    });
  }
  if (clansTab_) {
    clansTab_->onClick().AddListener([this, alive] {
      if (alive.lock()) SelectClansTab(true);
    });
  }
  playersView_ = MakeListView(kPlayersListName);
  players_ = std::make_unique<SeasonLeaderboard>(playersView_, layout_, std::move(playersTemplate), spacers_);
  // A host that gives no test counts as showing the players.
  players_->SetShownTest([this](const SeasonLeaderboard&) {
    return !host_.showsPlayers || host_.showsPlayers(*this);
  });
  clansView_ = MakeListView(kClansListName);
  // The tabs show the selected tab's picture from the start.
  PlaceTabs(selectedTab_ != kClansTab);
}

LeaderboardPanel::~LeaderboardPanel() = default;

// Needs the clans view and the layout that Init stored. Until this runs there is no clan list, and
// ShowClans finishes at once.
void LeaderboardPanel::InitClans(engine::Ref<ClanLeaderboardRow> rowTemplate,
                                 std::function<bool(const ClanLeaderboardList&)> shown) {
  clans_ = std::make_unique<ClanLeaderboardList>(
      std::make_shared<LayoutClanRows>(clansView_, layout_, std::move(rowTemplate)), spacers_);
  clans_->SetShownTest(std::move(shown));
}

// Looks at the panel's own active flag only, so a panel under a hidden parent still counts as
// shown. Null counts as not shown.
bool LeaderboardPanel::IsShown(const LeaderboardPanel* panel) {
  return panel && panel->gameObject() && panel->gameObject()->activeSelf();
}

// Switches tabs from code, hence without the click sound. Asking for the tab already selected just
// refills it, and a type that is not the clans tab leads to the players.
void LeaderboardPanel::SelectTab(int type) {
  if (type == selectedTab_) {
    Refresh();
  } else if (type == kClansTab) {
    SelectClansTab(false);
  } else {
    SelectPlayersTab(false);
  }
}

void LeaderboardPanel::PlaceTabs(bool playersSelected) {
  auto place = [](const engine::Ref<engine::Button>& tab, bool selected, const char* image, const char* selectedImage) {
    if (!tab) return;
    auto position = tab->transform()->localPosition();
    position.y = selected ? kSelectedTabY : kUnselectedTabY;
    tab->transform()->set_localPosition(position);
    // The tint changes only together with the sprite: if the picture cannot be loaded, the tab
    // keeps its old look and only its height shows the selection.
    if (auto picture = engine::RefCast<engine::Image>(tab->targetGraphic())) {
      if (auto sprite = device::Resources::Load<engine::Sprite>(selected ? selectedImage : image)) {
        picture->set_sprite(sprite);
        // The light unselected picture is dimmed so that its white caption still reads.
        picture->set_color(selected ? engine::Color::white() : kUnselectedTabTint);
      }
    }
  };
  place(playersTab_, playersSelected, kPlayersTabImage, kPlayersTabSelectedImage);
  place(clansTab_, !playersSelected, kClansTabImage, kClansTabSelectedImage);
  if (clansView_) clansView_->gameObject()->SetActive(!playersSelected);
  if (playersView_) playersView_->gameObject()->SetActive(playersSelected);
}

void LeaderboardPanel::SelectPlayersTab(bool withSound) {
  if (!IsShown(this)) return;
  // Set before Refresh, which reads it to decide which list to fill.
  selectedTab_ = kPlayersTab;
  PlaceTabs(true);
  Refresh();
  if (withSound) SoundCues::PlayClick(1.0f);
}

void LeaderboardPanel::SelectClansTab(bool withSound) {
  if (!IsShown(this)) return;
  // Before the tutorial is done the clans tab only shows the hint. The method returns before
  // anything is changed, so the players tab stays selected and filled.
  if (!PlayerState::IsTutorialDone()) {
    ShowLockedHint();
    return;
  }
  selectedTab_ = kClansTab;
  PlaceTabs(false);
  Refresh();
  if (withSound) SoundCues::PlayClick(1.0f);
}

// Hiding first also cancels the earlier timer. With a hint time of 3 seconds and taps at 0 and 2,
// the hint stays until 5; the old timer would have taken it away at 3.
void LeaderboardPanel::ShowLockedHint() {
  HideLockedHint();
  if (!lockedHint_) return;
  lockedHint_->SetActive(true);
  // Update compares against this frame to tell the opening press from a later one.
  hintFrame_ = engine::Time::frameCount();
  hintTimer_ = session_context::DefaultRunner().Add(HideAfter(alive_, UiTimings::GetHintSeconds(), [this] { HideLockedHint(); }));
}

void LeaderboardPanel::HideLockedHint() {
  // The timer may have finished by itself, so the runner is asked whether it still knows the job
  // before removing it.
  if (hintTimer_ && RunnerJob::Find(hintTimer_)) session_context::DefaultRunner().Remove(hintTimer_);
  hintTimer_ = engine::Routine();
  if (lockedHint_) lockedHint_->SetActive(false);
}

bool LeaderboardPanel::IsHintShown() const { return lockedHint_ && lockedHint_->activeSelf(); }

// Both fills stop first because the lists share a layout, and a fill still running for the other
// tab would mix its rows in. They stop even when the panel is hidden and nothing new is started.
void LeaderboardPanel::Refresh() {
  if (players_) players_->StopSpawning();
  if (clans_) clans_->StopFill();
  if (!IsShown(this)) return;
  if (selectedTab_ == kPlayersTab) {
    ShowPlayers(RowsSource(kPlayersTab));
  } else {
    ShowClans(RowsSource(kClansTab));
  }
}

// The loading flag goes up before the rows are handed over, so that the callback, whenever it
// comes, is the last to set it.
void LeaderboardPanel::ShowPlayers(SeasonLeaderboardService::Rows rows) {
  if (playersView_) playersView_->SetLoading(true);
  if (players_) players_->SetRows(std::move(rows), [this] { OnPlayersBuilt(); });
}

void LeaderboardPanel::ShowClans(SeasonLeaderboardService::Rows rows) {
  if (clansView_) clansView_->SetLoading(true);
  if (clans_) {
    clans_->SetRows(std::move(rows), [this] { OnClansBuilt(); });
  } else {
    // With no list to call back, the end step is run directly; otherwise the loading flag would be
    // left as set above.
    OnClansBuilt();
  }
}

// For the previous season an empty list keeps the loading state, while for the current one it ends
// and the list simply stays empty. A suspended panel skips all of this, so its loading flag stays
// up.
void LeaderboardPanel::OnPlayersBuilt() {
  if (suspended_) return;
  if (playersView_) playersView_->SetLoading(players_->IsEmpty() && emptyLoading_);
  if (host_.restoreScroll) host_.restoreScroll(PanelName() + kPlayersScrollSuffix);
  // Ends a scroll still in motion, which would otherwise carry the list away from the offset just
  // restored.
  if (layout_) layout_->StopMove();
}

void LeaderboardPanel::OnClansBuilt() {
  if (suspended_) return;
  // A missing clan list counts as an empty one.
  if (clansView_) clansView_->SetLoading(emptyLoading_ && (!clans_ || clans_->IsEmpty()));
  if (host_.restoreScroll) host_.restoreScroll(PanelName() + kClansScrollSuffix);
  if (layout_) layout_->StopMove();
}

// Null rows are only logged, so the list already on screen stays. After Shutdown rows are ignored,
// because the fills have been stopped and the layout hidden.
void LeaderboardPanel::OnPlayersRows(SeasonLeaderboardService::Rows rows) {
  if (shutDown_) return;
  if (rows) {
    ShowPlayers(rows);
  } else {
    Log::Error(PanelName() + ": no players rows");
  }
}

void LeaderboardPanel::OnClansRows(SeasonLeaderboardService::Rows rows) {
  if (shutDown_) return;
  if (rows) {
    ShowClans(rows);
  } else {
    Log::Error(PanelName() + ": no clans rows");
  }
}

// Nothing is redrawn: the list and its loading flag stay as they were.
void LeaderboardPanel::OnPlayersUnavailable(SeasonLeaderboardService::Rows) {
  Log::Error(PanelName() + ": no season to ask players rows for");
}

void LeaderboardPanel::OnClansUnavailable(SeasonLeaderboardService::Rows) {
  Log::Error(PanelName() + ": no season to ask clans rows for");
}

void LeaderboardPanel::Subscribe() {
  const auto seasons = OnlineServices::Current().Seasons();
  // Returning before the flag is set lets a later OnEnable try again when the season service was
  // not there yet.
  if (!seasons || subscribed_) return;
  subscribed_ = true;
  const bool prev = season_ == Season::Previous;
  (prev ? seasons->PrevPlayersLoaded : seasons->CurrentPlayersLoaded).Add(this, &LeaderboardPanel::OnPlayersRows);
  (prev ? seasons->PrevClansLoaded : seasons->CurrentClansLoaded).Add(this, &LeaderboardPanel::OnClansRows);
  (prev ? seasons->PrevPlayersUnavailable : seasons->CurrentPlayersUnavailable)
      .Add(this, &LeaderboardPanel::OnPlayersUnavailable);
  (prev ? seasons->PrevClansUnavailable : seasons->CurrentClansUnavailable)
      .Add(this, &LeaderboardPanel::OnClansUnavailable);
}

// Removes the panel from the events of both seasons, so the result does not depend on the season
// having stayed the same since Subscribe. The flag is cleared even when the service is already
// gone.
void LeaderboardPanel::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  const auto seasons = OnlineServices::Current().Seasons();
  if (!seasons) return;
  for (auto* event : {&seasons->CurrentPlayersLoaded, &seasons->CurrentClansLoaded, &seasons->PrevPlayersLoaded,
                      &seasons->PrevClansLoaded, &seasons->CurrentPlayersUnavailable,
                      &seasons->CurrentClansUnavailable, &seasons->PrevPlayersUnavailable,
                      &seasons->PrevClansUnavailable}) {
    event->RemoveAll(this);
  }
}

void LeaderboardPanel::OnEnable() {
  UiBehaviourBase::OnEnable();
  // Unsubscribing first keeps a repeated enable from registering twice, which would fill the list
  // twice for one answer.
  Unsubscribe();
  Subscribe();
}

void LeaderboardPanel::OnDisable() {
  Unsubscribe();
  UiBehaviourBase::OnDisable();
}

void LeaderboardPanel::Update() {
  // The press that showed the hint does not hide it.
  const bool pressed = engine::Input::anyKeyDown() || engine::Input::touchCount() > 0;
  // A hint shown in frame 100 ignores presses up to that frame; from frame 101 on a press hides
  // it.
  if (pressed && IsHintShown() && engine::Time::frameCount() > hintFrame_) HideLockedHint();
  // Only the selected tab's list saves, since the shared layout holds the offset of that list and
  // not of the other.
  if (selectedTab_ == kPlayersTab && players_) players_->SaveScrollOffset();
  if (selectedTab_ == kClansTab && clans_) clans_->SaveScrollOffset();
}

// Stops the panel's work but keeps its lists, which OnDestroy frees. Once the flag is set, rows
// that still arrive are dropped.
void LeaderboardPanel::Shutdown() {
  HideLockedHint();
  if (players_) players_->StopSpawning();
  if (clans_) clans_->StopFill();
  if (playersTab_) playersTab_->onClick().RemoveAllListeners();
  if (clansTab_) clansTab_->onClick().RemoveAllListeners();
  if (layout_) layout_->gameObject()->SetActive(false);
  shutDown_ = true;
  Unsubscribe();
}

void LeaderboardPanel::OnDestroy() {
  // Does nothing if OnDisable or Shutdown has already unsubscribed. It comes before the lists are
  // freed, so that no event can reach the panel without them.
  Unsubscribe();
  players_.reset();
  clans_.reset();
  UiBehaviourBase::OnDestroy();
}

}  // namespace riposte
