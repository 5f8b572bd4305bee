/*
 * Dresses the hub's offer panel from the current offer and shows how far the player's currency
 * reaches towards its price. SetUp wires the buttons and resets the price; SetUpFromOffer then
 * fetches the offer that RefreshPrice depends on, and RefreshPrice sets the flag by which ShowInfo
 * picks its text. The info box closes by timer or by a key press, both through HideInfo.
 */
#include "screens/hub/hub_offer_panel.h"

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
using hub_objects::Later;
using hub_objects::StartPulse;

// --- offer panel ---

void HubOfferPanel::SetUp() {
  // SetUp may run again: wired_ keeps a second pass from adding the listeners twice, while the
  // price text and affordable_ are reset each time.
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
  // Image i takes suffix i: with the prefix "gold", image 0 loads ui/hub/offer_theme/gold_back and
  // image 1 gold_frame. The loop ends with the shorter list, so a fifth image would stay
  // untouched.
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
    // The bar stands full until RefreshPrice puts in the real range and amount.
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
  // Only the first price item counts. With 30 held and a price of 50 the bar stands at 30 of 50,
  // the text reads "30 / 50" and affordable_ is false; from 50 held it is true.
  const std::int64_t have = PlayerState::GetCurrency(price.name);
  if (priceBar) {
    priceBar->SetRange(0.0f, static_cast<float>(price.count));
    priceBar->SetValue(static_cast<float>(have));
  }
  affordable_ = have >= price.count;
  if (readyGraphic) {
    SetActive(readyGraphic->gameObject(), affordable_);
    // Handing over the running pulse ends it first, so repeated refreshes don't stack sequences on
    // one graphic.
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
  if (infoText) infoText->SetAlias(affordable_ ? kInfoReady : kInfoMissing);
  // The timer of an earlier showing would otherwise close this one too soon.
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
  // The pulse loops without end, so nothing else would stop it once the panel is gone.
  if (pulse_) pulse_->Kill();
  pulse_.reset();
}

}  // namespace riposte
