/*
 * Looks up the installed tweens on every call, falling back to one shared idle instance.
 */
#include "fight/controller/fight_tweens.h"

#include "fight/fight_game_hosts.h"

namespace riposte {

FightTweens& FightTweens::Current() {
  static FightTweens none;
  const auto& tweens = FightGameHosts::Current().tweens;
  return tweens ? *tweens : none;
}

}  // namespace riposte
