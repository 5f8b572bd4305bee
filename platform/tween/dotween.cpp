/*
 * Keeps the list of running tweens and moves it once per frame, and supplies the per-type
 * arithmetic and the punch curve that tweens write their values with. Register hooks the frame
 * phase and appends to the list; Update advances a copy of it and then lets Compact take out what
 * has ended. Walks that can run callbacks use such a copy, so a callback may make or kill tweens.
 * All state sits in one Kit, which Clear empties and unhooks.
 */
#include "platform/tween/dotween.h"

#include <cmath>
#include <vector>

#include "platform/engine/frame_phases.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_access.h"

namespace engine::tween {

namespace {

struct Defaults {
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float period = 0.0f;
  bool auto_kill = true;
  LoopType loop_type = LoopType::Restart;
};

struct Kit {
  std::vector<std::shared_ptr<Tween>> tweens;  // top-level, creation order
  Defaults defaults;
  bool updating = false;
  uint64_t next_order = 0;
  // 0 stands for "not hooked": Init tests it and Clear sets it back.
  FramePhases::Id phase = 0;
};

Kit& kit() {
  static Kit k;
  return k;
}

// An id still holding its first alternative matches nothing, not even an equal one. The int 7 and
// the string "7" are different alternatives, so they don't match either.
bool SameId(const TweenId& a, const TweenId& b) {
  return a.index() != 0 && a == b;
}

// Closes the gaps in place and keeps creation order, which Update relies on. With A live, B ended,
// C nested and D live, A stays at 0, B goes to `dropped`, C is passed over, D moves to 1 and the
// list is cut to 2. A nested tween loses only the list's reference and is not released.
void Compact() {
  auto& list = kit().tweens;
  std::vector<std::shared_ptr<Tween>> dropped;
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    auto& t = list[r];
    if (!detail::TweenAccess::Active(*t)) {
      dropped.push_back(std::move(t));
    } else if (!detail::TweenAccess::Nested(*t)) {
      if (w != r) list[w] = std::move(t);
      ++w;
    }
  }
  list.resize(w);
  // Released only when the list is whole again, so nothing set off by a release meets moved-from,
  // null entries.
  for (auto& t : dropped) detail::TweenAccess::Release(*t);
}

}  // namespace

