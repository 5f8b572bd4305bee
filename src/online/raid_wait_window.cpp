#include "online/raid_wait_window.h"

#include <stdexcept>

#include "core/sound/sound_facade.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_features.h"
#include "ui/ui_palette.h"

namespace riposte {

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
  try {
    SwitchAnimation();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  host->RaidWaitShown();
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
  const bool first = animationName != kFirstAnimation;
  animationName = first ? kFirstAnimation : kSecondAnimation;
  frameTime = first ? kFirstFrameTime : kSecondFrameTime;
  if (!animator) return;
  if (!loadAnimation || !loadAnimation(*animator, animationName)) {
    throw std::runtime_error("Raid wait window: the animator has no animation " + animationName);
  }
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
  timeout_ = {};
  if (get_IsClosed()) return;
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  host->ShowServerError(kTimeoutCode);
  Log::Info("Raid wait window: the matcher found no raid in time");
  host->RaidWaitFailed();
  Log::Error("Raid wait window: matching timed out");
  host->LeaveRaidMatcher();
  StopJobs();
  CloseWithResult(GetDefaultResult());
}

void RaidWaitWindow::CloseByUser() {
  if (get_IsClosed()) return;
  OnlineFeatureHost::Current()->LeaveRaidMatcher();
  StopJobs();
  CloseWithResult(GetDefaultResult());
}

void RaidWaitWindow::StopJobs() {
  auto runner = JobRunner::Instance();
  if (runner && repeating_) runner->Stop(repeating_);
  if (runner && timeout_) runner->Stop(timeout_);
  repeating_ = {};
  timeout_ = {};
}

void RaidWaitWindow::OnDestroy() {
  StopJobs();
  if (animator && finishedHooked_) animator->OnComplete.RemoveListener(this, &RaidWaitWindow::OnAnimationFinished);
  WindowBase::OnDestroy();
}

}  // namespace riposte
