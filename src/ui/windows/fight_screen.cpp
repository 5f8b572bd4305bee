/*
 * Ties a screen's life to the selected fight: opening begins it through the host, and only a begun
 * fight is updated while showing or exited on hiding.
 */
#include "ui/internal/windows/fight_screen.h"

#include "foundation/log.h"

namespace riposte {
void FightScreen::Open(const std::any& args) {
  SimpleScreen::Open(args);
  running_ = host_->BeginSelectedFight();
  if (!running_) Log::Error("FightScreen: no selected fight to run");
}

void FightScreen::Hide() {
  SetReady();
  if (running_) host_->ExitFight();
  running_ = false;
}

void FightScreen::Update() {
  SimpleScreen::Update();
  if (isShowing() && running_) host_->UpdateFight();
}

}  // namespace riposte
