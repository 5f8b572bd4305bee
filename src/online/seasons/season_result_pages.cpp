/*
 * Fills the pages that take a player through the end of a season: league result, final standings,
 * reward container, its contents, new dan and leaderboard reward. Each page's Show sets the two
 * shared buttons through SetupButtons and then its own views, mostly skipping references that are
 * not set. OnFirstButton is the way onward, reached by a tap, by a window's result or directly
 * when there is nothing to show. Animations are handed to AddTween and end with the page in
 * OnDisable, while handlers on longer-lived services are removed by the page that added them.
 */
#include "online/seasons/season_result_pages.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_facade.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight_view/reward_panels.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/online_hosts.h"
#include "online/player_state.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/seasons/league_window.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_windows.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"
#include "ui/ui_palette.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace {

namespace tw = engine::tween;

const engine::Color kDarkText(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);
const engine::Color kLightText(210.0f / 255.0f, 178.0f / 255.0f, 117.0f / 255.0f, 1.0f);

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

void Colour(const engine::Ref<LabelAlias>& label, const engine::Color& colour) {
  if (label) label->set_color(colour);
}

void Uniform(const engine::Ref<engine::Transform>& transform, float scale) {
  if (transform) transform->set_localScale({scale, scale, scale});
}

}  // namespace

// ---- the base ----

void SeasonResultPage::SetupButtons(bool firstOn, int firstStyle, const std::string& firstAlias, bool secondOn,
                                    int secondStyle, const std::string& secondAlias) {
  // Show may run again on the same page; wiring once keeps a tap from calling the handler twice.
  if (!wired_) {
    wired_ = true;
    if (firstButton) firstButton->onClick().AddListener([this] { OnFirstButton(); });
    if (secondButton) secondButton->onClick().AddListener([this] { OnSecondButton(); });
  }
  // A button that is off keeps its former caption and style, and just its object is hidden.
  if (firstOn) {
    if (firstCaption) firstCaption->SetAlias(firstAlias);
    firstStyle_ = firstStyle;
  }
  if (secondOn) {
    if (secondCaption) secondCaption->SetAlias(secondAlias);
    secondStyle_ = secondStyle;
  }
  if (firstButton) firstButton->gameObject()->SetActive(firstOn);
  if (secondButton) secondButton->gameObject()->SetActive(secondOn);
}

void SeasonResultPage::KillTweens() {
  // The callbacks in these sequences hold the page by a bare pointer, and one sequence loops
  // without end, so they must be stopped when the page goes.
  for (const auto& running : tweens_) {
    if (running) running->Kill();
  }
  tweens_.clear();
}

void SeasonResultPage::OnDisable() {
  KillTweens();
  UiBehaviourBase::OnDisable();
}

// ---- league result ----

void SeasonLeaguePage::Show(std::shared_ptr<const protocol::LeaguePlayer> player) {
  SetupButtons(true, kOrdinaryStyle, kContinueAlias, false, kOrdinaryStyle, "");
  if (loadingOverlay) {
    if (auto graphic = loadingOverlay->GetComponent<engine::Graphic>()) graphic->set_color(kDarkText);
  }
  const std::int32_t rating = player ? player->get_rating() : 0;
  const auto content = GameContent::Service();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  // Without content, a season table or a league for the player's dan there is no bound to compare
  // with. The page then moves on as if its button had been tapped, before any handler is added.
  const LeagueDef* dan = table ? table->FindLeague(PlayerState::GetDan()) : nullptr;
  if (!dan) {
    OnFirstButton();
    return;
  }
  // Drops the handlers of an earlier Show, so that one answer is not handled twice.
  RemoveHandlers();
  // The handlers go in before GetPrevRows below, because that call may send the request whose
  // answer comes back through these events.
  if (const auto seasons = OnlineServices::Current().Seasons()) {
    seasons->PrevPlayersLoaded.Add(this, &SeasonLeaguePage::OnRowsLoaded);
    seasons->PrevPlayersUnavailable.Add(this, &SeasonLeaguePage::OnRowsUnavailable);
    listening_ = true;
  }
  if (titleLabel) titleLabel->SetAliasValue(kTitleAlias);
  // The bound itself counts as ranked: with a minimum of 1500, a rating of 1499 is below and 1500
  // is ranked. A null player is rated 0.
  resultAlias_ = rating < dan->MinRating() ? kBelowAlias : kRankedAlias;
  if (resultLabel) resultLabel->SetAliasValue(resultAlias_);
  if (noteLabel) noteLabel->SetAliasValue(kNoteAlias);

  if (container) {
    container->Rebuild();
    container->ReleaseAll();
    container->set_enabled(true);
  }
  if (!listView) return;
  listView->Init(nullptr, loadingOverlay, spinner, container);
  const auto seasons = OnlineServices::Current().Seasons();
  // Null here may just mean not answered yet; the rows then arrive later through OnRowsLoaded.
  const auto rows = seasons ? seasons->GetPrevRows(SeasonLeaderboardService::kPlayers) : nullptr;
  leaderboard_ = std::make_unique<SeasonLeaderboard>(listView, container, rowTemplate, false);
  leaderboard_->SetMaxEntries(kTopEntries);
  // Rows cached already: nothing else ends the loading state, so the build does.
  listView->SetLoading(true);
  // The callback holds the view rather than the page, and checks it in case it is gone when the
  // build ends.
  leaderboard_->SetRows(rows, [view = listView] {
    if (view) view->SetLoading(false);
  });
  listView->gameObject()->SetActive(true);
}

