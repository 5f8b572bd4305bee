#include "fight/controller/fight_tweens.h"

#include <utility>

namespace riposte {
namespace {

std::shared_ptr<FightTweens>& Installed() {
  static std::shared_ptr<FightTweens> tweens;
  return tweens;
}

}  // namespace

void FightTweens::Install(std::shared_ptr<FightTweens> tweens) { Installed() = std::move(tweens); }

FightTweens& FightTweens::Current() {
  static FightTweens none;
  const auto& tweens = Installed();
  return tweens ? *tweens : none;
}

}  // namespace riposte