namespace detail {

template <>
float ValueOf<float>::Add(const float& a, const float& b) {
  return a + b;
}
template <>
float ValueOf<float>::Sub(const float& a, const float& b) {
  return a - b;
}
// The second argument is the change, not the end value: from 10 to 14 it gets s = 10, c = 4, and t
// = 0.5 gives 12.
template <>
float ValueOf<float>::Lerp(const float& s, const float& c, float t) {
  return s + c * t;
}
template <>
float ValueOf<float>::Round(const float& v) {
  return std::round(v);
}

template <>
Vector2 ValueOf<Vector2>::Add(const Vector2& a, const Vector2& b) {
  return {a.x + b.x, a.y + b.y};
}
template <>
Vector2 ValueOf<Vector2>::Sub(const Vector2& a, const Vector2& b) {
  return {a.x - b.x, a.y - b.y};
}
template <>
Vector2 ValueOf<Vector2>::Lerp(const Vector2& s, const Vector2& c, float t) {
  return {s.x + c.x * t, s.y + c.y * t};
}
template <>
Vector2 ValueOf<Vector2>::Round(const Vector2& v) {
  return {std::round(v.x), std::round(v.y)};
}

template <>
Vector3 ValueOf<Vector3>::Add(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <>
Vector3 ValueOf<Vector3>::Sub(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <>
Vector3 ValueOf<Vector3>::Lerp(const Vector3& s, const Vector3& c, float t) {
  return {s.x + c.x * t, s.y + c.y * t, s.z + c.z * t};
}
template <>
Vector3 ValueOf<Vector3>::Round(const Vector3& v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

template <>
Color ValueOf<Color>::Add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color ValueOf<Color>::Sub(const Color& a, const Color& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
Color ValueOf<Color>::Lerp(const Color& s, const Color& c, float t) {
  return {s.r + c.r * t, s.g + c.g * t, s.b + c.b * t, s.a + c.a * t};
}
// Snapping leaves colours alone: rounding would turn a channel of 0.4 into 0.
template <>
Color ValueOf<Color>::Round(const Color& v) {
  return v;
}

// Out-of-range settings are clamped, not refused: a vibrato of 0 or less becomes 1, an elasticity
// of 1.5 becomes 1.
PunchValue::PunchValue(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch,
                       int vibrato, float elasticity, bool snapping)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      elasticity_(elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)),
      snapping_(snapping) {}

// The relative flag has no effect, as the punch is already an offset from the start.
void PunchValue::Capture(bool) {
  start_ = getter_();
}

float PunchValue::Shape(float u, int vibrato, float elasticity) {
  // Written as a negation so that NaN ends here too. The exact 0 at both ends makes Apply take the
  // captured start itself instead of a sum with a rounding error.
  if (!(u > 0.0f) || u >= 1.0f) return 0.0f;
  constexpr float kPi = 3.14159274f;
  float wave = std::sin(kPi * static_cast<float>(vibrato) * u);
  if (wave < 0.0f) wave *= elasticity;
  return (1.0f - u) * wave;
}

// The loop increment is ignored: every loop swings around the same start.
void PunchValue::Apply(float progress, int) {
  const float f = Shape(progress, vibrato_, elasticity_);
  Vector3 v = f == 0.0f ? start_
                        : Vector3(start_.x + punch_.x * f, start_.y + punch_.y * f,
                                  start_.z + punch_.z * f);
  if (snapping_) v = Vector3(std::round(v.x), std::round(v.y), std::round(v.z));
  setter_(v);
}

}  // namespace detail

void DOTween::Init() {
  Kit& k = kit();
  // Register calls this for every tween, so all calls but the first after a Clear must end here,
  // or the kit would be stepped several times a frame.
  if (k.phase != 0) return;
  k.phase = FramePhases::Add(FramePoint::AfterLateUpdate, 0, "tween.dotween",
                             [] { DOTween::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  TestResets::Add("tween.dotween", [] { DOTween::Clear(); });
}

void DOTween::Register(const std::shared_ptr<Tween>& tween) {
  if (!tween) return;
  Init();
  // The numbers keep rising for the life of the process; Clear does not restart them.
  detail::TweenAccess::SetOrder(*tween, kit().next_order++);
  kit().tweens.push_back(tween);
}

namespace {
// Every tween starts out as a top-level one. If a sequence takes it in later, Update and ForEach
// pass over it and the next Compact takes it off the list.
template <class T>
std::shared_ptr<Tweener> MakeTo(TweenGetter<T> getter, TweenSetter<T> setter, T end,
                                float duration) {
  auto t = std::make_shared<Tweener>(
      std::make_unique<detail::ValueOf<T>>(std::move(getter), std::move(setter), end), duration);
  DOTween::Register(t);
  return t;
}
}  // namespace

std::shared_ptr<Tweener> DOTween::To(TweenGetter<float> getter, TweenSetter<float> setter,
                                     float endValue, float duration) {
  return MakeTo<float>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener> DOTween::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter,
                                     Vector2 endValue, float duration) {
  return MakeTo<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener> DOTween::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                                     Vector3 endValue, float duration) {
  return MakeTo<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener> DOTween::To(TweenGetter<Color> getter, TweenSetter<Color> setter,
                                     Color endValue, float duration) {
  return MakeTo<Color>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<tween::Sequence> DOTween::Sequence() {
  auto s = std::make_shared<tween::Sequence>();
  Register(s);
  return s;
}

// Answers how many tweens the action ran on. Ended ones are not removed here; they stay listed
// until the Compact of the next Update.
template <class Pred>
int DOTween::ForEach(Pred pred, const std::function<void(Tween&)>& action) {
  // A snapshot: the actions run callbacks that may make or kill tweens.
  const std::vector<std::shared_ptr<Tween>> list = kit().tweens;
  int n = 0;
  for (const auto& t : list) {
    // Tested right before each action, not when the copy is made, because an earlier action may
    // have killed or nested a later tween. Such a tween is not counted.
    if (!t->IsActive() || t->IsNested() || !pred(*t)) continue;
    action(*t);
    ++n;
  }
  return n;
}

// Targets are matched by the address of their liveness token, not by the object's own address.
// Null has no token to read, so it matches nothing and answers 0; a Ref whose get() gives null
// ends here as well.
int DOTween::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const void* id = target->liveness().get();
  return ForEach([id](const Tween& t) { return t.target() == id; },
                 [complete](Tween& t) { t.Kill(complete); });
}

int DOTween::Kill(int id, bool complete) {
  // Built once for the whole walk. Capturing it by reference is fine because ForEach runs the
  // predicate only before it returns.
  const TweenId key = id;
  return ForEach([&key](const Tween& t) { return SameId(t.id(), key); },
                 [complete](Tween& t) { t.Kill(complete); });
}

int DOTween::Kill(const std::string& id, bool complete) {
  const TweenId key = id;
  return ForEach([&key](const Tween& t) { return SameId(t.id(), key); },
                 [complete](Tween& t) { t.Kill(complete); });
}

int DOTween::KillAll(bool complete) {
  return ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int DOTween::Complete(const Object* target) {
  if (!target) return 0;
  const void* id = target->liveness().get();
  return ForEach([id](const Tween& t) { return t.target() == id; }, [](Tween& t) { t.Complete(); });
}

int DOTween::Complete(int id) {
  const TweenId key = id;
  return ForEach([&key](const Tween& t) { return SameId(t.id(), key); },
                 [](Tween& t) { t.Complete(); });
}

int DOTween::Complete(const std::string& id) {
  const TweenId key = id;
  return ForEach([&key](const Tween& t) { return SameId(t.id(), key); },
                 [](Tween& t) { t.Complete(); });
}

int DOTween::Pause(const Object* target) {
  if (!target) return 0;
  const void* id = target->liveness().get();
  // Only tweens that are playing count, so the answer is the number of tweens this call paused.
  return ForEach([id](const Tween& t) { return t.target() == id && t.IsPlaying(); },
                 [](Tween& t) { t.Pause(); });
}

int DOTween::Play(const Object* target) {
  if (!target) return 0;
  const void* id = target->liveness().get();
  // Completed tweens are left out: they are neither started again nor counted.
  return ForEach(
      [id](const Tween& t) { return t.target() == id && !t.IsPlaying() && !t.IsComplete(); },
      [](Tween& t) { t.Play(); });
}

bool DOTween::IsTweening(const Object* target) {
  if (!target) return false;
  const void* id = target->liveness().get();
  // No copy is needed, since this loop only asks questions and runs no action.
  for (const auto& t : kit().tweens) {
    if (t->IsPlaying() && !t->IsNested() && t->target() == id) return true;
  }
  return false;
}

bool DOTween::IsTweening(int id) {
  const TweenId key = id;
  for (const auto& t : kit().tweens) {
    if (t->IsPlaying() && !t->IsNested() && SameId(t->id(), key)) return true;
  }
  return false;
}

bool DOTween::IsTweening(const std::string& id) {
  const TweenId key = id;
  for (const auto& t : kit().tweens) {
    if (t->IsPlaying() && !t->IsNested() && SameId(t->id(), key)) return true;
  }
  return false;
}

int DOTween::TotalPlayingTweens() {
  int n = 0;
  for (const auto& t : kit().tweens) n += t->IsPlaying() && !t->IsNested() ? 1 : 0;
  return n;
}

int DOTween::TotalActiveTweens() {
  int n = 0;
  // The list's size would be too high: ended and nested tweens remain in it until the next
  // Compact.
  for (const auto& t : kit().tweens) n += t->IsActive() && !t->IsNested() ? 1 : 0;
  return n;
}

// EaseEvaluate also reads this on every evaluation of an unset ease, so a change can reach tweens
// that are already running.
Ease DOTween::defaultEaseType() {
  return kit().defaults.ease;
}
// Stored unchecked; EaseEvaluate replaces a value outside its range of curves when it uses it.
void DOTween::set_defaultEaseType(Ease ease) {
  kit().defaults.ease = ease;
}
float DOTween::defaultEaseOvershootOrAmplitude() {
  return kit().defaults.overshoot;
}
void DOTween::set_defaultEaseOvershootOrAmplitude(float value) {
  kit().defaults.overshoot = value;
}
float DOTween::defaultEasePeriod() {
  return kit().defaults.period;
}
void DOTween::set_defaultEasePeriod(float value) {
  kit().defaults.period = value;
}
bool DOTween::defaultAutoKill() {
  return kit().defaults.auto_kill;
}
void DOTween::set_defaultAutoKill(bool autoKill) {
  kit().defaults.auto_kill = autoKill;
}
LoopType DOTween::defaultLoopType() {
  return kit().defaults.loop_type;
}
void DOTween::set_defaultLoopType(LoopType type) {
  kit().defaults.loop_type = type;
}

void DOTween::Update(float deltaTime, float unscaledDeltaTime) {
  Kit& k = kit();
  // The inner call moves nothing; otherwise tweens would advance twice in a frame, the calling one
  // in the middle of its own step.
  if (k.updating) return;  // a callback asking for an update inside one
  k.updating = true;
  const std::vector<std::shared_ptr<Tween>> list = k.tweens;
  for (const auto& t : list) {
    // Checked per step, as the callback of an earlier tween may have ended this one or put it in a
    // sequence.
    if (!t->IsActive() || t->IsNested()) continue;
    detail::TweenAccess::Advance(*t, t->isIndependentUpdate() ? unscaledDeltaTime : deltaTime);
  }
  k.updating = false;
  // Runs after the walk, so a tween that ends in this update leaves the list in the same update.
  Compact();
}

void DOTween::Clear() {
  Kit& k = kit();
  std::vector<std::shared_ptr<Tween>> list;
  // Emptied first, so a call back into the kit during the loop finds no half-cleared list. An
  // Update or ForEach under way still holds these tweens in its copy, hence the Deactivate before
  // the Release.
  list.swap(k.tweens);
  for (auto& t : list) {
    detail::TweenAccess::Deactivate(*t);
    detail::TweenAccess::Release(*t);
  }
  k.defaults = Defaults{};
  k.updating = false;
  // Unhooked until the next tween: an empty kit costs the frame nothing.
  FramePhases::Remove(k.phase);
  // Without this Init would take the kit for hooked, and later tweens would never be stepped.
  k.phase = 0;
}

}  // namespace engine::tween