void SeasonLeaguePage::OnRowsLoaded(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows) {
  // The loading state ends before the null check, so the spinner stops on an empty answer too.
  if (listView) listView->SetLoading(false);
  if (!rows) {
    Log::Error("SeasonLeaguePage: no previous season rows");
    return;
  }
  FillRows(std::move(rows));
}

void SeasonLeaguePage::OnRowsUnavailable(std::shared_ptr<const protocol::SeasonLeaderboardRows>) {
  if (listView) listView->SetLoading(false);
  Log::Error("SeasonLeaguePage: no previous season to show");
}

void SeasonLeaguePage::FillRows(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows) {
  // Rows can be placed only once Show has made the leaderboard; before that they are ignored.
  if (leaderboard_) leaderboard_->SetRows(std::move(rows));
}

void SeasonLeaguePage::RemoveHandlers() {
  // The flag makes a repeated call harmless: Show and OnDisable both come through here.
  if (!listening_) return;
  listening_ = false;
  if (const auto seasons = OnlineServices::Current().Seasons()) {
    seasons->PrevPlayersLoaded.RemoveAll(this);
    seasons->PrevPlayersUnavailable.RemoveAll(this);
  }
}

void SeasonLeaguePage::OnDisable() {
  RemoveHandlers();
  SeasonResultPage::OnDisable();
}

// ---- finished league standings ----

void SeasonLeagueWindowPage::Show() {
  // Both buttons stay off, since this page moves on when the league window reports its result.
  SetupButtons(false, kOrdinaryStyle, "", false, kOrdinaryStyle, "");
  opened_ = WindowHelpers::ShowLeague();
  if (opened_) {
    auto* league = dynamic_cast<LeagueWindow*>(opened_.get());
    if (!league) {
      Log::Error("SeasonLeagueWindowPage: window 26 is not a league window");
    } else {
      league->AddHandler(WindowBase::kResultEvent, WindowBase::Callback(this, [this](WindowResult) {
                           // The reference is let go before moving on, so the page no longer holds
                           // the closed window.
                           opened_ = nullptr;
                           OnFirstButton();
                         }));
      // The window is switched to the previous season, the one whose standings are finished.
      league->OnPreviousTabClicked();
    }
  }
  Colour(statusLabel, kDarkText);
  if (statusLabel) statusLabel->SetAliasValue(kStatusAlias);
}

// ---- reward container ----

std::string SeasonLootContainerPage::ShineAnimation(const std::string& kind) {
  std::string lower = kind;
  // The cast through unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::pair<const char*, const char*> kKeywords[] = {
      {"gold", "shine_gold"}, {"silver", "shine_silver"}, {"bronze", "shine_bronze"}, {"wood", "shine_wood"}};
  for (const auto& [keyword, animation] : kKeywords) {
    // The first keyword in table order wins, wherever it stands in the text: "Golden Wood" gives
    // shine_gold. A text with no keyword is returned in lower case, so "Iron" gives "iron".
    if (lower.find(keyword) != std::string::npos) return animation;
  }
  return lower;
}

