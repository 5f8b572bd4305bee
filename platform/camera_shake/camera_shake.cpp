/*
 * Shakes an object by adding fading noise to its local position and rotation. A shaker keeps its
 * shake instances in shakes_, and one frame phase shared by all shakers calls Step on the enabled
 * ones. Step moves every instance on, sums their offsets, drops the ended ones and passes the sum
 * to Apply. Apply remembers the values without the shake, so that offsets do not pile up from step
 * to step, and Settle ends the shake when the sum is zero or the shaker is disabled.
 */
#include "platform/camera_shake/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_phases.h"
#include "platform/engine/number_format.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine::camera_shake {

namespace {

// Repeated float additions can leave a fade just short of 0 or 1; within this distance UpdateShake
// snaps it to the end value.
constexpr float kSettled = 1e-6f;

// Shared by all shakers. The constructor adds the raw pointer and the destructor removes it, so no
// entry outlives its object. A phase of 0 means the frame phase is not installed.
struct Kit {
  std::vector<CameraShaker*> shakers;  // creation order
  Ref<CameraShaker> instance;
  std::uint32_t default_seed = 1;
  FramePhases::Id phase = 0;
};

Kit& kit() {
  static Kit k;
  static const bool reset_added = [] {
    TestResets::Add("camera_shake.kit", [] { CameraShaker::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return k;
}

std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Zero would map to itself for ever, so it becomes 1; a nonzero state never reaches zero.
std::uint32_t XorShift(std::uint32_t x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x == 0 ? 1u : x;
}

void RunShakers() {
  // Collected before the first step, so a step that creates or destroys a shaker cannot invalidate
  // the loop over the shared list.
  std::vector<Ref<CameraShaker>> live;
  for (CameraShaker* s : kit().shakers) {
    if (s->alive()) live.emplace_back(s);
  }
  const float dt = Time::deltaTime();
  for (auto& s : live) {
    if (s && s->isActiveAndEnabled()) s->Step(dt);
  }
}

void InstallPhase() {
  Kit& k = kit();
  if (k.phase != 0) return;
  k.phase = FramePhases::Add(FramePoint::AfterLateUpdate, 10, "camera_shake.shakers", [] { RunShakers(); });
}

}  // namespace

// --- CameraShakeInstance ---

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                         std::uint32_t seed)
    : Magnitude(magnitude), Roughness(roughness), seed_(seed) {
  fade_in_ = std::max(fadeInTime, 0.0f);
  fade_out_ = std::max(fadeOutTime, 0.0f);
  if (fade_in_ > 0.0f) {
    sustain_ = true;
    fade_ = 0.0f;
  } else {
    // Without a fade-in the shake starts at full strength and is already fading out.
    sustain_ = false;
    fade_ = 1.0f;
  }
  once_ = true;
  // The seed picks a starting point from 0 to 99.999, so shakes differ but the same seed repeats.
  tick_ = static_cast<float>(Mix(seed_) % 100000u) / 1000.0f;
}

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, std::uint32_t seed)
    : Magnitude(magnitude), Roughness(roughness), seed_(seed) {
  tick_ = static_cast<float>(Mix(seed_) % 100000u) / 1000.0f;
}

float CameraShakeInstance::Noise(int axis, float t) const {
  // 1-D gradient noise: a slope in -1..1 at every whole t, blended smoothly in between.
  const float cell = std::floor(t);
  const float f = t - cell;
  // Goes through a signed integer because converting a negative float straight to unsigned is
  // undefined.
  const auto i = static_cast<std::uint32_t>(static_cast<std::int64_t>(cell));
  auto slope = [&](std::uint32_t at) {
    // Each cell has one slope per axis: before the constant is added, cell 2 uses 6, 7 and 8 for
    // axes 0, 1 and 2.
    const std::uint32_t h = Mix(seed_ ^ Mix(at * 3u + static_cast<std::uint32_t>(axis) + 0x9e3779b9U));
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
  };
  const float a = slope(i) * f;
  const float b = slope(i + 1u) * (f - 1.0f);
  const float s = f * f * (3.0f - 2.0f * f);
  // Slopes of 1 and -1 blend to 0.5 in the middle of a cell, the largest value, hence the factor
  // 2. At a whole t the result is 0.
  return std::clamp(2.0f * (a + (b - a) * s), -1.0f, 1.0f);
}

Vector3 CameraShakeInstance::UpdateShake(float dt) {
  const Vector3 amount{Noise(0, tick_), Noise(1, tick_), Noise(2, tick_)};
  // A one-off shake with fade-in 0.5 and fade-out 1, stepped by 0.25, has the fades 0.5, 1, 0.75,
  // 0.5, 0.25 and 0. The step that reaches 1 leaves sustain_ set; the next one clears it and
  // starts fading out at once.
  if (sustain_ && fade_in_ > 0.0f && fade_ < 1.0f) {
    fade_ += dt / fade_in_;
    if (fade_ >= 1.0f - kSettled) fade_ = 1.0f;
  } else if (sustain_ && once_) {
    sustain_ = false;  // a one-off shake fades out once it is in
  }
  if (!sustain_) {
    fade_ = fade_out_ > 0.0f ? fade_ - dt / fade_out_ : 0.0f;
    if (fade_ <= kSettled) fade_ = 0.0f;
  }
  fade_ = std::clamp(fade_, 0.0f, 1.0f);
  // The noise slows down as the shake fades. Its point moves only after being read, so the
  // returned offset pairs the old point with the new fade.
  tick_ += dt * Roughness * ScaleRoughness * fade_;
  return amount * (Magnitude * ScaleMagnitude * fade_);
}

void CameraShakeInstance::StartFadeOut(float fadeOutTime) {
  // This is the time of a full fade from 1 to 0: starting at 0.5 with a time of 2, the shake ends
  // after 1 second.
  fade_out_ = std::max(fadeOutTime, 0.0f);
  if (fade_out_ == 0.0f) fade_ = 0.0f;
  fade_in_ = 0.0f;
  sustain_ = false;
  once_ = false;
}

void CameraShakeInstance::StartFadeIn(float fadeInTime) {
  fade_in_ = std::max(fadeInTime, 0.0f);
  if (fade_in_ == 0.0f) fade_ = 1.0f;
  fade_out_ = 0.0f;
  sustain_ = true;
  // With once_ still set, UpdateShake would begin a fade-out as soon as the fade reached 1.
  once_ = false;
}

// IsShaking is also true during both fades, so it has to be tested last.
CameraShakeState CameraShakeInstance::CurrentState() const {
  if (IsFadingIn()) return CameraShakeState::FadingIn;
  if (IsFadingOut()) return CameraShakeState::FadingOut;
  if (IsShaking()) return CameraShakeState::Sustained;
  return CameraShakeState::Inactive;
}

// --- CameraShaker ---

Ref<CameraShaker> CameraShaker::Instance() { return kit().instance; }

void CameraShaker::SetDefaultSeed(std::uint32_t seed) { kit().default_seed = seed == 0 ? 1u : seed; }

CameraShaker::CameraShaker() { kit().shakers.push_back(this); }

CameraShaker::~CameraShaker() { std::erase(kit().shakers, this); }

void CameraShaker::Awake() {
  kit().instance = this;
  // Zero means unseeded, so a seed given through SetSeed before waking is kept.
  if (next_seed_ == 0) next_seed_ = kit().default_seed;
  InstallPhase();
}

// The instances stay in shakes_ and get no steps while disabled, so they go on from the same fade
// afterwards.
void CameraShaker::OnDisable() { Settle(); }

void CameraShaker::OnDestroy() {
  // An older shaker that is destroyed must not clear a newer one from the slot.
  if (kit().instance.get() == this) kit().instance = nullptr;
}

std::uint32_t CameraShaker::NextSeed() {
  if (next_seed_ == 0) next_seed_ = kit().default_seed;
  next_seed_ = XorShift(next_seed_);
  return next_seed_;
}

std::shared_ptr<CameraShakeInstance> CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                             float fadeOutTime) {
  return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, DefaultPosInfluence, DefaultRotInfluence);
}

