/*
 * Runs the window that waits in a raid's matcher, from the join request to a battle, a failure or
 * a cancel. OpenFromArgs sends the join, and a good answer arms two ways out: the battle push and
 * a timer. Closes meet in CloseWithResult, where finishing_ tells the window's own close from one
 * the player asked for; the player's is turned into Cancel, which comes back through Finish.
 * Label, animation and music run beside this and are stopped on the way out.
 */
#include "online/raids/raid_matcher_window.h"

#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_features.h"
#include "online/session/push_registry.h"
#include "platform/engine/number_format.h"
#include "protocol/command_table.h"
#include "ui/ui_palette.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void RaidMatcherWindow::OpenFromArgs(const std::any& args) {
  Open(kWaitingAlias, kConfirmCaption, kCancelCaption, 2);
  const auto* record = std::any_cast<RaidMatcherArgs>(&args);
  if (!record) {
    Log::Error("Raid matcher window: opened without a raid's record");
    Finish(std::nullopt);
    return;
  }
  raidId = record->raidId;
  const engine::Ref<RaidMatcherWindow> self(this);
  OnlineFeatureHost::Current()->JoinRaidMatcher(raidId, [self](const RequestResult& result) {
    if (self) self->OnJoinAnswer(result);
  });
  StopJobs();
}

void RaidMatcherWindow::RefreshContent() {
  if (bodyLabel) bodyLabel->SetAlias(kBodyAlias);
}

// Applies when the cycling label and the title label are the same object. With three aliases and
// aliasIndex 1, a refresh writes the second alias again, whatever text was passed in.
void RaidMatcherWindow::SetTitle(const std::string& text) {
  // The cycling label shows its own alias; the base's refresh must not put the first back.
  const bool cycling = label && label.get() == titleLabel.get() && !aliases.empty();
  WindowBase::SetTitle(cycling ? aliases[static_cast<std::size_t>(aliasIndex) % aliases.size()] : text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

// Runs twice for a player's close. The first pass finds finishing_ false and goes to Cancel;
// Finish then sets the flag and calls again, and that second pass does the closing. Without the
// flag the two would call each other without end.
void RaidMatcherWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  if (!finishing_) {
    // The window's buttons and the back key come here: that is the player's cancel.
    Cancel();
    return;
  }
  StopJobs();
  HideAnimation();
  OnlineWindowBase::CloseWithResult(result);
  const auto playing = SoundFacade::GetMusicName();
  // The lobby track is started only if the matcher's own track is still the one playing, so music
  // that something else has put on since is left alone.
  if (SoundFacade::IsMusicPlaying() && playing && *playing == kMusic) {
    SoundFacade::StopMusic();
    SoundFacade::PlayMusic(kLobbyMusic, true);
  }
  OnlineFeatureHost::Current()->LeaveRaidMatcher(false);
}

void RaidMatcherWindow::Finish(const WindowResult& result) {
  if (get_IsClosed()) return;
  finishing_ = true;
  CloseWithResult(result);
}

// LeaveRaidMatcher(true) comes before Finish, because Finish closes the window and the closed
// check would then stop this method. The close adds its own LeaveRaidMatcher(false).
void RaidMatcherWindow::Cancel() {
  if (get_IsClosed()) return;
  OnlineFeatureHost::Current()->LeaveRaidMatcher(true);
  Finish(std::nullopt);
}

std::string RaidMatcherWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " raid=" + engine::FormatInt(raidId);
  if (!animationName.empty()) out += " animation=" + animationName;
  if (timeout_) out += " waiting";
  return out;
}

void RaidMatcherWindow::Show() {
  WindowBase::Show();
  if (get_IsClosed()) return;

  aliases.push_back(kWaitingAlias);
  if (label) {
    label->set_color(UiPalette::TitleColor());
    label->SetAlias(aliases.front());
  }
  if (SoundFacade::IsMusicPlaying()) SoundFacade::StopMusic();
  SoundFacade::PlayMusic(kMusic, true);
  if (animator && !finishedHooked_) {
    animator->OnComplete.AddListener(this, &RaidMatcherWindow::OnAnimationFinished);
    finishedHooked_ = true;
  }
  // A missing animation has already closed the window here, so the wait is not reported as shown
  // and no alias job is started.
  if (!SwitchAnimation()) return;
  OnlineFeatureHost::Current()->RaidWaitShown();
  if (auto runner = JobRunner::Instance()) {
    if (repeating_) runner->Stop(repeating_);
    const engine::Ref<RaidMatcherWindow> self(this);
    repeating_ = runner->Repeat([self] { if (self) self->NextAlias(); }, 0, kAliasSeconds);
  }
}

void RaidMatcherWindow::NextAlias() {
  if (aliases.empty()) return;
  aliasIndex += 1;
  if (aliasIndex >= static_cast<int>(aliases.size())) aliasIndex = 0;
  if (label) label->SetAlias(aliases[static_cast<std::size_t>(aliasIndex)]);
}