void SeasonLootContainerPage::Show(const LootContainerDef* record) {
  SetupButtons(false, kOrdinaryStyle, "", false, kOrdinaryStyle, "");
  // The pointer is kept and read again in OnPoppedIn when the pop ends, so the definition must
  // live at least that long.
  record_ = record;
  played_.clear();
  if (record_) {
    SoundFacade::Play(std::string(kSoundPrefix) + record_->name() + kSoundSuffix, false, 1.0f, 1.0f);
    if (containerImage) containerImage->SetPath(record_->imageName);
  }
  SetActive(shine, false);
  if (openButton) {
    openButton->onClick().RemoveAllListeners();
    openButton->onClick().AddListener([this] { OnFirstButton(); });
    // Locked until OnPoppedIn, so the container cannot be opened while it is still growing.
    openButton->set_interactable(false);
  }
  if (containerImage) {
    Uniform(containerImage->transform(), 0.01f);
    auto pop = tw::DOTween::Sequence();
    pop->Append(tw::DOScale(containerImage->transform(), kPopScale, kPopSeconds));
    pop->AppendCallback([this] { OnPoppedIn(); });
    AddTween(pop);
  } else {
    // With no image there is no animation to wait for, and the button would stay locked without
    // this call.
    OnPoppedIn();
  }
  if (firstRay) {
    firstRay->SetPath(kRaysPath);
    firstRay->transform()->set_localEulerAngles({0.0f, 0.0f, 0.0f});
  }
  if (secondRay) {
    secondRay->SetPath(kRaysPath);
    Uniform(secondRay->transform(), 1.0f);
    // The second ray starts 22.5 degrees ahead, and as Update turns both by the same angle the
    // offset stays.
    secondRay->transform()->set_localEulerAngles({0.0f, 0.0f, 22.5f});
    auto pulse = tw::DOTween::Sequence();
    pulse->Append(tw::DOScale(secondRay->transform(), 0.5f, 1.0f));
    pulse->AppendInterval(0.1f);
    pulse->Append(tw::DOScale(secondRay->transform(), 1.0f, 1.0f));
    pulse->AppendInterval(0.1f);
    // One round takes 2.2 seconds: 1 down to half size, 0.1 of rest, 1 back up and 0.1 of rest. It
    // repeats until KillTweens.
    pulse->SetLoops(-1, tw::LoopType::Restart);
    AddTween(pulse);
  }
}

void SeasonLootContainerPage::OnPoppedIn() {
  if (openButton) openButton->set_interactable(true);
  // A missing record or an empty icon text leaves the shine off, though the button is already
  // unlocked.
  if (!record_ || record_->iconText.empty()) return;
  played_ = ShineAnimation(record_->iconText);
  SetActive(shine, true);
}

void SeasonLootContainerPage::Update() {
  // Scaled by the frame time, so the rays turn at the same speed at any frame rate.
  const float turn = engine::Time::deltaTime() * kRayDegreesPerSecond;
  for (const auto& ray : {firstRay, secondRay}) {
    if (ray) ray->transform()->Rotate(0.0f, 0.0f, turn);
  }
}

// ---- reward contents ----

void SeasonLootPage::Show(const protocol::Loot& loot) {
  SetupButtons(true, kHighlightedStyle, kCollectAlias, false, kOrdinaryStyle, "");
  if (lootView) {
    // A page shown again starts an empty row.
    lootView->Clear();
    lootView->ShowLoot(loot);
  }
  OnlineHost::Current().RefreshHub();
}

// ---- new dan ----

