#include "fight/controller/fight_controller.h"

#include <stdexcept>

#include "core/base/switch_flags.h"
#include "foundation/log.h"

namespace riposte {
namespace {

FightController*& CurrentSlot() {
  static FightController* current = nullptr;
  return current;
}

float& PreparationTime() {
  static float seconds = 0.0f;
  return seconds;
}

}  // namespace

FightController* FightController::Current() { return CurrentSlot(); }

void FightController::SetCurrent(FightController* controller) {
  FightController*& current = CurrentSlot();
  if (controller == current || (controller != nullptr && current != nullptr)) {
    Log::Error("FightController: refused change of the current controller");
    return;
  }
  current = controller;
}

float FightController::GetLastPreparationTime() { return PreparationTime(); }
void FightController::SetLastPreparationTime(float seconds) { PreparationTime() = seconds; }
bool FightController::GetTimerSwitch() { return !SwitchFlags::Get26(); }

int32_t FightController::GetKind() const { return setup->GetKind(); }

}  // namespace riposte
