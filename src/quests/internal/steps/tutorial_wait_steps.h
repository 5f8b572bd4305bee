#pragma once
// Tutorial steps that switch an element on or hold the chain until the player acts: kind 10
// counts touches no element took (optionally with the screen dimmed and the fight HUD paused),
// kind 84 makes an element usable again; kinds 91, 95 and 113 mark a button of the detail, the
// inventory and the raid list screen and wait for its press. Kinds 81 and 82 show and hide the
// dimming overlay.
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 10, 81, 82, 84, 91, 95 and 113.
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

// The detail screen's entry of a fixed key, its action button marked until pressed. Without the
// screen (or with its list view inactive) it finishes at once, the overlay left shown.
class MarkElementStep : public ScriptedStep {
 public:
  static constexpr int kKind = 91;
  // The entry the tutorial shows on tab 0.
  static constexpr const char* kEntryKey = "tutorial";

  ~MarkElementStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return static_cast<bool>(button_); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnClick();
  void StopListening();
  engine::Ref<engine::Button> button_;
  int listener_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The inventory screen's slide panel button, marked with the pointer beside it; after its press
// the step waits for the item list to switch off and its scroller to stop. Without the screen
// it finishes at once.
class ToggleTutorialStep : public ScriptedStep {
 public:
  static constexpr int kKind = 95;

  ~ToggleTutorialStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return static_cast<bool>(view_); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnClick();
  void OnSwitched(bool on);
  void FinishWhenStopped();
  void StopListening();
  std::shared_ptr<InventoryToggleView> view_;
  engine::Ref<engine::Button> button_;
  int listener_ = 0;
  int switched_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The raid list screen's entry panel: waits for screen 4 when it is not there, then points at
// the panel's button until the panel is pressed.
class PointerWaitStep : public ScriptedStep {
 public:
  static constexpr int kKind = 113;
  float X = 100.0f;
  float Y = 0.0f;
  float Angle = 90.0f;

  ~PointerWaitStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return screenEvent_ != nullptr || panel_ != nullptr; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void Attach();
  void OnPress();
  void StopListening();
  std::shared_ptr<RaidListPanelView> panel_;
  engine::Ref<engine::Button> button_;
  int handler_ = 0;
  engine::Event<int>* screenEvent_ = nullptr;
  engine::Event<int>::Handler screenHandler_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