void SeasonDanPage::Show(int dan) {
  SetupButtons(true, kOrdinaryStyle, kContinueAlias, false, kOrdinaryStyle, "");
  // Everything that appears later is hidden first, so a page shown again starts from the
  // beginning.
  SetActive(aura, false);
  SetActive(burst, false);
  SetActive(glow, false);
  if (badge) {
    badge->SetPath(kBadgePath);
    badge->gameObject()->SetActive(false);
  }
  if (titleLabel) titleLabel->SetAliasValue(kTitleAlias);
  Colour(titleLabel, kLightText);
  if (danLabel) {
    danLabel->SetText(std::to_string(dan));
    danLabel->set_color(kDarkText);
    danLabel->gameObject()->SetActive(false);
  }
  SetActive(burst, true);
  // Each of the four sequences counts its delay from this Show, so they run side by side. This one
  // swaps the burst for the aura after kBurstEnds seconds.
  auto burstRun = tw::DOTween::Sequence();
  burstRun->AppendInterval(kBurstEnds);
  burstRun->AppendCallback([this] { SetActive(burst, false); });
  burstRun->AppendCallback([this] { SetActive(aura, true); });
  AddTween(burstRun);
  if (badge) {
    // The small scale is set while the badge is still hidden; it appears at 0.3 and grows to 0.6
    // over 1.22 seconds.
    Uniform(badge->transform(), 0.3f);
    auto grow = tw::DOTween::Sequence();
    grow->AppendInterval(kBadgeAt);
    grow->AppendCallback([this] { SetShown(badge, true); });
    grow->Append(tw::DOScale(badge->transform(), 0.6f, 1.22f));
    AddTween(grow);
  }
  if (danLabel) {
    // The number starts almost at nothing and snaps to full size within 0.1 seconds of appearing.
    Uniform(danLabel->transform(), 0.001f);
    auto pop = tw::DOTween::Sequence();
    pop->AppendInterval(kNumberAt);
    pop->AppendCallback([this] { SetShown(danLabel, true); });
    pop->Append(tw::DOScale(danLabel->transform(), 1.0f, 0.1f));
    AddTween(pop);
  }
  auto glowRun = tw::DOTween::Sequence();
  glowRun->AppendInterval(kGlowAt);
  glowRun->AppendCallback([this] { SetActive(glow, true); });
  glowRun->AppendInterval(kGlowAt);
  AddTween(glowRun);
}

// ---- leaderboard reward ----

void SeasonRewardPage::Show(bool preview, const PlaceReward* reward) {
  SetupButtons(true, kHighlightedStyle, kLeaderboardAlias, true, kOrdinaryStyle, kContinueAlias);
  if (titleLabel) titleLabel->SetAliasValue(kTitleAlias);
  Colour(titleLabel, kLightText);
  // A real reward takes precedence over the preview. With neither, the image and the place label
  // are left as they are.
  if (reward) {
    if (rewardImage) rewardImage->SetPath(reward->icon);
    const auto seasons = OnlineServices::Current().Seasons();
    // The place is 0 when there is no service or the player is not in the previous season's rows.
    const int place = seasons ? seasons->GetPrevPlace(PlayerState::GetPlayerId()) : 0;
    if (placeLabel) {
      placeLabel->SetText(std::to_string(place));
      placeLabel->set_color(reward->colour);
    }
  } else if (preview) {
    if (rewardImage) rewardImage->SetPath(kPlaceholderImage);
    if (placeLabel) {
      placeLabel->SetText(std::to_string(RandomUtils::Range(1, 5)));
      placeLabel->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
  }
}

void SeasonRewardPage::OnFirstButton() {
  opened_ = WindowHelpers::ShowSeasonWindow27();
  // If the window does not open, no close event will follow, so the page finishes at once.
  if (!opened_) {
    Finish();
    return;
  }
  // Another tap must not subscribe again, or one close would be handled twice.
  if (!listening_) {
    WindowManager::Instance().WindowClosed().Add(this, &SeasonRewardPage::OnWindowClosed);
    listening_ = true;
  }
  // Window 27 opens on its leaderboard panel, at the first tab.
  if (auto* board = dynamic_cast<SeasonLeaderboardWindow*>(opened_.get())) {
    board->PrepareLeaderboard();
    board->SelectFirstTab(0);
  }
}

void SeasonRewardPage::OnWindowClosed(const WindowRef& window) {
  // The event reports other windows as well; only the one this page opened ends it.
  if (!opened_ || window.get() != opened_.get()) return;
  // The handler and the reference are cleared before Finish, so nothing of this visit is left once
  // the page moves on.
  WindowManager::Instance().WindowClosed().RemoveAll(this);
  listening_ = false;
  opened_ = nullptr;
  Finish();
}

void SeasonRewardPage::OnDestroy() {
  // Existing is checked for null because the window manager may already be gone at teardown. The
  // handler must not outlive the page it points to.
  if (listening_ && WindowManager::Existing()) WindowManager::Existing()->WindowClosed().RemoveAll(this);
  listening_ = false;
  SeasonResultPage::OnDestroy();
}

}  // namespace riposte
