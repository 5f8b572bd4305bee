#include "ui/internal/windows/fight_screen.h"

#include "foundation/log.h"
#include "ui/ui_hosts.h"

namespace riposte {
std::shared_ptr<FightScreenHost> FightScreenHost::Current() { return UiHosts::Current().fightScreen; }

void FightScreen::Open(const std::any& args) {
  SimpleScreen::Open(args);
  running_ = FightScreenHost::Current()->BeginSelectedFight();
  if (!running_) Log::Error("FightScreen: no selected fight to run");
}

void FightScreen::Hide() {
  SetReady();
  if (running_) FightScreenHost::Current()->ExitFight();
  running_ = false;
}

void FightScreen::Update() {
  SimpleScreen::Update();
  if (isShowing() && running_) FightScreenHost::Current()->UpdateFight();
}

}  // namespace riposte