std::shared_ptr<CameraShakeInstance> CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                             float fadeOutTime, const Vector3& posInfluence,
                                                             const Vector3& rotInfluence) {
  auto shake = std::make_shared<CameraShakeInstance>(magnitude, roughness, fadeInTime, fadeOutTime, NextSeed());
  shake->PositionInfluence = posInfluence;
  shake->RotationInfluence = rotInfluence;
  return Shake(std::move(shake));
}

std::shared_ptr<CameraShakeInstance> CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime) {
  return StartShake(magnitude, roughness, fadeInTime, DefaultPosInfluence, DefaultRotInfluence);
}

std::shared_ptr<CameraShakeInstance> CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime,
                                                              const Vector3& posInfluence,
                                                              const Vector3& rotInfluence) {
  auto shake = std::make_shared<CameraShakeInstance>(magnitude, roughness, NextSeed());
  shake->PositionInfluence = posInfluence;
  shake->RotationInfluence = rotInfluence;
  // The constructor starts at fade 1. The order matters: StartFadeOut also clears sustain_, which
  // StartFadeIn then sets again.
  shake->StartFadeOut(0.0f);  // from nothing, then in
  shake->StartFadeIn(fadeInTime);
  return Shake(std::move(shake));
}

std::shared_ptr<CameraShakeInstance> CameraShaker::Shake(std::shared_ptr<CameraShakeInstance> shake) {
  if (!shake) return shake;
  // ResetForTests removes the phase, so a shaker that woke before it needs the phase installed
  // again here.
  InstallPhase();
  shakes_.push_back(shake);
  return shake;
}

