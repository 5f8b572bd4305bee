/*
 * Shows one of two buttons, going online or going back, and turns a click into events for its
 * listeners. State 0 shows the second button and any other value the first. Each click first asks
 * CanAct, then plays the sound, sets the state where it changes and raises the specific event
 * before the general Clicked.
 */
#include "online/internal/lists/switch_button_pair.h"

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "online/list_screen.h"
#include "online/online_session.h"
#include "platform/engine/game_object.h"

namespace riposte {

SwitchButtonPair::SwitchButtonPair() {
  // Each event starts with an empty handler, so invoking it is valid with no listener.
  for (auto* event : {&Clicked, &GoOnlineChosen, &BackToOfflineChosen, &PreviousPageChosen}) {
    event->Add(engine::Delegate<void()>([] {}));
  }
}

void SwitchButtonPair::SetState(int state) {
  state_ = state;
  if (firstButton) firstButton->gameObject()->SetActive(state != 0);
  if (secondButton) secondButton->gameObject()->SetActive(state == 0);
}

void SwitchButtonPair::SetInteractable(bool interactable) {
  if (secondButton) secondButton->set_interactable(interactable);
  if (firstButton) firstButton->set_interactable(interactable);
}

void SwitchButtonPair::Start() {
  back_pages_ = false;
  if (firstButton) firstButton->onClick().AddListener(this, &SwitchButtonPair::OnBackClick);
  if (secondButton) secondButton->onClick().AddListener(this, &SwitchButtonPair::OnGoOnlineClick);
  // Whether its buttons take clicks is the list screen's to say.
  SetState(RaidClient::IsAvailable() ? 1 : 0);
}

void SwitchButtonPair::OnDestroy() {
  if (firstButton) firstButton->onClick().RemoveListener(this, &SwitchButtonPair::OnBackClick);
  if (secondButton) secondButton->onClick().RemoveListener(this, &SwitchButtonPair::OnGoOnlineClick);
}

// Without a list screen nothing can be busy, so the click goes through.
bool SwitchButtonPair::CanAct() {
  auto screen = ListScreen::Instance();
  if (screen && screen->IsBusy()) {
    Log::Error(kBusyError);
    return false;
  }
  return true;
}

void SwitchButtonPair::OnGoOnlineClick() {
  if (!CanAct()) return;
  SoundCues::Play5(1.0f);
  // Set before the events, so listeners already find the new button showing.
  SetState(1);
  GoOnlineChosen.Invoke();
  Clicked.Invoke();
}

void SwitchButtonPair::OnBackClick() {
  if (!CanAct()) return;
  SoundCues::Play5(1.0f);
  // Paging back leaves the state alone; only the other branch returns to the offline button.
  if (back_pages_) {
    PreviousPageChosen.Invoke();
  } else {
    SetState(0);
    BackToOfflineChosen.Invoke();
  }
  Clicked.Invoke();
}

}  // namespace riposte