bool RaidMatcherWindow::SwitchAnimation() {
  // The name is empty at first, so the first call picks the first loop, the next the second, then
  // the first again.
  const bool first = animationName != kFirstAnimation;
  animationName = first ? kFirstAnimation : kSecondAnimation;
  frameTime = first ? kFirstFrameTime : kSecondFrameTime;
  if (!animator) return true;
  if (!loadAnimation || !loadAnimation(*animator, animationName)) {
    // A window without its animation is broken content: it goes, and the player is not left
    // queued in a matcher no window shows.
    Log::Error("Raid matcher window: the animator has no animation " + animationName + "; the window closes");
    Cancel();
    return false;
  }
  animator->SetRange(0, animator->GetFrameCount() - 1);
  animator->SetFrameDuration(frameTime);
  animator->PlayForward();
  animator->gameObject()->SetActive(true);
  return true;
}

void RaidMatcherWindow::OnAnimationFinished() {
  if (!get_IsClosed()) SwitchAnimation();
}

void RaidMatcherWindow::HideAnimation() {
  if (!animator) return;
  animator->Stop();
  animator->gameObject()->SetActive(false);
}

void RaidMatcherWindow::OnJoinAnswer(const RequestResult& result) {
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  if (result.IsOk()) {
    if (get_IsClosed()) return;
    if (PushRegistry* pushes = host->Pushes()) {
      // Older handlers of this window go first, so that one push can't call OnBattleStarted twice.
      pushes->RemoveHandlersOf(this);
      pushes->AddHandler(protocol::Command::RaidBattleMatched, ResultListener::Of(this, &RaidMatcherWindow::OnBattleStarted));
    }
    StopTimeout();
    if (auto runner = JobRunner::Instance()) {
      const engine::Ref<RaidMatcherWindow> self(this);
      // The setting is in milliseconds and the job takes seconds: 15000 becomes 15.0.
      const float seconds = static_cast<float>(host->MatcherTimeoutMs()) / 1000.0f;
      timeout_ = runner->CallLater([self] { if (self) self->OnTimeout(); }, seconds);
    }
    return;
  }
  const std::int32_t code = result.GetCode();
  Log::Error("Raid matcher window: the join failed with code " + engine::FormatInt(code) + ": " +
             result.GetMessage().value_or(""));
  if (get_IsClosed()) return;
  // A reboot answer closes with 0 and sends no leave request. Other codes show the join-failed
  // error; of these kErrorCode also closes with 0, while the rest go through Cancel, which sends
  // the leave.
  if (code == kRebootCode) {
    host->ShowServerError(kRebootCode);
    Finish(0);
    return;
  }
  host->ShowServerError(kJoinFailedCode);
  if (code == kErrorCode) {
    Finish(0);
  } else {
    Cancel();
  }
}

void RaidMatcherWindow::OnTimeout() {
  // The job has just run, so its handle is dropped first and StopTimeout in GiveUp finds nothing
  // to stop.
  timeout_ = {};
  if (get_IsClosed()) return;
  OnlineFeatureHost::Current()->ShowServerError(kTimeoutCode);
  Log::Info("Raid matcher window: the matcher found no battle in time");
  GiveUp();
}

void RaidMatcherWindow::GiveUp() {
  StopTimeout();
  OnlineFeatureHost::Current()->RaidWaitFailed();
  Log::Error("Raid matcher window: matching timed out");
  Cancel();
}

// A failed push ends the wait just as a time-out does, leave request included. A good one closes
// with 0 and sends no leave, since the player is now in a battle.
void RaidMatcherWindow::OnBattleStarted(const RequestResult& result) {
  if (!result.IsOk()) {
    if (!get_IsClosed()) GiveUp();
    return;
  }
  if (get_IsClosed()) return;
  StopTimeout();
  SoundCues::Play7();
  Finish(0);
}

void RaidMatcherWindow::StopTimeout() {
  auto runner = JobRunner::Instance();
  if (runner && timeout_) runner->Stop(timeout_);
  timeout_ = {};
}

void RaidMatcherWindow::StopJobs() {
  auto runner = JobRunner::Instance();
  if (runner && repeating_) runner->Stop(repeating_);
  repeating_ = {};
  StopTimeout();
}

// The push registry and the animator were given this window as their listener, so both are
// unhooked before it goes.
void RaidMatcherWindow::OnDestroy() {
  if (const auto host = OnlineFeatureHost::Current()) {
    if (PushRegistry* pushes = host->Pushes()) pushes->RemoveHandlersOf(this);
  }
  StopJobs();
  if (animator && finishedHooked_) animator->OnComplete.RemoveListener(this, &RaidMatcherWindow::OnAnimationFinished);
  OnlineWindowBase::OnDestroy();
}

}  // namespace riposte
