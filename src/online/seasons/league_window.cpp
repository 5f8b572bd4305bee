/*
 * Runs the league window with its tabs for the current and the previous league. Two
 * LeagueStandingsList objects share one container, so only the shown one may fill it: each switch
 * deactivates and stops the other, clears the container and then binds a league. The current
 * league comes from the league service; the previous one is requested from the server unless the
 * service already holds the right one. Update rebinds a replaced current league and keeps the dan
 * number on the status line, while hub ticks refresh the countdown. CloseWithResult undoes the
 * tick listener, the screen lock and the pending request.
 */
#include "online/seasons/league_window.h"

#include <algorithm>
#include <vector>

#include "core/screens/screen_manager.h"
#include "ui/text/text_links.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "data/content_service.h"
#include "device/build_config.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/seasons/league_row_view.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_parts.h"
#include "online/seasons/season_texts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "protocol/command_table.h"
#include "ui/text/localization.h"
#include "ui/text/text_formatter.h"

namespace riposte {

namespace st = season_texts;

namespace {

engine::Ref<engine::GameObject> LeagueWindowPart(const char* name, engine::GameObject& parent,
                                                 engine::Vector2 size, engine::Vector2 at) {
  return prefab_kit::Child(parent.transform(), name, size, at);
}

engine::Ref<LabelAlias> LeagueWindowText(const char* name, engine::GameObject& parent,
                                         engine::Vector2 size, engine::Vector2 at, int fontSize) {
  auto label = LeagueWindowPart(name, parent, size, at)->AddComponent<LabelAlias>();
  label->SetBaseFontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return label;
}

engine::Ref<engine::Button> Tab(const char* name, engine::GameObject& parent, engine::Vector2 at, const char* alias) {
  auto go = LeagueWindowPart(name, parent, {300.0f, 70.0f}, at);
  go->AddComponent<engine::Image>()->set_color(engine::Color(0.22f, 0.30f, 0.48f, 1.0f));
  auto button = go->AddComponent<engine::Button>();
  LeagueWindowText("Caption", *go, {290.0f, 64.0f}, {0.0f, 0.0f}, 28)->SetAlias(alias);
  return button;
}

std::shared_ptr<LeagueService> Leagues() { return OnlineServices::Current().Leagues(); }

}  // namespace

// Each part is made only where its member is still empty, so parts already bound or left from an
// earlier opening are kept and a repeated call adds nothing.
void LeagueWindow::EnsureParts() {
  engine::GameObject& parent = body ? *body : *gameObject();
  if (!currentTabButton) currentTabButton = Tab("CurrentTab", parent, {-160.0f, 330.0f}, "league_current");
  if (!prevTabButton) prevTabButton = Tab("PreviousTab", parent, {160.0f, 330.0f}, st::kWindowFirstCaption);
  if (!countdownLabel)
    countdownLabel = LeagueWindowText("Countdown", parent, {800.0f, 56.0f}, {0.0f, 260.0f}, 28);
  if (!finishedLabel)
    finishedLabel = LeagueWindowText("Finished", parent, {800.0f, 56.0f}, {0.0f, 260.0f}, 28);
  // The badge is made before the label, so the number draws on top of it.
  if (!danBadge) {
    danBadge = LeagueWindowPart("DanBadge", parent, {56.0f, 48.0f}, {330.0f, 260.0f});
    danBadge->AddComponent<engine::Image>()->set_color(engine::Color(0.93f, 0.89f, 0.80f, 1.0f));
    danBadge->SetActive(false);
  }
  if (!danLabel) danLabel = LeagueWindowText("Dan", parent, {80.0f, 56.0f}, {330.0f, 260.0f}, 30);
  if (!noPrevPlaceholder) {
    noPrevPlaceholder =
        LeagueWindowPart("NoPreviousLeague", parent, {800.0f, 300.0f}, {0.0f, -20.0f});
    auto text = LeagueWindowText("Text", *noPrevPlaceholder, {780.0f, 120.0f}, {0.0f, 0.0f}, 30);
    text->SetAlias("league_no_previous");
    // It shows on the list's light ground.
    text->set_color(engine::Color(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f));
    noPrevPlaceholder->SetActive(false);
  }
  if (!developerFillButton) {
    // Below the list's right end, beside the close button, and named.
    auto go = LeagueWindowPart("DeveloperFill", parent, {120.0f, 50.0f}, {340.0f, -352.0f});
    go->AddComponent<engine::Image>()->set_color(engine::Color(0.30f, 0.30f, 0.34f, 1.0f));
    developerFillButton = go->AddComponent<engine::Button>();
    LeagueWindowText("Caption", *go, {110.0f, 46.0f}, {0.0f, 0.0f}, 22)
        ->SetText(st::kDeveloperFillCaption);
    go->SetActive(false);
  }
  if (!listContainer) {
    listContainer = season_parts::List("ListView", parent, {880.0f, 560.0f}, {0.0f, -40.0f});
  }
  if (!closeButton) {
    closeButton = Tab("CloseButton", parent, {0.0f, -350.0f}, st::kWindowSecondCaption);
    closeButton->onClick().AddListener(this, &LeagueWindow::OnCloseClicked);
  }
  if (!rowPrefab) rowPrefab = LeagueRowView::Prefab();
}

void LeagueWindow::OnCloseClicked() { CloseWithResult(0); }

void LeagueWindow::OpenFromArgs(const std::any& args) {
  (void)args;
  EnsureParts();
  OnlineWindowBase::Open("", st::kWindowFirstCaption, st::kWindowSecondCaption, 2);
  countdownEnd_ = 0;
  prevAvailable_ = false;
  if (listContainer) listContainer->Rebuild();
}

void LeagueWindow::ShowContent() {
  const auto leagues = Leagues();
  if (!leagues || !leagues->CurrentLeague()) {
    Log::Error(st::kNoLeague);
    return;
  }
  SetButtonMode(2);
  if (prevTabButton) {
    // ShowContent can run again on the same buttons; clearing first keeps one click from calling
    // the handler twice.
    prevTabButton->onClick().RemoveAllListeners();
    prevTabButton->onClick().AddListener(this, &LeagueWindow::OnPreviousTabClicked);
  }
  if (currentTabButton) {
    currentTabButton->onClick().RemoveAllListeners();
    currentTabButton->onClick().AddListener(this, &LeagueWindow::OnCurrentTabClicked);
  }
  if (danLabel) {
    danLabel->gameObject()->SetActive(false);
    if (danBadge) danBadge->SetActive(false);
    danLabel->set_color(engine::Color(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f));
    danLabel->SetText(engine::FormatInt(PlayerState::GetDan()));
  }
  if (!currentList_) currentList_ = MakeList(st::kCurrentListName);
  if (BuildConfig::IsDebugMode() && developerFillButton && currentList_) {
    developerFillButton->gameObject()->SetActive(true);
    developerFillButton->onClick().RemoveAllListeners();
    developerFillButton->onClick().AddListener(currentList_.get(), &LeagueStandingsList::FillDeveloperRows);
  }
  ShowCurrentLeague();
  // Whole seconds, rounded towards zero: 10500 ms left gives 10, while 999 ms gives 0 and starts
  // no countdown, in step with IsSeasonOver.
  const std::int64_t remaining = (leagues->SeasonFinishTimeMs() - OnlineClient::ServerNowMs()) / 1000;
  if (remaining > 0) {
    // The end is kept as an absolute server time, so each tick computes the rest afresh and a
    // missed tick causes no drift.
    countdownEnd_ = OnlineClient::ServerNowSeconds() + remaining;
    // ticking_ keeps the listener single when ShowContent runs again and tells CloseWithResult
    // whether there is one to remove.
    if (!ticking_) {
      if (auto hub = EventHub::Instance()) {
        hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &LeagueWindow::OnTick));
        ticking_ = true;
      }
    }
    UpdateCountdown();
  }
  if (finishedLabel) {
    finishedLabel->SetText(std::string(st::kStatusPrefix) + Localization::Get(st::kSeasonEndAlias) +
                           st::kStatusSeparator + Localization::Get(st::kSeasonOverAlias));
  }
}

