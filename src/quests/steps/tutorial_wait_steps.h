#pragma once
// Tutorial steps that switch an element on or hold the chain until the player acts: kind 10
// counts touches no element took (optionally with the screen dimmed and the fight HUD paused),
// kind 84 makes an element usable again. Kinds 81 and 82 show and hide the dimming overlay.
#include <string>

#include "platform/engine/event.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 10, 81, 82 and 84.
void RegisterTutorialWaitSteps();

class CountAppEventsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 10;
  std::string CountText = "0";
  std::string HideHudText = "0";
  int Counter = 0;
  int Target = 0;
  bool HideHud = false;

  ~CountAppEventsStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override { Counter = 0; }
  bool IsWaiting() const { return static_cast<bool>(handler_); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnRaise();
  void StopListening();
  engine::Event<>::Handler handler_;
};

class EnableUiObjectStep : public ScriptedStep {
 public:
  static constexpr int kKind = 84;
  std::string Path;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ShowOverlayStep : public ScriptedStep {
 public:
  static constexpr int kKind = 81;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class HideOverlayStep : public ScriptedStep {
 public:
  static constexpr int kKind = 82;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
