/*
 * Runs the hub's smaller live parts: the promo button's pulse and frame animation, the offer
 * panel's theme, price and info box, and the item counters. Delayed steps go through Later, and
 * their handles are kept so that a new run or the object's end can cancel them; the callbacks also
 * test their reference before use. For the offer, SetUpFromOffer has to come before RefreshPrice,
 * which does nothing while no offer is held.
 */
#include "screens/hub/hub_extras.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/ui/image.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "screens/internal/hub/hub_objects.h"
#include "content/config/hub_settings.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

using hub_objects::CancelJob;
using hub_objects::SetActive;

namespace tw = engine::tween;

namespace {

// Without a job runner this returns an empty routine and the action never runs, so the step that
// was to follow is dropped.
engine::Routine Later(std::function<void()> action, float seconds) {
  auto runner = JobRunner::Instance();
  return runner ? runner->CallLater(std::move(action), seconds) : engine::Routine{};
}

}  // namespace

// Ends the running pulse first, so two sequences never drive the same alpha. One round fades to
// 0.4 in a second and back to 1 in another, and repeats without end, so the caller must keep the
// returned sequence and kill it.
std::shared_ptr<tw::Sequence> StartPulse(const engine::Ref<engine::Graphic>& graphic,
                                         std::shared_ptr<tw::Sequence> running) {
  if (running) running->Kill(true);
  if (!graphic) return nullptr;
  auto sequence = tw::DOTween::Sequence();
  sequence->Append(tw::DOFade(graphic, 0.4f, 1.0f));
  sequence->Append(tw::DOFade(graphic, 1.0f, 1.0f));
  sequence->SetLoops(-1);
  return sequence;
}

// --- promo button ---

void HubPromoButton::SetUp() {
  was_active_ = gameObject()->activeInHierarchy();
  pulse_ = StartPulse(pulseGraphic, pulse_);
  if (button) {
    // A repeated SetUp would otherwise add a second listener and open the link twice for one
    // click.
    button->onClick().RemoveAllListeners();
    engine::Ref<HubPromoButton> self(this);
    button->onClick().AddListener([self] {
      if (self) self->OpenLink();
    });
  }
}

void HubPromoButton::OpenLink() {
  WindowHelpers::OpenConfiguredUrl(HubSettings::Get().promoUrl);
  SoundCues::PlayButton(1.0f);
}

void HubPromoButton::CancelJobs() {
  CancelJob(delay_job_);
  CancelJob(pause_job_);
}

// Starts a chain: after firstDelay StartAnimation plays forward, its end calls AfterForward, which
// waits pauseSeconds, then BackwardStep plays back and AfterBackward hides the frames.
void HubPromoButton::ScheduleAnimation() {
  CancelJobs();
  engine::Ref<HubPromoButton> self(this);
  delay_job_ = Later(
      [self] {
        if (self) self->StartAnimation();
      },
      firstDelay);
}

void HubPromoButton::StartAnimation() {
  // The job has already fired, so its handle is dropped and CancelJobs has nothing stale to
  // cancel.
  delay_job_ = {};
  // The animation plays once per set-up.
  was_active_ = false;
  if (!animator) return;
  if (!animator->Init(kFrameSheet, 0)) {
    Log::Error("hub promo button: the animation's frames could not be loaded");
    return;
  }
  engine::Ref<HubPromoButton> self(this);
  animator->OnComplete.RemoveAllListeners();
  animator->OnComplete.AddListener([self] {
    if (self) self->AfterForward();
  });
  animator->SetRange(0, -1);
  animator->SetFrameDuration(frameSeconds);
  animator->SetRepeatCount(1);
  animator->SetAutoUpdate(true);
  SetActive(animator->gameObject(), true);
  animator->PlayForward();
}

void HubPromoButton::AfterForward() {
  CancelJob(pause_job_);
  engine::Ref<HubPromoButton> self(this);
  pause_job_ = Later(
      [self] {
        if (self) self->BackwardStep();
      },
      pauseSeconds);
}

void HubPromoButton::BackwardStep() {
  pause_job_ = {};
  if (!animator) return;
  engine::Ref<HubPromoButton> self(this);
  // The listener must change before the way back plays; with the old one still in place, its end
  // would call AfterForward again and the animation would never finish.
  animator->OnComplete.RemoveAllListeners();
  animator->OnComplete.AddListener([self] {
    if (self) self->AfterBackward();
  });
  animator->SetRepeatCount(1);
  animator->PlayBackward();
}

void HubPromoButton::AfterBackward() {
  CancelJob(pause_job_);
  if (!animator) return;
  animator->OnComplete.RemoveAllListeners();
  animator->SetAutoUpdate(false);
  SetActive(animator->gameObject(), false);
}

// Stops a waiting step from starting while the button is hidden.
void HubPromoButton::OnDisable() { CancelJobs(); }

void HubPromoButton::OnDestroy() {
  CancelJobs();
  if (pulse_) pulse_->Kill();
  pulse_.reset();
}

// --- offer panel ---

void HubOfferPanel::SetUp() {
  // Guards against a second set of listeners when SetUp runs again; the price text and the
  // affordable flag are reset each time.
  if (!wired_) {
    engine::Ref<HubOfferPanel> self(this);
    if (infoButton) {
      infoButton->onClick().AddListener([self] {
        if (self) self->ShowInfo();
      });
    }
    if (buyButton) {
      buyButton->onClick().AddListener([self] {
        if (self) self->Buy();
      });
    }
    wired_ = true;
  }
  if (priceText) priceText->SetText(kInitialPrice);
  affordable_ = false;
}