engine::Ref<LeagueStandingsList> LeagueWindow::MakeList(const char* name) {
  engine::GameObject& parent = body ? *body : *gameObject();
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  if (auto bodyRect = GetBodyRect()) go->GetComponent<engine::RectTransform>()->set_sizeDelta(bodyRect->sizeDelta());
  auto list = go->AddComponent<LeagueStandingsList>();
  // Both lists get the same container and row prefab. The object made here holds no row views
  // itself, but its active state decides whether SpawnRows may fill the container.
  list->Init(engine::Ref<WindowBase>(this), listContainer, rowPrefab, runner_);
  return list;
}

void LeagueWindow::SetTabStates(bool currentSelected) {
  if (currentTabButton) currentTabButton->set_interactable(!currentSelected);
  if (prevTabButton) prevTabButton->set_interactable(currentSelected);
}

// True when the previous league is at most maxAge seasons back. With maxAge 1, season 12 accepts
// season 11 (difference 1) and refuses season 10 (difference 2). A previous id of 0 means there is
// none. Without a current league its season counts as 0, so a previous season 7 gives -7 and
// passes.
bool LeagueWindow::IsPrevLeagueAvailable(std::int64_t currentLeagueId, std::int64_t prevLeagueId, int maxAge) {
  if (prevLeagueId == 0) return false;
  const std::int64_t current = currentLeagueId > 0 ? LeagueService::SeasonOfLeagueId(currentLeagueId) : 0;
  return current - LeagueService::SeasonOfLeagueId(prevLeagueId) <= maxAge;
}

