#include "ui/windows/fight_screen.h"

#include "foundation/log.h"

namespace riposte {
namespace {

std::shared_ptr<FightScreenHost>& HostSlot() {
  static std::shared_ptr<FightScreenHost> host = std::make_shared<FightScreenHost>();
  return host;
}

}  // namespace

std::shared_ptr<FightScreenHost> FightScreenHost::Current() { return HostSlot(); }

void FightScreenHost::Install(std::shared_ptr<FightScreenHost> host) {
  HostSlot() = host ? std::move(host) : std::make_shared<FightScreenHost>();
}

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