void CameraShaker::Step(float dt) {
  Vector3 pos;
  Vector3 rot;
  // By index: a caller may add shakes from its own code between steps, never during one.
  for (std::size_t i = 0; i < shakes_.size(); ++i) {
    const auto shake = shakes_[i];
    const Vector3 amount = shake->UpdateShake(dt);
    pos += Vector3::Scale(amount, shake->PositionInfluence);
    rot += Vector3::Scale(amount, shake->RotationInfluence);
  }
  std::erase_if(shakes_, [](const std::shared_ptr<CameraShakeInstance>& s) {
    return s->DeleteOnInactive && s->CurrentState() == CameraShakeState::Inactive;
  });
  // Running shakes can also sum to zero; the next Apply then reads its base afresh.
  if (shakes_.empty() || (pos.Equals(Vector3::zero()) && rot.Equals(Vector3::zero()))) {
    pos_offset_ = rot_offset_ = Vector3::zero();
    Settle();
    return;
  }
  Apply(pos, rot);
}

void CameraShaker::Apply(const Vector3& pos, const Vector3& rot) {
  auto t = transform();
  if (!t) return;
  const Vector3 now_pos = t->localPosition();
  const Quaternion now_rot = t->localRotation();
  if (!applied_) {
    base_pos_ = now_pos;
    base_rot_ = now_rot;
  } else {
    // Someone else moved it since the last step: their value carries our last offset.
    if (!now_pos.Equals(written_pos_)) base_pos_ = now_pos - pos_offset_;
    // The offset was multiplied on the right of the base, so its inverse goes on the right too.
    if (!now_rot.Equals(written_rot_)) base_rot_ = now_rot * Quaternion::Inverse(Quaternion::Euler(rot_offset_));
  }
  // Replaced only now, because the corrections above need the offsets of the last step.
  pos_offset_ = pos;
  rot_offset_ = rot;
  written_pos_ = base_pos_ + pos;
  written_rot_ = base_rot_ * Quaternion::Euler(rot);
  t->set_localPosition(written_pos_);
  t->set_localRotation(written_rot_);
  applied_ = true;
}

// Does nothing unless Apply has written since the last call. An object still holding the written
// values gets the stored base back, free of rounding.
void CameraShaker::Settle() {
  if (!applied_) return;
  applied_ = false;
  auto t = transform();
  if (!t) return;
  const Vector3 now_pos = t->localPosition();
  const Quaternion now_rot = t->localRotation();
  t->set_localPosition(now_pos.Equals(written_pos_) ? base_pos_ : now_pos - pos_offset_);
  t->set_localRotation(now_rot.Equals(written_rot_) ? base_rot_
                                                    : now_rot * Quaternion::Inverse(Quaternion::Euler(rot_offset_)));
  pos_offset_ = rot_offset_ = Vector3::zero();
}

std::string CameraShaker::DumpState() const {
  // Indexed by CameraShakeState, so the order must match the enum.
  static const char* const kStates[] = {"FadingIn", "FadingOut", "Sustained", "Inactive"};
  std::string out = "shakes=" + FormatInt(static_cast<std::int64_t>(shakes_.size()));
  for (const auto& s : shakes_) {
    out += " [magnitude=" + FormatFloat(s->Magnitude) + " roughness=" + FormatFloat(s->Roughness) +
           " fade=" + FormatFloat(s->NormalizedFadeTime()) + " " + kStates[static_cast<int>(s->CurrentState())] +
           "]";
  }
  return out;
}

// Leaves the shaker list alone, since living shakers remove themselves when destroyed.
void CameraShaker::ResetForTests() {
  Kit& k = kit();
  k.default_seed = 1;
  k.instance = nullptr;
  if (k.phase != 0) FramePhases::Remove(k.phase);
  k.phase = 0;
}

}  // namespace engine::camera_shake
