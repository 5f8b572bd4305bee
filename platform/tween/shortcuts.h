#pragma once
// Transform shortcuts of the tween kit. Each tween has the transform as its target (so
// DOTween::Kill(transform) and DOKill reach it) and is killed, without completing, once the
// transform is destroyed. Single-axis tweens write only their axis and keep the others as
// they are at each step.
#include <memory>

#include "platform/engine/transform.h"
#include "platform/tween/dotween.h"

namespace engine::tween {

enum class RotateMode : int {
  Fast = 0,           // the shortest way, each axis within 180 degrees
  FastBeyond360 = 1,  // the angles as given, full turns included
};

std::shared_ptr<Tweener> DOMove(const Ref<Transform>& t, Vector3 endValue, float duration,
                                bool snapping = false);
std::shared_ptr<Tweener> DOMoveX(const Ref<Transform>& t, float endValue, float duration,
                                 bool snapping = false);
std::shared_ptr<Tweener> DOMoveY(const Ref<Transform>& t, float endValue, float duration,
                                 bool snapping = false);
std::shared_ptr<Tweener> DOMoveZ(const Ref<Transform>& t, float endValue, float duration,
                                 bool snapping = false);
std::shared_ptr<Tweener> DOLocalMove(const Ref<Transform>& t, Vector3 endValue, float duration,
                                     bool snapping = false);
std::shared_ptr<Tweener> DOLocalMoveX(const Ref<Transform>& t, float endValue, float duration,
                                      bool snapping = false);
std::shared_ptr<Tweener> DOLocalMoveY(const Ref<Transform>& t, float endValue, float duration,
                                      bool snapping = false);
std::shared_ptr<Tweener> DOLocalMoveZ(const Ref<Transform>& t, float endValue, float duration,
                                      bool snapping = false);
// Local scale.
std::shared_ptr<Tweener> DOScale(const Ref<Transform>& t, Vector3 endValue, float duration);
std::shared_ptr<Tweener> DOScale(const Ref<Transform>& t, float endValue, float duration);
std::shared_ptr<Tweener> DOScaleX(const Ref<Transform>& t, float endValue, float duration);
std::shared_ptr<Tweener> DOScaleY(const Ref<Transform>& t, float endValue, float duration);
std::shared_ptr<Tweener> DOScaleZ(const Ref<Transform>& t, float endValue, float duration);
// Local rotation as Euler angles in degrees.
std::shared_ptr<Tweener> DOLocalRotate(const Ref<Transform>& t, Vector3 endValue, float duration,
                                       RotateMode mode = RotateMode::Fast);
// Local position / local scale swing along `punch` and come back exactly to where they were.
// The swing has its own shape, so these tweens start with the linear ease.
std::shared_ptr<Tweener> DOPunchPosition(const Ref<Transform>& t, Vector3 punch, float duration,
                                         int vibrato = 10, float elasticity = 1.0f,
                                         bool snapping = false);
std::shared_ptr<Tweener> DOPunchScale(const Ref<Transform>& t, Vector3 punch, float duration,
                                      int vibrato = 10, float elasticity = 1.0f);

// The live top-level tweens whose target is this object: killed (optionally completed first)
// or completed; the number touched.
int DOKill(const Object* target, bool complete = false);
template <class T>
int DOKill(const Ref<T>& target, bool complete = false) {
  return DOKill(static_cast<const Object*>(target.get()), complete);
}
int DOComplete(const Object* target);
template <class T>
int DOComplete(const Ref<T>& target) {
  return DOComplete(static_cast<const Object*>(target.get()));
}

// A tweener of `target` through a getter and a setter that only run while it lives (for the
// shortcuts of other engine types).
template <class T, class Obj>
std::shared_ptr<Tweener> TweenOf(const Ref<Obj>& target, std::function<T(Obj&)> get,
                                 std::function<void(Obj&, T)> set, T endValue, float duration,
                                 bool snapping = false,
                                 std::function<void(T&, T&)> on_capture = nullptr) {
  Ref<Obj> ref = target;
  auto tween = std::make_shared<Tweener>(
      std::make_unique<detail::ValueOf<T>>([ref, get]() { return get(*ref.get()); },
                                           [ref, set](T v) {
                                             if (Obj* o = ref.get()) set(*o, v);
                                           },
                                           endValue, snapping, std::move(on_capture)),
      duration);
  if (target) {
    tween->SetTargetObject(static_cast<const Object*>(target.get()));
  } else {
    tween->Kill();  // nothing to move: answered already dead
  }
  DOTween::Register(tween);
  return tween;
}

}  // namespace engine::tween
