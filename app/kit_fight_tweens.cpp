/*
 * Hands the fight's float tweens to DOTween, starting none when the getter or setter is empty.
 */
#include "app/kit_fight_tweens.h"

#include <utility>

#include "platform/tween/dotween.h"

namespace riposte::app {

void KitFightTweens::TweenFloat(Getter getter, Setter setter, float to, float seconds) {
  if (!getter || !setter) return;
  engine::tween::DOTween::To(std::move(getter), std::move(setter), to, seconds);
}

}  // namespace riposte::app
