#pragma once
// The fight's presenter when nothing is shown (the headless runner, benchmarks, determinism
// checks): a round clock of roundSeconds × 60 + 1 ticks, and banners that end after as many of
// the fight's ticks as the fight screen's banners run (FightBannerTimes), so that a seed plays
// the same fight shown or not. A round's end moves are taken as done a fixed number of ticks
// after the round ended, and their entry moves so many ticks after the round banner, unless the
// fighters report them first.
#include <cstdint>
#include <deque>

#include "fight/controller/fight_hosts.h"

namespace riposte {

// How long the fight's banners run, in seconds counted down one fight tick (1/60 s) at a time:
// the fight waits for the round and start banners, on the fight screen and headless alike.
struct FightBannerTimes {
  static constexpr float kRoundSeconds = 1.666f;
  static constexpr float kRaidRoundSeconds = 0.016f;
  static constexpr float kTextSeconds = 5.833f;
  static constexpr float kShortSeconds = 1.166f;
  static constexpr float kTickSeconds = 1.0f / 60.0f;
  // The ticks a banner of `seconds` runs: the countdown's steps until it is at 0 or below.
  static int32_t Ticks(float seconds) {
    int32_t ticks = 0;
    for (float left = seconds; left > 0.0f; left -= kTickSeconds) ++ticks;
    return ticks;
  }
};

class HeadlessPresenter : public FightPresenter {
 public:
  static constexpr int kOutroTicks = 90;
  static constexpr int kReadyTicks = 90;

  void ViewTick() override;
  void BeforeTick() override;
  void TickTimer() override;
  bool HasTimer() const override { return true; }
  bool DrawsSidePanels() const override { return false; }
  void SetupRound(RoundState& state, FighterLoadout& player, FighterLoadout& opponent,
                  bool sidePanelFlag) override;
  void StartClock() override;
  bool IsTimeOver() const override { return GetSecondsLeft() <= 0; }
  int32_t GetSecondsLeft() const override { return framesLeft_ / 60; }
  int32_t GetFramesLeft() const override { return framesLeft_; }
  int32_t GetRoundFrames() const override { return roundFrames_; }
  int32_t GetFramesElapsed() const override { return roundFrames_ - framesLeft_; }
  void OnRoundEnd() override;
  void ShowIntro(FighterLoadout& player, const std::vector<LoadoutPtr>& opponents, int32_t position,
                 bool stageList, bool introFlagB, bool introFlagA, bool specialEntry) override;
  void ShowRoundBanner(int32_t roundNumber) override;
  void ShowRaidRoundBanner() override;
  void ShowStartBanner() override;
  void ShowQueuedItem(const MilestoneEntry& item) override;

 private:
  void ResetClock();

  RoundState* roundState_ = nullptr;
  int32_t framesLeft_ = 0;
  int32_t roundFrames_ = 0;
  bool running_ = false;
  int outroCountdown_ = -1;
  int readyCountdown_ = -1;
  struct Banner {
    int kind = 0;
    int32_t endTick = 0;  // reported before this tick
  };
  void Queue(int kind, float seconds);
  std::deque<Banner> banners_;
  int queuedToClose_ = 0;
};

}  // namespace riposte
