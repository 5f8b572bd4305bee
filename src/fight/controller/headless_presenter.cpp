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
    if (c && c->GetFightState() == kFightReady) banners_.push_back(5);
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

void HeadlessPresenter::ShowIntro(FighterLoadout&, const std::vector<LoadoutPtr>&, int32_t, bool, bool, bool,
                                  bool) {
  banners_.push_back(1);
}

void HeadlessPresenter::ShowRoundBanner(int32_t) {
  ResetClock();
  outroCountdown_ = -1;
  banners_.push_back(2);
}

void HeadlessPresenter::ShowRaidRoundBanner() {
  ResetClock();
  outroCountdown_ = -1;
  banners_.push_back(3);
}

void HeadlessPresenter::ShowStartBanner() {
  readyCountdown_ = -1;
  banners_.push_back(5);
}

void HeadlessPresenter::ShowQueuedItem(const MilestoneEntry&) { ++queuedToClose_; }

void HeadlessPresenter::ViewTick() {
  FightController* c = FightController::Current();
  if (c == nullptr) return;
  // One report per view step; what it starts is reported at the next.
  if (queuedToClose_ > 0) {
    --queuedToClose_;
    c->OnQueuedItemClosed();
    return;
  }
  if (!banners_.empty()) {
    int kind = banners_.front();
    banners_.pop_front();
    c->OnBannerFinished(kind);
    if ((kind == 2 || kind == 3) && c->GetFightState() == kFightReady) readyCountdown_ = kReadyTicks;
  }
}

}  // namespace riposte
