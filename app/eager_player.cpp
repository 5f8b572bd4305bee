#include "app/eager_player.h"

#include "fight/controller/fight_controller.h"

namespace riposte::app {

void EagerPlayer::BeginTick(int32_t tick) {
  FightController* controller = FightController::Current();
  if (controller == nullptr || tick < 0) return;
  // Forward is pressed again now and then as a held key's repeats are: a round's reset lets go
  // of what was held, and a slot still held takes no second press.
  constexpr int32_t kRepeat = 12;
  if (tick % kRepeat == 0) controller->PressDirection(0, kForward);
  if (tick % period_ == 0) {
    controller->PressDirection(0, kPunch);
  } else if (tick % period_ == 1) {
    controller->ReleaseDirection(0, kPunch);
  }
}

}  // namespace riposte::app
