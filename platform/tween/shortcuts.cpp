/*
 * Builds tweens that move, scale, rotate or punch a transform, and passes kill and complete
 * requests on to DOTween. The plain tweens hand TweenOf a getter, a setter and an end value; the
 * single-axis ones get there through Position or ScaleAxis with an axis index of 0, 1 or 2.
 * Punches build their Tweener directly around a PunchValue, since a swing has no end value to
 * give. Either way the target is set before the tween is registered, and a null transform yields a
 * tween already killed, not a null pointer.
 */
#include "platform/tween/shortcuts.h"

#include <cmath>

namespace engine::tween {

namespace {

using Tf = Transform;

// Works on a copy, so the caller must write the result back. An index outside 0..2 changes
// nothing.
Vector3 WithAxis(Vector3 v, int axis, float value) {
  if (axis == 0) v.x = value;
  if (axis == 1) v.y = value;
  if (axis == 2) v.z = value;
  return v;
}

// An index other than 0 or 1 reads z, so callers must keep to 0..2.
float Axis(const Vector3& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

std::shared_ptr<Tweener> Position(const Ref<Transform>& t, int axis, float end, float d,
                                  bool snapping, bool local) {
  return TweenOf<float, Tf>(
      t, [axis, local](Tf& tf) { return Axis(local ? tf.localPosition() : tf.position(), axis); },
      [axis, local](Tf& tf, float v) {
        // The vector is read afresh for each write and one component replaced. Writing back a
        // vector saved at the start would undo what a parallel tween does on the other axes.
        if (local) {
          tf.set_localPosition(WithAxis(tf.localPosition(), axis, v));
        } else {
          tf.set_position(WithAxis(tf.position(), axis, v));
        }
      },
      end, d, snapping);
}

std::shared_ptr<Tweener> ScaleAxis(const Ref<Transform>& t, int axis, float end, float d) {
  return TweenOf<float, Tf>(
      t, [axis](Tf& tf) { return Axis(tf.localScale(), axis); },
      [axis](Tf& tf, float v) { tf.set_localScale(WithAxis(tf.localScale(), axis, v)); }, end, d);
}

// The end angle nearest to the start on each axis.
float Nearest(float start, float end) {
  // fmod brings the difference within one turn and keeps its sign; the two tests fold it into
  // -180..180. From 350 to 10, -340 becomes 20, so the answer is 370 and the tween turns 20
  // degrees forward instead of 340 back. A difference of exactly 180 or -180 keeps its direction.
  float diff = std::fmod(end - start, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  return start + diff;
}

}  // namespace

std::shared_ptr<Tweener> DOMove(const Ref<Transform>& t, Vector3 end, float d, bool snapping) {
  return TweenOf<Vector3, Tf>(
      t, [](Tf& tf) { return tf.position(); }, [](Tf& tf, Vector3 v) { tf.set_position(v); }, end,
      d, snapping);
}
std::shared_ptr<Tweener> DOMoveX(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 0, end, d, snapping, false);
}
std::shared_ptr<Tweener> DOMoveY(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 1, end, d, snapping, false);
}
std::shared_ptr<Tweener> DOMoveZ(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 2, end, d, snapping, false);
}
std::shared_ptr<Tweener> DOLocalMove(const Ref<Transform>& t, Vector3 end, float d, bool snapping) {
  return TweenOf<Vector3, Tf>(
      t, [](Tf& tf) { return tf.localPosition(); },
      [](Tf& tf, Vector3 v) { tf.set_localPosition(v); }, end, d, snapping);
}
std::shared_ptr<Tweener> DOLocalMoveX(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 0, end, d, snapping, true);
}
std::shared_ptr<Tweener> DOLocalMoveY(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 1, end, d, snapping, true);
}
std::shared_ptr<Tweener> DOLocalMoveZ(const Ref<Transform>& t, float end, float d, bool snapping) {
  return Position(t, 2, end, d, snapping, true);
}

std::shared_ptr<Tweener> DOScale(const Ref<Transform>& t, Vector3 end, float d) {
  return TweenOf<Vector3, Tf>(
      t, [](Tf& tf) { return tf.localScale(); }, [](Tf& tf, Vector3 v) { tf.set_localScale(v); },
      end, d);
}
std::shared_ptr<Tweener> DOScale(const Ref<Transform>& t, float end, float d) {
  return DOScale(t, Vector3(end, end, end), d);
}
std::shared_ptr<Tweener> DOScaleX(const Ref<Transform>& t, float end, float d) {
  return ScaleAxis(t, 0, end, d);
}
std::shared_ptr<Tweener> DOScaleY(const Ref<Transform>& t, float end, float d) {
  return ScaleAxis(t, 1, end, d);
}
std::shared_ptr<Tweener> DOScaleZ(const Ref<Transform>& t, float end, float d) {
  return ScaleAxis(t, 2, end, d);
}

std::shared_ptr<Tweener> DOLocalRotate(const Ref<Transform>& t, Vector3 end, float d,
                                       RotateMode mode) {
  // With an empty hook the end angles stay as given, so going from 0 to 720 makes two turns.
  std::function<void(Vector3&, Vector3&)> capture = nullptr;
  if (mode == RotateMode::Fast) {
    // The nearest end depends on the start angles, which are read when the tween starts, not here.
    // The hook therefore gets both by reference and rewrites the end in place.
    capture = [](Vector3& s, Vector3& e) {
      e = Vector3(Nearest(s.x, e.x), Nearest(s.y, e.y), Nearest(s.z, e.z));
    };
  }
  return TweenOf<Vector3, Tf>(
      t, [](Tf& tf) { return tf.localEulerAngles(); },
      [](Tf& tf, Vector3 v) { tf.set_localEulerAngles(v); }, end, d, false, std::move(capture));
}

namespace {
std::shared_ptr<Tweener> Punch(const Ref<Transform>& t, Vector3 punch, float d, int vibrato,
                               float elasticity, bool snapping, bool scale) {
  Ref<Transform> ref = t;
  // The getter dereferences ref without a test: it relies on Tweener::Startup checking the target
  // first, and so on the SetTarget below. The setter checks for itself.
  auto tween = std::make_shared<Tweener>(
      std::make_unique<detail::PunchValue>(
          [ref, scale]() { return scale ? ref->localScale() : ref->localPosition(); },
          [ref, scale](Vector3 v) {
            if (Transform* tf = ref.get()) {
              if (scale) {
                tf->set_localScale(v);
              } else {
                tf->set_localPosition(v);
              }
            }
          },
          punch, vibrato, elasticity, snapping),
      d);
  tween->SetEase(Ease::Linear);
  if (t) {
    tween->SetTarget(t);
  } else {
    // Killed before it is registered, so no step can run the getter on a null transform.
    tween->Kill();
  }
  DOTween::Register(tween);
  return tween;
}
}  // namespace

std::shared_ptr<Tweener> DOPunchPosition(const Ref<Transform>& t, Vector3 punch, float d,
                                         int vibrato, float elasticity, bool snapping) {
  return Punch(t, punch, d, vibrato, elasticity, snapping, false);
}

std::shared_ptr<Tweener> DOPunchScale(const Ref<Transform>& t, Vector3 punch, float d, int vibrato,
                                      float elasticity) {
  return Punch(t, punch, d, vibrato, elasticity, false, true);
}

int DOKill(const Object* target, bool complete) {
  return DOTween::Kill(target, complete);
}

int DOComplete(const Object* target) {
  return DOTween::Complete(target);
}

}  // namespace engine::tween
