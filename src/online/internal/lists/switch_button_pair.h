#pragma once
// The list screen's mode switch: two buttons of which one is shown, the back button (first)
// while the state is not 0 and the go-online button (second) while it is 0. A click counts only
// while the list screen is not busy; it plays the navigation sound. Go-online sets state 1; back
// asks for the previous page while the back-pages flag is set, else sets state 0; either click
// then raises Clicked.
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

  engine::Event<> Clicked;
  engine::Event<> GoOnlineChosen;
  engine::Event<> BackToOfflineChosen;
  engine::Event<> PreviousPageChosen;

  int State() const { return state_; }
  void SetState(int state);
  void SetInteractable(bool interactable);
  engine::Ref<engine::Button> BackButton() const { return firstButton; }
  engine::Ref<engine::Button> GoOnlineButton() const { return secondButton; }
  // Set while the online list shows a page after its first: back then steps a page.
  bool BackPages() const { return back_pages_; }
  void SetBackPages(bool on) { back_pages_ = on; }
  // False (logged) while the live list screen is busy.
  static bool CanAct();
  void OnBackClick();
  void OnGoOnlineClick();

  void Start() override;
  void OnDestroy() override;

 private:
  int state_ = 0;
  bool back_pages_ = false;
};

// The names the raid list screen and the raid switch panel use.
using ListModeSwitch = SwitchButtonPair;
using RaidSwitchPanel = SwitchButtonPair;

}  // namespace riposte
