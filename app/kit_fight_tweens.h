#pragma once
// The fight's float tweens on the tween kit (the fight cannot reach the kit itself).
#include "fight/controller/fight_tweens.h"

namespace riposte::app {

class KitFightTweens : public FightTweens {
 public:
  void TweenFloat(Getter getter, Setter setter, float to, float seconds) override;
};

}  // namespace riposte::app
