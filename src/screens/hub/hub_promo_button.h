/*
 * Declares the button's scene references, its timing and the handles of its running work. The
 * owner calls SetUp, then ScheduleAnimation when the animation should play; the steps after that
 * are private because each relies on the one before it.
 */
#pragma once
// The hub's pulsing promo button that opens the configured outside address.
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

class HubPromoButton : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFrameSheet = "builtin/riposte/ui/hub/promo_frames";
  const char* TypeName() const override { return "HubPromoButton"; }
  // Time for one frame, not for the whole animation.
  float frameSeconds = 0.7f;
  float firstDelay = 1.0f;
  // Wait between the end of the forward play and the start of the backward one.
  float pauseSeconds = 3.0f;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Graphic> pulseGraphic;
  engine::Ref<FrameAnimator> animator;

  void SetUp();
  void ScheduleAnimation();
  bool WasActive() const { return was_active_; }
  void SetWasActive(bool v) { was_active_ = v; }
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

  // Taken from the object's active state in SetUp, open to change through SetWasActive, and
  // cleared once StartAnimation runs.
  bool was_active_ = false;
  std::shared_ptr<engine::tween::Sequence> pulse_;
  engine::Routine delay_job_;
  engine::Routine pause_job_;
};

}  // namespace riposte
