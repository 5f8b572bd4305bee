/*
 * Declares three hub behaviours whose visible parts are public references and whose running state
 * is private. The promo button and the offer panel keep their routines and pulse as members, so
 * these outlive the call that set them and can be reached again later. The counter list owns the
 * references to the counters it made, and a counter works out its number from the entry it was
 * given.
 */
#pragma once
// Three further parts of the hub: the pulsing promo button that opens the configured outside
// address, the special-offer panel whose price progress is read from the online player's
// currencies, and the sliding list of tracked-item counters.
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

// A pulse on a graphic: alpha to 0.4 over 1 s and back over 1 s, without end.
std::shared_ptr<engine::tween::Sequence> StartPulse(const engine::Ref<engine::Graphic>& graphic,
                                                    std::shared_ptr<engine::tween::Sequence> running);

class HubPromoButton : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFrameSheet = "builtin/riposte/ui/hub/promo_frames";
  const char* TypeName() const override { return "HubPromoButton"; }
  // Instance fields rather than constants, so two buttons can run at different speeds; the values
  // here are only the starting ones.
  float frameSeconds = 0.7f;
  float firstDelay = 1.0f;
  float pauseSeconds = 3.0f;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Graphic> pulseGraphic;
  engine::Ref<FrameAnimator> animator;

  void SetUp();
  void ScheduleAnimation();
  bool WasActive() const { return was_active_; }
  // Only records the flag. It starts and stops nothing by itself.
  void SetWasActive(bool v) { was_active_ = v; }
  // Answers from the routine handle itself, so there is no second flag to keep in step with
  // delay_job_.
  bool AnimationScheduled() const { return static_cast<bool>(delay_job_); }
  void OpenLink();
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartAnimation();
  void AfterForward();
  void BackwardStep();
  void AfterBackward();
  void CancelJobs();

  bool was_active_ = false;
  std::shared_ptr<engine::tween::Sequence> pulse_;
  engine::Routine delay_job_;
  engine::Routine pause_job_;
};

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
  // Returns the stored result and compares no prices, so it is only as fresh as the last write to
  // affordable_.
  bool Affordable() const { return affordable_; }
  // Hands out the panel's own pointer by reference, and it is null while no offer is held. A
  // caller that needs the offer for longer should copy the shared pointer.
  const std::shared_ptr<CurrentOffer>& Offer() const { return offer_; }
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<CurrentOffer> offer_;
  engine::Routine info_job_;
  std::shared_ptr<engine::tween::Sequence> pulse_;
  bool affordable_ = false;
  bool wired_ = false;
};

class HubItemCounter : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubItemCounter"; }
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> countText;

  // Storing the entry changes nothing on screen; the picture and the number follow at the next
  // Refresh. A null entry is allowed and makes Refresh hide the counter.
  void SetEntry(std::shared_ptr<const TrackedItem> entry) { entry_ = std::move(entry); }
  const std::shared_ptr<const TrackedItem>& Entry() const { return entry_; }
  void Refresh();
  int Count() const;

 private:
  std::shared_ptr<const TrackedItem> entry_;
};

class HubItemCounterList : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubItemCounterList"; }
  // The counter template the list copies.
  engine::Ref<HubItemCounter> counterPrefab;

  // Appends to counters_ without emptying it, so a second call would double the list.
  void Build();
  void AddCounter(std::shared_ptr<const TrackedItem> entry);
  void RefreshAll();
  const std::vector<engine::Ref<HubItemCounter>>& Counters() const { return counters_; }

 private:
  std::vector<engine::Ref<HubItemCounter>> counters_;
};

}  // namespace riposte
