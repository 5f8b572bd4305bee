/*
 * Runs the hub's promo button: a steady pulse, a press that opens the configured address, and a
 * one-time frame animation. ScheduleAnimation starts a chain in which each step sets up the next:
 * first delay, forward play, pause, backward play, then the animator is hidden. The timers belong
 * to two jobs, and cancelling them breaks the chain at whichever wait is under way.
 */
#include "screens/hub/hub_promo_button.h"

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

// --- promo button ---

void HubPromoButton::SetUp() {
  was_active_ = gameObject()->activeInHierarchy();
  pulse_ = StartPulse(pulseGraphic, pulse_);
  if (button) {
    // Clearing first leaves one OpenLink listener however often SetUp runs. It also drops
    // listeners added from elsewhere, so those must be added after SetUp.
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

void HubPromoButton::ScheduleAnimation() {
  // A pause left from an earlier run would otherwise start its backward play in the middle of the
  // new one.
  CancelJobs();
  engine::Ref<HubPromoButton> self(this);
  delay_job_ = Later(
      [self] {
        if (self) self->StartAnimation();
      },
      firstDelay);
}

void HubPromoButton::StartAnimation() {
  // The job has just fired; emptying the handle makes AnimationScheduled report false from now on.
  delay_job_ = {};
  // The animation plays once per set-up.
  was_active_ = false;
  if (!animator) return;
  if (!animator->Init(kFrameSheet, 0)) {
    Log::Error("hub promo button: the animation's frames could not be loaded");
    return;
  }
  engine::Ref<HubPromoButton> self(this);
  // An earlier run may have left its own end step here, so the listener is replaced before the
  // forward play.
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
  // Without this swap the end of the backward play would call AfterForward again and the animation
  // would never finish.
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
  // The object is hidden at the end; StartAnimation shows it again for a new run.
  SetActive(animator->gameObject(), false);
}

// Only the timers stop here; the pulse is kept until OnDestroy or the next SetUp.
void HubPromoButton::OnDisable() { CancelJobs(); }

void HubPromoButton::OnDestroy() {
  CancelJobs();
  if (pulse_) pulse_->Kill();
  pulse_.reset();
}

}  // namespace riposte