void LeagueWindow::ShowCurrentLeague() {
  showsPrevious_ = false;
  if (currentList_) {
    currentList_->gameObject()->SetActive(true);
    currentList_->SetInteractable(true);
  }
  if (prevList_) {
    prevList_->gameObject()->SetActive(false);
    prevList_->SetInteractable(false);
    // Stopped before the current list is bound; otherwise a spawn still running would add the
    // previous league's rows to the shared container.
    prevList_->StopSpawning();
  }
  if (finishedLabel) finishedLabel->gameObject()->SetActive(false);
  if (countdownLabel) countdownLabel->gameObject()->SetActive(true);
  if (noPrevPlaceholder) noPrevPlaceholder->SetActive(false);
  SetTabStates(true);
  const auto leagues = Leagues();
  const auto current = leagues ? leagues->CurrentLeague() : nullptr;
  int maxAge = 1;
  if (const auto content = GameContent::Service()) maxAge = content->GetLeagueSpan();
  // Worked out here and only read by ShowPreviousLeague, so this method has to run before that one
  // can show a list; ShowContent sees to that.
  prevAvailable_ = IsPrevLeagueAvailable(current ? current->get_league_id() : 0, PlayerState::GetPrevLeagueId(), maxAge);
  if (danLabel) danLabel->SetText(engine::FormatInt(PlayerState::GetDan()));
  // Clearing has to come before SetLeague: if the cache answers at once, the new rows are already
  // in the container and would be wiped. The emptied container also makes SetLeague rebuild a
  // league with players that it is already bound to.
  if (prevList_) prevList_->SaveScrollAndClear();
  if (currentList_) currentList_->SetLeague(current);
  rebindTimer_ = 0.0f;
}

void LeagueWindow::OnCurrentTabClicked() {
  ShowCurrentLeague();
  SoundCues::PlayClick(1.0f);
}

void LeagueWindow::RequestPreviousLeague() {
  const auto leagues = Leagues();
  const auto prev = leagues ? leagues->PrevLeague() : nullptr;
  // The stored league counts only when its id is the one the player state names; any other is
  // requested again.
  if (prev && prev->get_league_id() == PlayerState::GetPrevLeagueId()) {
    if (!prevList_) prevList_ = MakeList(st::kPrevListName);
    ShowPreviousLeague();
    SoundCues::PlayClick(1.0f);
    return;
  }
  if (requestPending_) return;
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->SetOnlineLock(true, true);
    blockerHeld_ = true;
  }
  protocol::Int64 message;
  message.set_value(PlayerState::GetPrevLeagueId());
  requestPending_ = true;
  std::weak_ptr<bool> alive = alive_;
  const std::int32_t sent = OnlineClient::SendWithTimeout(
      protocol::Command::GetLeague, message,
      [this, alive](const RequestResult& result) {
        // The flag is gone once the window has closed, even if the window is open again by now,
        // because CloseWithResult replaces it.
        const auto live = alive.lock();
        if (live && *live) {
          OnLeagueAnswer(result);
          return;
        }
        // A late answer still keeps what it brought.
        if (const auto response = result.GetPayload<protocol::GetLeagueResponse>()) {
          if (const auto leagues = OnlineServices::Current().Leagues(); leagues && response->get_league()) {
            leagues->SetPrevLeague(response->get_league());
          }
        }
      },
      {}, 0.0f);
  // A negative return is handled as a failed send, but only if the callback has not already run
  // and cleared requestPending_. That is why the flag is raised before sending.
  if (sent < 0 && requestPending_) {
    requestPending_ = false;
    ShowPreviousLeague();
    ReleaseBlocker();
  }
  SoundCues::PlayClick(1.0f);
}

