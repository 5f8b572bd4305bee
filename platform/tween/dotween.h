#pragma once
// The tween kit's entry point: makes tweens and sequences, keeps the running ones and
// advances them once per frame (see tween.h for the rules of one tween).
//
// The kit hooks itself into the frame loop when the first tween is made: at
// FramePoint::AfterLateUpdate (frame_phases.h, order 0, "tween.dotween") it runs
// DOTween::Update(Time::deltaTime(), Time::unscaledDeltaTime()): every live top-level tween, in
// creation order, moves by one of the two deltas. Tweens made during an update first move in
// the next one. Its test reset ("tween.dotween") is DOTween::Clear.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine::tween {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

class DOTween {
 public:
  // A tween of a value read by `getter` (when it starts) and written by `setter` (at every
  // step), from where it is to `endValue` over `duration` seconds.
  static std::shared_ptr<Tweener> To(TweenGetter<float> getter, TweenSetter<float> setter,
                                     float endValue, float duration);
  static std::shared_ptr<Tweener> To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter,
                                     Vector2 endValue, float duration);
  static std::shared_ptr<Tweener> To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                                     Vector3 endValue, float duration);
  static std::shared_ptr<Tweener> To(TweenGetter<Color> getter, TweenSetter<Color> setter,
                                     Color endValue, float duration);
  // An empty sequence, playing (it does nothing until items are added before its first step).
  static std::shared_ptr<tween::Sequence> Sequence();

  // Kill, complete, pause or play every live top-level tween with that target or id; each
  // answers how many it touched. Nested tweens follow their sequence only.
  static int Kill(const Object* target, bool complete = false);
  template <class T>
  static int Kill(const Ref<T>& target, bool complete = false) {
    return Kill(static_cast<const Object*>(target.get()), complete);
  }
  static int Kill(int id, bool complete = false);
  static int Kill(const std::string& id, bool complete = false);
  static int Kill(const char* id, bool complete = false) { return Kill(std::string(id), complete); }
  static int KillAll(bool complete = false);
  static int Complete(const Object* target);
  static int Complete(int id);
  static int Complete(const std::string& id);
  static int Pause(const Object* target);
  static int Play(const Object* target);
  // Some live top-level tween of the target is playing.
  static bool IsTweening(const Object* target);
  static bool IsTweening(int id);
  static bool IsTweening(const std::string& id);
  static int TotalPlayingTweens();
  static int TotalActiveTweens();

  // Defaults given to new tweens.
  static Ease defaultEaseType();
  static void set_defaultEaseType(Ease ease);
  static float defaultEaseOvershootOrAmplitude();
  static void set_defaultEaseOvershootOrAmplitude(float value);
  static float defaultEasePeriod();
  static void set_defaultEasePeriod(float value);
  static bool defaultAutoKill();
  static void set_defaultAutoKill(bool autoKill);
  static LoopType defaultLoopType();
  static void set_defaultLoopType(LoopType type);

  // Hooks the kit into the frame loop and the test resets (done by the first tween).
  static void Init();
  // One kit update (the frame phase calls it; tests may too).
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Every tween dropped without callbacks, defaults restored, the frame hook removed.
  static void Clear();

  // Registers a new tween (the shortcuts use it); answers the tween.
  static void Register(const std::shared_ptr<Tween>& tween);

 private:
  template <class Pred>
  static int ForEach(Pred pred, const std::function<void(Tween&)>& action);
};

namespace detail {

// A getter/setter value of type T. `on_capture` may adjust start and end once the start is
// read (shortest rotation), `snapping` rounds every written value.
template <class T>
class ValueOf final : public TweenValue {
 public:
  ValueOf(TweenGetter<T> getter, TweenSetter<T> setter, T end, bool snapping = false,
          std::function<void(T&, T&)> on_capture = nullptr)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end),
        snapping_(snapping),
        on_capture_(std::move(on_capture)) {}

  void Capture(bool relative) override {
    start_ = getter_();
    if (relative) end_ = Add(start_, end_);
    if (on_capture_) on_capture_(start_, end_);
    change_ = Sub(end_, start_);
  }
  void Apply(float eased, int increments) override {
    T base = start_;
    T target = end_;
    for (int i = 0; i < increments; ++i) {
      base = Add(base, change_);
      target = Add(target, change_);
    }
    T v = eased == 0.0f ? base : (eased == 1.0f ? target : Lerp(base, change_, eased));
    if (snapping_) v = Round(v);
    setter_(v);
  }

 private:
  static T Add(const T& a, const T& b);
  static T Sub(const T& a, const T& b);
  static T Lerp(const T& start, const T& change, float t);
  static T Round(const T& v);

  TweenGetter<T> getter_;
  TweenSetter<T> setter_;
  T start_{};
  T end_{};
  T change_{};
  bool snapping_;
  std::function<void(T&, T&)> on_capture_;
};

// A punch: the value swings around its start along `punch` and comes back to it exactly.
// `vibrato` swings (at least 1), `elasticity` 0..1 scales the swings back past the start.
class PunchValue final : public TweenValue {
 public:
  PunchValue(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, int vibrato,
             float elasticity, bool snapping);
  void Capture(bool relative) override;
  void Apply(float progress, int increments) override;
  // Offset factor along the punch at progress u (0 at both ends).
  static float Shape(float u, int vibrato, float elasticity);

 private:
  TweenGetter<Vector3> getter_;
  TweenSetter<Vector3> setter_;
  Vector3 start_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  bool snapping_;
};

}  // namespace detail

}  // namespace engine::tween
