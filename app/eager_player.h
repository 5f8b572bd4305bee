#pragma once
// A scripted player for balance runs: side 1 holds forward from the fight's first tick and
// presses punch every `period` ticks, through the controller's presses as keys and touches
// go (`FightController::PressDirection`). The runner's --eager-player plays it; a test compares
// it with the fight AI over seeds.
#include <cstdint>
#include <functional>

#include "app/input_replay.h"

namespace riposte::app {

class EagerPlayer : public TickedControlHook {
 public:
  static constexpr int32_t kForward = 3;  // the stick's right: forward for side 1
  static constexpr int32_t kPunch = 9;

  // A press lasts one tick: the period is at least two.
  explicit EagerPlayer(int32_t period) : period_(period > 1 ? period : 2) {}
  void BeginTick(int32_t tick) override;
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  bool PutsPlayerUnderInput() const override { return true; }

 private:
  int32_t period_;
};

}  // namespace riposte::app