void LeagueWindow::OnLeagueAnswer(const RequestResult& result) {
  requestPending_ = false;
  if (get_IsClosed()) return;
  if (const auto response = result.GetPayload<protocol::GetLeagueResponse>()) {
    if (response->get_league()) {
      // Stored first, because ShowPreviousLeague reads the league from the service and not from
      // the answer.
      if (const auto leagues = OnlineServices::Current().Leagues()) leagues->SetPrevLeague(response->get_league());
      if (!prevList_) prevList_ = MakeList(st::kPrevListName);
    }
  }
  ShowPreviousLeague();
  ReleaseBlocker();
}

void LeagueWindow::ReleaseBlocker() {
  // Only a lock this window took is given back, and only once, although the answer, a failed send
  // and closing can each get here.
  if (!blockerHeld_) return;
  blockerHeld_ = false;
  if (ScreenManager* screens = ScreenManager::Existing()) screens->SetOnlineLock(false, true);
}

void LeagueWindow::ShowPreviousLeague() {
  showsPrevious_ = true;
  if (currentList_) {
    currentList_->gameObject()->SetActive(false);
    currentList_->SetInteractable(false);
    currentList_->StopSpawning();
  }
  if (prevList_) {
    prevList_->gameObject()->SetActive(prevAvailable_);
    prevList_->SetInteractable(prevAvailable_);
  }
  if (countdownLabel) countdownLabel->gameObject()->SetActive(false);
  if (finishedLabel) finishedLabel->gameObject()->SetActive(true);
  const auto leagues = Leagues();
  const auto prev = leagues ? leagues->PrevLeague() : nullptr;
  if (prevAvailable_) {
    if (danLabel) {
      // The previous league may belong to another dan, so the number comes from its id; without a
      // league the player's present dan stands in.
      danLabel->SetText(engine::FormatInt(prev ? LeagueService::DanOfLeagueId(prev->get_league_id()) : PlayerState::GetDan()));
    }
  } else if (noPrevPlaceholder) {
    noPrevPlaceholder->SetActive(true);
    // Over the list's empty ground, which the parts made later would otherwise draw over it.
    noPrevPlaceholder->transform()->SetAsLastSibling();
  }
  SetTabStates(false);
  if (currentList_) currentList_->SaveScrollAndClear();
  // A null league unbinds the list and makes Rebuild return at once, so the container stays empty
  // behind the placeholder.
  if (prevList_) prevList_->SetLeague(prevAvailable_ ? prev : nullptr);
  rebindTimer_ = 0.0f;
}

// Below an hour the units stay empty and the short separator is used; from 3600 s on the units are
// fetched and the long one is used. So 90 s sets neither flag, 7200 s sets only hours, and 90000 s
// sets both hours and days.
std::string LeagueWindow::CountdownText(std::int64_t remaining) {
  if (remaining < 1) return {};
  const bool hours = remaining >= 3600;
  const bool days = remaining >= 86400;
  const std::string dayUnit = hours ? Localization::Get(st::kDayUnit) : std::string();
  const std::string hourUnit = hours ? Localization::Get(st::kHourUnit) : std::string();
  const std::string minuteUnit = hours ? Localization::Get(st::kMinuteUnit) : std::string();
  return Localization::Get(st::kLeadInAlias) +
         TextFormatter::FormatDuration(remaining, true, true, hours, days, false, false,
                                       hours ? st::kLongSeparator : st::kShortSeparator, dayUnit, days, true, true,
                                       true, days, hourUnit, minuteUnit, "", 2);
}

