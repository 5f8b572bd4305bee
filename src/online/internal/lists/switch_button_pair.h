#pragma once
// Two buttons of the list screen of which one is shown: the first while the state is not 0,
// the second while it is 0. A click counts only while the list screen is not busy; it plays
// the navigation sound, may switch the state and raises the pair's events.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"

namespace riposte {

class SwitchButtonPair : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBusyError = "A switch click while the list screen is busy";

  SwitchButtonPair();

  engine::Ref<engine::Button> firstButton;
  engine::Ref<engine::Button> secondButton;

  engine::Event<> AnyClick;
  engine::Event<> FirstClick;
  engine::Event<> SecondClick;
  engine::Event<> SecondClickWhileAlternate;

  int State() const { return state_; }
  void SetState(int state);
  void SetInteractable(bool interactable);
  bool Alternate() const { return alternate_; }
  void SetAlternate(bool alternate) { alternate_ = alternate; }
  // False (logged) while the live list screen is busy.
  static bool CanAct();
  void OnFirstClick();
  void OnSecondClick();

  void Start() override;
  void OnDestroy() override;

 private:
  int state_ = 0;
  bool alternate_ = false;
};

// The names the raid list screen and the raid switch panel use.
using ListModeSwitch = SwitchButtonPair;
using RaidSwitchPanel = SwitchButtonPair;

}  // namespace riposte
