/*
 * Runs the window shown while the matcher looks for a raid. OpenFromArgs joins the matcher; Show
 * starts the music, the animation and two timed jobs, one that cycles the label's texts and one
 * that ends the wait. Giving up and running out of time both end in CloseWithResult with 0, which
 * leaves the matcher, stops the jobs and hides the animation.
 */
#include "online/raid_wait_window.h"

#include <stdexcept>

#include "core/sound/sound_facade.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_features.h"
#include "platform/engine/number_format.h"
#include "ui/ui_palette.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void RaidWaitWindow::OpenFromArgs(const std::any& args) {
  Open(kWaitingAlias, kConfirmCaption, kCancelCaption, 2);
  // The pointer form of any_cast gives null for other contents instead of throwing; the window
  // then stays open but joins no matcher.
  const auto* record = std::any_cast<RaidWindowArgs>(&args);
  if (!record) {
    Log::Error("Raid wait window: opened without a raid");
    return;
  }
  raidId = record->raidId;
  OnlineFeatureHost::Current()->JoinRaidMatcher(raidId);
}

void RaidWaitWindow::RefreshContent() {
  if (bodyLabel) bodyLabel->SetAlias(kBodyAlias);
}

void RaidWaitWindow::SetTitle(const std::string& text) {
  // The cycling label shows its own alias; the base's refresh must not put the first back.
  const bool cycling = label && label.get() == titleLabel.get() && !aliases.empty();
  WindowBase::SetTitle(cycling ? aliases[static_cast<std::size_t>(aliasIndex) % aliases.size()] : text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

void RaidWaitWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  // Result 0 means the wait was given up, and left_ keeps the matcher from being left twice. Other
  // results close the window without leaving it.
  if (result == 0 && !left_) {
    left_ = true;
    OnlineFeatureHost::Current()->LeaveRaidMatcher();
  }
  StopJobs();
  HideAnimation();
  WindowBase::CloseWithResult(result);
}

std::string RaidWaitWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " raid=" + engine::FormatInt(raidId);
  if (!animationName.empty()) out += " animation=" + animationName;
  return out;
}

void RaidWaitWindow::Show() {
  WindowBase::Show();

  aliases.push_back(kWaitingAlias);
  if (label) {
    label->set_color(UiPalette::TitleColor());
    label->SetAlias(aliases.front());
  }
  if (SoundFacade::IsMusicPlaying()) SoundFacade::StopMusic();
  SoundFacade::PlayMusic(kMusic, true);
  if (animator && !finishedHooked_) {
    animator->OnComplete.AddListener(this, &RaidWaitWindow::OnAnimationFinished);
    finishedHooked_ = true;
  }
  // A missing animation is logged and not passed on, so the time-out below is still set.
  try {
    SwitchAnimation();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  host->RaidWaitShown();
  // Jobs of an earlier Show are stopped first, or two cycles would run side by side.
  StopJobs();
  if (auto runner = JobRunner::Instance()) {
    const engine::Ref<RaidWaitWindow> self(this);
    repeating_ = runner->Repeat([self] { if (self) self->NextAlias(); }, 0, kAliasSeconds);
    const float seconds = static_cast<float>(host->MatcherTimeoutMs()) / 1000.0f;
    timeout_ = runner->CallLater([self] { if (self) self->OnTimeout(); }, seconds);
  }
}

void RaidWaitWindow::NextAlias() {
  if (aliases.empty()) return;
  aliasIndex += 1;
  if (aliasIndex >= static_cast<int>(aliases.size())) aliasIndex = 0;
  if (label) label->SetAlias(aliases[static_cast<std::size_t>(aliasIndex)]);
}

void RaidWaitWindow::SwitchAnimation() {
  // Any name but the first one selects the first, so an unset name starts with it and each
  // finished run swaps to the other.
  const bool first = animationName != kFirstAnimation;
  animationName = first ? kFirstAnimation : kSecondAnimation;
  frameTime = first ? kFirstFrameTime : kSecondFrameTime;
  if (!animator) return;
  if (!loadAnimation || !loadAnimation(*animator, animationName)) {
    throw std::runtime_error("Raid wait window: the animator has no animation " + animationName);
  }
  // Frames count from 0, so 24 frames play as 0 to 23.
  animator->SetRange(0, animator->GetFrameCount() - 1);
  animator->SetFrameDuration(frameTime);
  animator->PlayForward();
  animator->gameObject()->SetActive(true);
}

void RaidWaitWindow::OnAnimationFinished() {
  try {
    SwitchAnimation();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

void RaidWaitWindow::HideAnimation() {
  if (!animator) return;
  animator->Stop();
  animator->gameObject()->SetActive(false);
}

void RaidWaitWindow::OnTimeout() {
  // This job has already run, so its handle is dropped before CloseByUser leads to StopJobs, which
  // would otherwise try to stop it.
  timeout_ = {};
  if (get_IsClosed()) return;
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  host->ShowServerError(kTimeoutCode);
  Log::Info("Raid wait window: the matcher found no raid in time");
  host->RaidWaitFailed();
  Log::Error("Raid wait window: matching timed out");
  CloseByUser();
}

void RaidWaitWindow::CloseByUser() { CloseWithResult(0); }

void RaidWaitWindow::StopJobs() {
  auto runner = JobRunner::Instance();
  if (runner && repeating_) runner->Stop(repeating_);
  if (runner && timeout_) runner->Stop(timeout_);
  // Cleared even without a runner, so a second call finds nothing to stop.
  repeating_ = {};
  timeout_ = {};
}

void RaidWaitWindow::OnDestroy() {
  // Needed here too for a window destroyed without being closed.
  StopJobs();
  if (animator && finishedHooked_) animator->OnComplete.RemoveListener(this, &RaidWaitWindow::OnAnimationFinished);
  WindowBase::OnDestroy();
}

}  // namespace riposte
