#pragma once
// The tween kit as the fight sees it: one float tween of a value through a getter and a setter.
// The fight sits below the kit's users, so the runner installs the kit's tweens at start-up;
// until then (and in tests without one) a tween does nothing and the value stays where it is.
// Tweened values are presentation only: nothing the fight simulates reads them.
#include <functional>
#include <memory>

namespace riposte {

class FightTweens {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  virtual ~FightTweens() = default;
  // From the getter's value when the tween starts to `to` over `seconds`.
  virtual void TweenFloat(Getter getter, Setter setter, float to, float seconds) {
    (void)getter, (void)setter, (void)to, (void)seconds;
  }

  // The installed ones (`FightGameHosts::tweens`), else the do-nothing tweens.
  static FightTweens& Current();
};

}  // namespace riposte
