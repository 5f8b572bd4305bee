#pragma once
// The hub's status panels: the level panel (level number, progress towards the next level, a
// top-level marker and a tooltip), the stamina panel (a capped value as a segmented bar, or a
// marker once the player owns the marker item) and the currency panel (gems rolling to their
// value, the second currency, a timed-offer badge and a click the hub answers).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "screens/hub/rolling_counter.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class HubLevelPanel : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubLevelPanel"; }
  engine::Event<> Clicked;
  engine::Ref<LabelAlias> levelText;
  engine::Ref<ValueBar> progressBar;
  engine::Ref<engine::GameObject> maxMarker;
  engine::Ref<engine::Button> button;
  engine::Ref<LabelAlias> tooltipLabel;
  engine::Ref<engine::GameObject> tooltip;

  void SetUp();
  void RefreshLevel();
  void SetProgress(float value, float maximum);
  void ShowTooltip(const std::string& text);
  void HideTooltip();
  bool TooltipShown() const;
  void Update() override;

 private:
  int tooltip_frames_ = 0;
  bool wired_ = false;
};

class HubStaminaPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kMarkWidth = 3.0f;
  const char* TypeName() const override { return "HubStaminaPanel"; }
  engine::Event<> Clicked;
  engine::Ref<engine::GameObject> normalFrame;
  engine::Ref<engine::GameObject> markerObject;
  engine::Ref<ValueBar> bar;
  engine::Ref<engine::Button> button;
  // Over the bar: one thin tick per inner mark, so the player counts the points.
  engine::Ref<engine::RectTransform> markLayer;
  engine::Color markColour = engine::Color(0.05f, 0.06f, 0.10f, 1.0f);

  // The bar's marks from 0 to 100 percent for a cap of n; none for a cap of 0 or less.
  static std::vector<int> MarkPositions(int cap);
  void SetUp();
  void RefreshValue();
  void RefreshMarker();
  const std::vector<int>& Marks() const { return marks_; }
  void SetButtonVisible(bool visible);
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void PlaceMarks();

  std::vector<int> marks_;
  bool wired_ = false;
};

class HubCurrencyPanel : public engine::MonoBehaviour {
 public:
  static constexpr int kOffline = 0;
  static constexpr int kOnline = 2;
  static constexpr float kCounterSpeed = 0.1f;
  static constexpr float kBadgeFrameSeconds = 0.03f;
  static constexpr float kBadgePauseSeconds = 5.0f;
  // The game server's gems beside the profile's, for testers: a caption with the number.
  static constexpr const char* kServerGemsText = "hub_server_gems";
  // The badge's frame sheet.
  static constexpr const char* kBadgeSheet = "builtin/riposte/ui/hub/offer_badge";
  static constexpr const char* kCoinsIcon = "ui/hub/coins_icon";

  const char* TypeName() const override { return "HubCurrencyPanel"; }
  engine::Event<> Clicked;
  // Shown in mode 0 only.
  engine::Ref<engine::GameObject> offlineObject;
  engine::Ref<LabelAlias> coinsText;
  engine::Ref<ResolutionImage> coinsIcon;
  engine::Ref<LabelAlias> gemsText;
  engine::Ref<LabelAlias> serverGemsText;
  engine::Ref<engine::Button> firstButton;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<FrameAnimator> offerBadge;

  // False when the badge's frames could not be loaded (then the rest of the set-up is skipped).
  bool SetUp();
  void Refresh();
  void SetMode(int mode);
  int Mode() const { return mode_; }
  void RefreshOffer();
  void ShowOffer(std::int64_t endTime);
  std::int64_t ShownOfferEnd() const { return offer_end_; }
  bool ExpiryScheduled() const;
  void SnapGems();
  const RollingCounter* Counter() const { return counter_.get(); }
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshCoinsIcon();
  void CancelJobs();
  void PlayBadge();
  void OnBadgeFinished();

  engine::Routine expiry_job_;
  engine::Routine pause_job_;
  int mode_ = kOffline;
  std::unique_ptr<RollingCounter> counter_;
  std::int64_t offer_end_ = -1;
  bool torn_down_ = false;
  bool wired_ = false;
};

}  // namespace riposte
