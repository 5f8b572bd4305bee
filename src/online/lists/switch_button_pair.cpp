#include "online/internal/lists/switch_button_pair.h"

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "online/list_screen.h"
#include "online/online_session.h"
#include "platform/engine/game_object.h"

namespace riposte {

SwitchButtonPair::SwitchButtonPair() {
  for (auto* event : {&AnyClick, &FirstClick, &SecondClick, &SecondClickWhileAlternate}) {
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
  alternate_ = false;
  if (firstButton) firstButton->onClick().AddListener(this, &SwitchButtonPair::OnFirstClick);
  if (secondButton) secondButton->onClick().AddListener(this, &SwitchButtonPair::OnSecondClick);
  const bool raids = RaidClient::IsAvailable();
  SetState(raids ? 1 : 0);
  // Without raids there is nothing to switch to: the pair shows the maps and stays still.
  if (!raids) {
    SetInteractable(false);
    Log::Info("Map switch: raids are not available, the maps stay shown");
  }
}

void SwitchButtonPair::OnDestroy() {
  if (firstButton) firstButton->onClick().RemoveListener(this, &SwitchButtonPair::OnFirstClick);
  if (secondButton) secondButton->onClick().RemoveListener(this, &SwitchButtonPair::OnSecondClick);
}

bool SwitchButtonPair::CanAct() {
  auto screen = ListScreen::Instance();
  if (screen && screen->IsBusy()) {
    Log::Error(kBusyError);
    return false;
  }
  return true;
}

void SwitchButtonPair::OnFirstClick() {
  if (!CanAct()) return;
  SoundCues::Play5(1.0f);
  SetState(1);
  FirstClick.Invoke();
  AnyClick.Invoke();
}

void SwitchButtonPair::OnSecondClick() {
  if (!CanAct()) return;
  SoundCues::Play5(1.0f);
  if (alternate_) {
    SecondClickWhileAlternate.Invoke();
  } else {
    SetState(0);
    SecondClick.Invoke();
  }
  AnyClick.Invoke();
}

}  // namespace riposte
