/*
 * Drives the hub's three status panels from the player's profile, which may be absent and then
 * reads as 0 or leaves a display as it was. Each SetUp wires its listeners once and draws a first
 * state, which later refresh calls bring up to date. Button presses are passed on through the
 * Clicked events. In the currency panel the gem number moves through a counter stepped in Update,
 * and the offer badge alternates between one play and a timed pause until the offer's expiry job
 * cancels both.
 */
#include "screens/hub/hub_panels.h"

#include <cmath>
#include <limits>

#include "content/items/shop_catalog.h"
#include "device/build_config.h"
#include "foundation/event_hub.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "online/online_session.h"
#include "screens/internal/hub/hub_objects.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"

namespace riposte {

using hub_objects::CancelJob;
using hub_objects::SetActive;

namespace {

// A borrowed pointer that may be null; GameData keeps the ownership, so the methods here fetch it
// anew instead of storing it.
PlayerProfile* Profile() { return GameData::Profile().get(); }

// Covers keys and touch. Only the first touch counts, and only in the frame it begins, so a finger
// held down is not a new press each frame.
bool AnyPress() {
  if (engine::Input::anyKeyDown()) return true;
  return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase() == engine::TouchPhase::Began;
}

}  // namespace

// --- level panel ---

void HubLevelPanel::SetUp() {
  // The flag is set only once a button exists, so a SetUp without one can still be followed by a
  // SetUp that wires it.
  if (button && !wired_) {
    engine::Ref<HubLevelPanel> self(this);
    button->onClick().AddListener([self] {
      if (self) self->Clicked.Invoke();
    });
    wired_ = true;
  }
  if (progressBar) {
    progressBar->SetRange(0.0f, 1.0f);
    progressBar->SetValue(0.0f);
  }
  HideTooltip();
  RefreshLevel();
}

void HubLevelPanel::RefreshLevel() {
  if (!levelText) return;
  PlayerProfile* profile = Profile();
  levelText->SetText(engine::FormatInt(profile ? profile->GetLevel() : 0));
}

void HubLevelPanel::SetProgress(float value, float maximum) {
  if (progressBar) {
    // An unchanged value needs no redraw. Zero is exempt because SetUp leaves the bar at 0: a
    // first call with 0 would otherwise return before the range and the top-level state are set.
    if (value != 0.0f && progressBar->GetValue() == value) return;
    // A maximum of 0 (no next level) shows a full bar instead of dividing by it.
    progressBar->SetRange(0.0f, maximum > 0.0f ? maximum : 1.0f);
    progressBar->SetValue(maximum > 0.0f ? value : 1.0f);
  }
  PlayerProfile* profile = Profile();
  if (!profile) return;
  const auto& table = profile->GetLevelThresholds();
  if (table.empty()) return;
  // The table's size is the top level: with 10 thresholds, level 9 still shows the bar and level
  // 10 shows the marker in its place, with the button no longer pressable.
  const bool top = profile->GetLevel() >= static_cast<std::int32_t>(table.size());
  SetActive(maxMarker, top);
  if (progressBar) SetActive(progressBar->gameObject(), !top);
  if (button) button->set_interactable(!top);
}

void HubLevelPanel::ShowTooltip(const std::string& text) {
  SetActive(tooltip, true);
  if (tooltipLabel) tooltipLabel->SetText(text);
  // The next Update only counts this 1 down to 0; presses are looked at from the Update after it.
  tooltip_frames_ = 1;
}

void HubLevelPanel::HideTooltip() {
  tooltip_frames_ = 0;
  SetActive(tooltip, false);
}

bool HubLevelPanel::TooltipShown() const { return tooltip && tooltip->activeSelf(); }

void HubLevelPanel::Update() {
  // The press that opened the tooltip never closes it; the next press anywhere does.
  if (tooltip_frames_ > 0) {
    --tooltip_frames_;
  } else if (AnyPress()) {
    HideTooltip();
  } else {
    --tooltip_frames_;
  }
}

// --- stamina panel ---

std::vector<int> HubStaminaPanel::MarkPositions(int cap) {
  std::vector<int> marks;
  if (cap <= 0) return marks;
  const float step = 100.0f / static_cast<float>(cap);
  // The cast drops the fraction. A cap of 5 gives 0, 20, 40, 60, 80, 100; a cap of 8 has a step of
  // 12.5 and gives 0, 12, 25, 37 and so on. There is one mark more than the cap, as both ends are
  // included.
  for (int i = 0; i <= cap; ++i) marks.push_back(static_cast<int>(step * static_cast<float>(i)));
  return marks;
}

void HubStaminaPanel::SetUp() {
  PlayerProfile* profile = Profile();
  marks_ = MarkPositions(profile ? profile->GetMaxEnergy() : 0);
  const int cap = profile ? profile->GetMaxEnergy() : 0;
  // Without a profile or with a cap of 0 the bar keeps its old range, since a range from 0 to 0
  // would have no length.
  if (bar && cap > 0) bar->SetRange(0.0f, static_cast<float>(cap));
  if (profile && profile->HasMarkerItem() && bar) SetActive(bar->gameObject(), false);
  PlaceMarks();
  if (button && !wired_) {
    engine::Ref<HubStaminaPanel> self(this);
    button->onClick().AddListener([self] {
      if (self) self->Clicked.Invoke();
    });
    wired_ = true;
  }
  RefreshMarker();
}

void HubStaminaPanel::PlaceMarks() {
  if (!markLayer) return;
  while (markLayer->childCount() > 0) {
    // Destruction has to be immediate here: the loop ends by childCount falling, which a deferred
    // Destroy would not bring about within the loop. Taking the last child first leaves the other
    // indices alone.
    engine::Object::DestroyImmediate(markLayer->GetChild(markLayer->childCount() - 1)->gameObject());
  }
  // The two ends are the bar's own edges; only the marks between them are drawn.
  for (std::size_t i = 1; i + 1 < marks_.size(); ++i) {
    auto tick = engine::GameObject::CreateWith<engine::RectTransform>("Mark" + engine::FormatInt(static_cast<std::int64_t>(i)),
                                                                      markLayer);
    auto rect = tick->GetComponent<engine::RectTransform>();
    const float at = static_cast<float>(marks_[i]) / 100.0f;
    // Both anchors share one x, so the tick follows the bar's width and sizeDelta.x is its whole
    // width; from y 0 to 1 with a delta of 0 it fills the layer's height.
    rect->set_anchorMin({at, 0.0f});
    rect->set_anchorMax({at, 1.0f});
    rect->set_sizeDelta({kMarkWidth, 0.0f});
    rect->set_anchoredPosition({0.0f, 0.0f});
    auto image = tick->AddComponent<engine::Image>();
    image->set_color(markColour);
    // The ticks must not catch presses meant for what lies under them.
    image->set_raycastTarget(false);
  }
}

void HubStaminaPanel::RefreshMarker() {
  PlayerProfile* profile = Profile();
  const bool marker = profile && profile->HasMarkerItem();
  SetActive(normalFrame, !marker);
  if (bar) SetActive(bar->gameObject(), !marker);
  SetActive(markerObject, marker);
  // With the marker item the bar is hidden, so its value is left alone until the marker goes.
  if (!marker) RefreshValue();
}

void HubStaminaPanel::RefreshValue() {
  PlayerProfile* profile = Profile();
  if (!bar || !profile) return;
  const float value = static_cast<float>(profile->GetCappedValue());
  if (bar->GetValue() != value) bar->SetValue(value);
}

void HubStaminaPanel::SetButtonVisible(bool visible) {
  if (button) SetActive(button->gameObject(), visible);
}

void HubStaminaPanel::OnDestroy() {
  if (button) button->onClick().RemoveAllListeners();
}

std::string HubStaminaPanel::DumpState() const {
  std::string out = "marks=";
  for (std::size_t i = 0; i < marks_.size(); ++i) out += (i ? "," : "") + engine::FormatInt(marks_[i]);
  return out;
}

// --- currency panel ---

bool HubCurrencyPanel::SetUp() {
  if (!wired_) {
    engine::Ref<HubCurrencyPanel> self(this);
    for (const auto& b : {firstButton, secondButton}) {
      if (!b) continue;
      b->onClick().AddListener([self] {
        if (!self) return;
        // The first press is the purchase path; the button stays off from then on.
        if (self->firstButton) self->firstButton->set_enabled(false);
        self->Clicked.Invoke();
      });
    }
    // The tester's line of the server's gems follows the connection and the player's record.
    RaidClient::AvailabilityChanged().Add(engine::Delegate<void()>(this, [self] {
      if (!self) return;
      // Snapping before the refresh makes the gem number jump to the profile's value instead of
      // rolling there when the connection changes.
      self->SnapGems();
      self->Refresh();
    }));
    PlayerState::PlayerApplied().Add(engine::Delegate<void()>(this, [self] {
      if (self) self->Refresh();
    }));
    wired_ = true;
  }
  // A failed load leaves wired_ set, so calling SetUp again retries the frames without adding
  // listeners. The counter is not made in that case, which is why its users test it for null.
  if (offerBadge && !offerBadge->Init(kBadgeSheet, 0)) {
    Log::Error("hub currency panel: the offer badge's frames could not be loaded");
    return false;
  }
  if (offerBadge) SetActive(offerBadge->gameObject(), false);
  RefreshOffer();
  if (serverGemsText) SetActive(serverGemsText->gameObject(), false);
  RefreshCoinsIcon();
  PlayerProfile* profile = Profile();
  // The counter starts at the current gem number, so opening the hub shows it at once rather than
  // rolling up from 0.
  counter_ = std::make_unique<RollingCounter>(static_cast<double>(profile ? profile->GetGems() : 0), 0.0,
                                              std::numeric_limits<double>::max());
  counter_->set_SpeedFactor(kCounterSpeed);
  return true;
}

void HubCurrencyPanel::RefreshCoinsIcon() {
  PlayerProfile* profile = Profile();
  if (!coinsIcon || !profile) return;
  (void)profile;
  // Comparing first avoids setting the same picture again on every refresh.
  if (coinsIcon->GetPath() != kCoinsIcon) coinsIcon->SetPath(kCoinsIcon);
}

void HubCurrencyPanel::Refresh() {
  if (torn_down_) return;
  RefreshCoinsIcon();
  PlayerProfile* profile = Profile();
  if (coinsText) coinsText->SetText(NumberText::FormatLong(profile ? profile->GetCoins() : 0));
  // Only the target changes here; Update moves the shown number towards it.
  if (counter_) counter_->SetTarget(static_cast<double>(profile ? profile->GetGems() : 0));
  if (serverGemsText) {
    // Only online is there a server's number to show; offline the label is not drawn.
    const bool online = ServerSession::IsConnected() && RaidClient::IsAvailable();
    // The server must be reachable and the viewer a tester or the build in debug mode; either of
    // the last two is enough.
    const bool shown = online && (PlayerState::HasPermission(PlayerState::kTesterPermission) || BuildConfig::IsDebugMode());
    SetActive(serverGemsText->gameObject(), shown);
    if (shown) serverGemsText->SetText(Localization::Get(kServerGemsText, {engine::FormatInt(PlayerState::GetGems())}));
  }
}

void HubCurrencyPanel::Update() {
  if (!counter_) return;
  counter_->Step();
  // The cast drops the fraction, so a counter passing 12.7 shows 12.
  if (gemsText) gemsText->SetText(NumberText::FormatLong(static_cast<std::int64_t>(counter_->Current())));
}

void HubCurrencyPanel::SnapGems() {
  if (!counter_) return;
  PlayerProfile* profile = Profile();
  counter_->Reset(static_cast<double>(profile ? profile->GetGems() : 0));
}

void HubCurrencyPanel::SetMode(int mode) {
  mode_ = mode;
  if (torn_down_) return;
  SetActive(offlineObject, mode == kOffline);
  if (coinsText) SetActive(coinsText->gameObject(), mode == kOffline);
  if (coinsIcon) SetActive(coinsIcon->gameObject(), mode == kOffline);
}

void HubCurrencyPanel::RefreshOffer() {
  if (torn_down_) return;
  ShowOffer(ShopCatalog::Instance().LatestSaleEnd(EventHub::Now()));
}

bool HubCurrencyPanel::ExpiryScheduled() const { return static_cast<bool>(expiry_job_); }

void HubCurrencyPanel::CancelJobs() {
  CancelJob(expiry_job_);
  CancelJob(pause_job_);
}

void HubCurrencyPanel::ShowOffer(std::int64_t endTime) {
  // An unchanged end time returns early, so frequent refreshes don't restart the badge's
  // animation.
  if (torn_down_ || endTime == offer_end_) return;
  offer_end_ = endTime;
  // The old expiry job would otherwise hide the badge of the new offer at the old time.
  CancelJobs();
  // With an end at 1000 and the clock at 940 the badge shows and the expiry runs in 60 seconds. At
  // 0 or below the badge is hidden and nothing is scheduled.
  const std::int64_t remaining = endTime - EventHub::Now();
  if (offerBadge) SetActive(offerBadge->gameObject(), remaining > 0);
  if (remaining < 1) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  engine::Ref<HubCurrencyPanel> self(this);
  expiry_job_ = runner->CallLater(
      [self] {
        if (!self) return;
        self->CancelJobs();
        if (self->offerBadge) SetActive(self->offerBadge->gameObject(), false);
      },
      static_cast<float>(remaining));
  PlayBadge();
}

void HubCurrencyPanel::PlayBadge() {
  CancelJob(pause_job_);
  if (!offerBadge) return;
  engine::Ref<HubCurrencyPanel> self(this);
  // The listener is replaced rather than added to: with two of them, one finished play would start
  // two pauses.
  offerBadge->OnComplete.RemoveAllListeners();
  offerBadge->OnComplete.AddListener([self] {
    if (self) self->OnBadgeFinished();
  });
  offerBadge->SetRange(0, -1);
  offerBadge->SetFrameDuration(kBadgeFrameSeconds);
  offerBadge->SetRepeatCount(1);
  offerBadge->SetAutoUpdate(true);
  offerBadge->PlayForward();
}

void HubCurrencyPanel::OnBadgeFinished() {
  auto runner = JobRunner::Instance();
  engine::Ref<HubCurrencyPanel> self(this);
  if (runner) {
    pause_job_ = runner->CallLater(
        [self] {
          if (self) self->PlayBadge();
        },
        kBadgePauseSeconds);
  }
  // The badge holds its last frame until the next play.
  if (offerBadge) {
    offerBadge->ShowFrame(offerBadge->GetFrameCount() - 1);
    offerBadge->SetAutoUpdate(false);
  }
}

void HubCurrencyPanel::OnDisable() { CancelJobs(); }

void HubCurrencyPanel::OnDestroy() {
  CancelJobs();
  // From here on late calls to Refresh, SetMode's display part, RefreshOffer and ShowOffer do
  // nothing.
  torn_down_ = true;
  RaidClient::AvailabilityChanged().RemoveAll(this);
  PlayerState::PlayerApplied().RemoveAll(this);
}

}  // namespace riposte
