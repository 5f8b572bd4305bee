#pragma once
// The step a general window runs a short moment after it registered its key handlers: it
// gates the stages to slot 2, clears the window's pending flag and shows screen 8. Stopped
// before its wait ends, it switches nothing. Main thread.
#include <memory>

#include "core/input/handler_registry.h"
#include "platform/engine/routine.h"

namespace riposte {

// What the switch asks of its window.
class DelayedSwitchWindow {
 public:
  virtual ~DelayedSwitchWindow() = default;
  virtual void RegisterHandlers(HandlerRegistry::CommandTable& pressed, HandlerRegistry::CommandTable& released) = 0;
  virtual void ClearPending() = 0;
};

class DelayedScreenSwitch {
 public:
  static constexpr float kWindowDelay = 0.12f;
  static constexpr int kTargetScreen = 8;
  static constexpr int kStageGate = 2;

  DelayedScreenSwitch(float delay, DelayedSwitchWindow* window) : delay_(delay), window_(window) {}

  // One step; false once done. State 0 registers and waits, state 1 switches.
  bool MoveNext();
  // The wait handed to the engine (seconds), while in state 1.
  float Current() const { return delay_; }
  void Dispose();
  // A switch cannot start over: refused (logged).
  void Reset();
  int State() const { return state_; }
  bool Disposed() const { return disposed_; }

  // The engine's routine over the steps.
  static engine::Routine Run(std::shared_ptr<DelayedScreenSwitch> step);

 private:
  float delay_;
  DelayedSwitchWindow* window_;
  int state_ = 0;
  bool disposed_ = false;
};

}  // namespace riposte
