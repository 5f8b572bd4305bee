#include "fight/controller/headless_presenter.h"

#include "fight/controller/fight_controller.h"

namespace riposte {

void HeadlessPresenter::ResetClock() {
  roundFrames_ = roundState_ ? roundState_->roundSeconds * 60 : 0;
  framesLeft_ = roundFrames_ + 1;
  running_ = false;
}

void HeadlessPresenter::SetupRound(RoundState& state, FighterLoadout&, FighterLoadout&, bool) {
  roundState_ = &state;
  ResetClock();
}

void HeadlessPresenter::StartClock() {
  running_ = true;
  if (roundState_) roundState_->clockRunning = true;
}

void HeadlessPresenter::TickTimer() {
  if (running_ && framesLeft_ > 0) --framesLeft_;
  // Fighters whose entry moves never end would keep the round waiting: the start follows.
  if (readyCountdown_ > 0 && --readyCountdown_ == 0) {
    readyCountdown_ = -1;
    FightController* c = FightController::Current();
    if (c && c->GetFightState() == kFightReady) ShowStartBanner();
  }
  if (outroCountdown_ > 0 && --outroCountdown_ == 0) {
    outroCountdown_ = -1;
    FightController* c = FightController::Current();
    if (c && c->GetFightState() == kFightRoundOver && !c->roundResultPending) c->OnOutroFinished();
  }
}

void HeadlessPresenter::OnRoundEnd() {
  running_ = false;
  outroCountdown_ = kOutroTicks;
}

void HeadlessPresenter::Queue(int kind, float seconds) {
  FightController* c = FightController::Current();
  const int32_t now = c != nullptr ? c->GetTickCount() : 0;
  // A banner started in tick T has counted down once before tick T + 1, and ends before tick
  // T + n, as a shown banner ends in the frame before that tick.
  banners_.push_back({kind, now + FightBannerTimes::Ticks(seconds)});
}

void HeadlessPresenter::ShowIntro(FighterLoadout&, const std::vector<LoadoutPtr>&, int32_t, bool, bool, bool,
                                  bool) {
  // The intro banner ends as it is shown.
  if (FightController* c = FightController::Current()) c->OnBannerFinished(1);
}

void HeadlessPresenter::ShowRoundBanner(int32_t) {
  ResetClock();
  outroCountdown_ = -1;
  Queue(2, FightBannerTimes::kRoundSeconds);
}

void HeadlessPresenter::ShowRaidRoundBanner() {
  ResetClock();
  outroCountdown_ = -1;
  Queue(3, FightBannerTimes::kRaidRoundSeconds);
}

void HeadlessPresenter::ShowStartBanner() {
  readyCountdown_ = -1;
  // A start banner is not restarted.
  for (const Banner& banner : banners_) {
    if (banner.kind == 5) return;
  }
  Queue(5, FightBannerTimes::kShortSeconds);
}

void HeadlessPresenter::ShowQueuedItem(const MilestoneEntry&) { ++queuedToClose_; }

void HeadlessPresenter::ViewTick() {
  FightController* c = FightController::Current();
  if (c == nullptr) return;
  // One closed item per view step.
  if (queuedToClose_ > 0) {
    --queuedToClose_;
    c->OnQueuedItemClosed();
    return;
  }
}

void HeadlessPresenter::BeforeTick() {
  FightController* c = FightController::Current();
  if (c == nullptr || banners_.empty() || c->GetTickCount() < banners_.front().endTick) return;
  const int kind = banners_.front().kind;
  banners_.pop_front();
  c->OnBannerFinished(kind);
  if ((kind == 2 || kind == 3) && c->GetFightState() == kFightReady) readyCountdown_ = kReadyTicks;
}

}  // namespace riposte
