/*
 * Keeps the offer panel's scene references, text keys and state together. Offer() and Affordable()
 * only report what the last set-up or refresh left behind, so a caller that needs current values
 * runs SetUpFromOffer and then RefreshPrice first.
 */
#pragma once
// The hub's special-offer panel, whose price progress is read from the online player's
// currencies.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "rules/current_offer.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class HubOfferPanel : public engine::MonoBehaviour {
 public:
  // The theme's pictures sit beside the hub's own, under the interface folder.
  static constexpr const char* kThemeAtlas = "ui/hub/offer_theme";
  static constexpr const char* kItemIconPrefix = "items/";
  static constexpr const char* kPriceSeparator = " / ";
  static constexpr const char* kInitialPrice = "--";
  static constexpr const char* kInfoReady = "hub_offer_info_ready";
  static constexpr const char* kInfoMissing = "hub_offer_info_missing";
  const char* TypeName() const override { return "HubOfferPanel"; }

  engine::Ref<ValueBar> priceBar;
  // The order is fixed by SetUpFromOffer: back, frame, ribbon, badge. Null entries are skipped but
  // still take up their place.
  std::vector<engine::Ref<ResolutionImage>> themedImages;  // three, then the fourth
  engine::Ref<LabelAlias> priceText;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Graphic> readyGraphic;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::GameObject> infoObject;
  engine::Ref<LabelAlias> infoText;
  engine::Ref<ResolutionImage> itemIcon;

  void SetUp();
  void SetUpFromOffer();
  void RefreshPrice();
  void Buy();
  void ShowInfo();
  void HideInfo();
  bool Affordable() const { return affordable_; }
  const std::shared_ptr<CurrentOffer>& Offer() const { return offer_; }
  void Update() override;
  void OnDestroy() override;

 private:
  // Null until SetUpFromOffer finds an offer, and null again if a later call finds none;
  // RefreshPrice then does nothing.
  std::shared_ptr<CurrentOffer> offer_;
  // Pending close of the info box; ShowInfo replaces it, HideInfo and OnDestroy cancel it.
  engine::Routine info_job_;
  std::shared_ptr<engine::tween::Sequence> pulse_;
  // Set by RefreshPrice and put back to false by SetUp.
  bool affordable_ = false;
  bool wired_ = false;
};

}  // namespace riposte