void LeagueWindow::UpdateCountdown() {
  if (!countdownLabel) return;
  // Once the end has passed, the rest is below 1 and CountdownText returns nothing, which leaves
  // the caption alone.
  const std::int64_t remaining = countdownEnd_ - OnlineClient::ServerNowSeconds();
  countdownLabel->SetText(std::string(st::kStatusPrefix) + Localization::Get(st::kSeasonEndAlias) +
                          st::kStatusSeparator + CountdownText(remaining));
}

void LeagueWindow::OnTick(HubEvent& event) {
  (void)event;
  UpdateCountdown();
}

// No current league counts as over. So does less than a full second: 999 ms left is over, 1000 ms
// is not.
bool LeagueWindow::IsSeasonOver() {
  const auto leagues = Leagues();
  if (!leagues || !leagues->CurrentLeague()) return true;
  return leagues->SeasonFinishTimeMs() - OnlineClient::ServerNowMs() < 1000;
}

// Binds a current league that the service has replaced, after a quiet time. Dragging sets the
// timer back to 0, so the full kRebindSeconds must pass again after a drag. The timer keeps
// growing while the league is unchanged; once it is past the limit, a replacement is taken up on
// the next update.
void LeagueWindow::CheckRebind(float deltaTime) {
  if (!currentList_ || !currentList_->gameObject()->activeInHierarchy()) {
    rebindTimer_ = 0.0f;
    return;
  }
  if (listContainer && listContainer->IsDragging()) {
    rebindTimer_ = 0.0f;
  } else {
    rebindTimer_ += deltaTime;
  }
  const auto leagues = Leagues();
  const auto current = leagues ? leagues->CurrentLeague() : nullptr;
  if (current && rebindTimer_ > kRebindSeconds && currentList_->League() != current) {
    currentList_->SetLeague(current);
    rebindTimer_ = 0.0f;
  }
}

void LeagueWindow::PlaceDanLabel() {
  if (!danLabel) return;
  const LabelAlias* status = nullptr;
  if (finishedLabel && !finishedLabel->text().empty() && finishedLabel->gameObject()->activeInHierarchy()) {
    status = finishedLabel.get();
  } else if (countdownLabel && !countdownLabel->text().empty() && countdownLabel->gameObject()->activeInHierarchy()) {
    status = countdownLabel.get();
  }
  // The dan stands on the status line's first link, once the line is laid out.
  const std::vector<TextLinkRect> links = status ? TextLinks::Rects(*status) : std::vector<TextLinkRect>();
  const bool placed = !links.empty();
  if (placed) {
    // The link's centre is relative to its label, so the label's position is added. This relies on
    // the dan label and badge having the same parent as the status line.
    const engine::Vector3 at = status->transform()->localPosition() + engine::Vector3(links[0].centre.x, links[0].centre.y, 0.0f);
    if (auto rect = engine::RefCast<engine::RectTransform>(danLabel->transform())) {
      rect->set_pivot({0.5f, 0.5f});
      rect->set_sizeDelta(links[0].size);
      rect->set_localPosition(at);
    }
    // A link of 40 by 30 gives a badge of 54 by 36.
    if (auto badge = danBadge ? engine::RefCast<engine::RectTransform>(danBadge->transform()) : nullptr) {
      // The badge frames the number with a little room around it.
      badge->set_sizeDelta(links[0].size + engine::Vector2(14.0f, 6.0f));
      badge->set_localPosition(at);
    }
  }
  // Without links, as before the line is laid out, both are hidden; Update tries again on its next
  // call.
  danLabel->gameObject()->SetActive(placed);
  if (danBadge) danBadge->SetActive(placed);
}

void LeagueWindow::Update() {
  if (get_IsClosed()) return;
  CheckRebind(engine::Time::deltaTime());
  PlaceDanLabel();
}

void LeagueWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  if (ticking_) {
    if (auto hub = EventHub::Instance()) {
      hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &LeagueWindow::OnTick));
    }
    ticking_ = false;
  }
  // The request's blocker must not outlive the window.
  ReleaseBlocker();
  *alive_ = false;
  // A fresh flag lets the same window object open again, while answers to older requests still
  // find their own flag gone and only store the league they brought.
  alive_ = std::make_shared<bool>(true);
  requestPending_ = false;
  OnlineWindowBase::CloseWithResult(result);
}

}  // namespace riposte