void HubOfferPanel::SetUpFromOffer() {
  offer_ = CurrentOffer::Get();
  if (!offer_) return;
  static constexpr const char* kSuffixes[] = {"_back", "_frame", "_ribbon", "_badge"};
  for (std::size_t i = 0; i < themedImages.size() && i < std::size(kSuffixes); ++i) {
    const auto& image = themedImages[i];
    if (!image) continue;
    image->SetPath(std::string(kThemeAtlas) + "/" + offer_->namePrefix + kSuffixes[i]);
    // A theme without one of the parts leaves it out rather than drawing a blank plate there;
    // the back keeps its colour.
    if (i > 0) image->set_enabled(image->sprite() != nullptr);
    // Plates keep their edges at the panel's size.
    if (image->sprite() && !(image->sprite()->border() == engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f))) {
      image->set_type(engine::Image::Type::Sliced);
    }
  }
  if (priceBar) {
    // Shows a full bar until RefreshPrice sets the real range.
    priceBar->SetRange(0.0f, 1.0f);
    priceBar->SetValue(1.0f);
  }
  if (itemIcon && !offer_->priceItems.empty()) {
    itemIcon->SetPath(std::string(kItemIconPrefix) + offer_->priceItems[0].name);
    itemIcon->set_enabled(itemIcon->sprite() != nullptr);
  }
  if (priceText) priceText->set_color(offer_->colour);
}

void HubOfferPanel::RefreshPrice() {
  if (!offer_ || offer_->priceItems.empty()) return;
  const CurrentOffer::PriceItem& price = offer_->priceItems[0];
  const std::int64_t have = PlayerState::GetCurrency(price.name);
  if (priceBar) {
    priceBar->SetRange(0.0f, static_cast<float>(price.count));
    priceBar->SetValue(static_cast<float>(have));
  }
  // Just the first price item counts. With 30 owned of 50 the bar stands at 30 in a range of 50
  // and the glow stays off; at exactly 50 the offer is ready.
  affordable_ = have >= price.count;
  if (readyGraphic) {
    SetActive(readyGraphic->gameObject(), affordable_);
    if (affordable_) pulse_ = StartPulse(readyGraphic, pulse_);
  }
  if (priceText) priceText->SetText(engine::FormatInt(have) + kPriceSeparator + engine::FormatInt(price.count));
}

void HubOfferPanel::Buy() {
  ScreenArgs request;
  request.screen = 8;
  ScreenManager::Instance().Show(ScreenIds::kList, request);
}

void HubOfferPanel::ShowInfo() {
  SetActive(infoObject, true);
  // Uses the result of the last RefreshPrice; before one has run, the missing text shows.
  if (infoText) infoText->SetAlias(affordable_ ? kInfoReady : kInfoMissing);
  // Another tap restarts the time, so an earlier job cannot close the box too soon.
  CancelJob(info_job_);
  engine::Ref<HubOfferPanel> self(this);
  info_job_ = Later(
      [self] {
        if (self) self->HideInfo();
      },
      HubSettings::Get().offerInfoSeconds);
}

void HubOfferPanel::HideInfo() {
  CancelJob(info_job_);
  SetActive(infoObject, false);
}

void HubOfferPanel::Update() {
  if (infoObject && infoObject->activeSelf() && engine::Input::anyKeyDown()) HideInfo();
}

void HubOfferPanel::OnDestroy() {
  CancelJob(info_job_);
  if (pulse_) pulse_->Kill();
  pulse_.reset();
}

// --- item counters ---

int HubItemCounter::Count() const {
  // A missing entry, profile or item record counts as zero, so the counter shows 0 and needs no
  // error path.
  if (!entry_) return 0;
  const auto& profile = GameData::Profile();
  if (!profile) return 0;
  const ItemRecordPtr owned = profile->GetInventory().FindItem(entry_->productId);
  return owned ? owned->Count() : 0;
}

void HubItemCounter::Refresh() {
  const bool on = static_cast<bool>(entry_);
  if (on) {
    // Sets the path just when it differs, so a refresh that changes the count alone leaves the
    // picture as it is.
    if (icon && icon->GetPath() != entry_->iconPath) icon->SetPath(entry_->iconPath);
    if (countText) countText->SetText(engine::FormatInt(Count()));
  }
  // A counter without an entry hides itself; a count of zero stays visible.
  if (gameObject()->activeSelf() != on) gameObject()->SetActive(on);
}

void HubItemCounterList::Build() {
  for (const auto& entry : TrackedItems::List()) {
    if (entry && entry->displayKind == 1) AddCounter(entry);
  }
}

void HubItemCounterList::AddCounter(std::shared_ptr<const TrackedItem> entry) {
  if (!counterPrefab) return;
  auto copy = engine::Object::Instantiate(counterPrefab->gameObject(), transform(), false);
  if (!copy) return;
  // Numbered by place in the list: Counter0, then Counter1.
  copy->set_name("Counter" + engine::FormatInt(static_cast<std::int64_t>(counters_.size())));
  auto counter = copy->GetComponent<HubItemCounter>();
  if (!counter) return;
  counter->SetEntry(std::move(entry));
  counter->Refresh();
  counters_.push_back(counter);
}

void HubItemCounterList::RefreshAll() {
  for (const auto& counter : counters_) {
    if (counter) counter->Refresh();
  }
}

}  // namespace riposte
