#pragma once
// The camera-shake kit: shake instances with a magnitude (how far), a roughness (how fast the
// noise moves), fade-in and fade-out times and influences on position and rotation. A
// `CameraShaker` on the camera's object sums its live instances once a frame after LateUpdate
// (frame point AfterLateUpdate, order 10, "camera_shake.shakers") and adds the sum to the
// object's local position and local rotation (docs/engine.md, "Camera shake kit").
//
// The noise is smooth gradient noise per axis, drawn from a seeded generator: the same seed and
// the same frame times give the same offsets. Times run on the scaled frame time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace engine::camera_shake {

enum class CameraShakeState { FadingIn = 0, FadingOut = 1, Sustained = 2, Inactive = 3 };

class CameraShakeInstance {
 public:
  // A one-off shake: fades in over `fadeInTime`, then out over `fadeOutTime`, then ends.
  CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime, std::uint32_t seed);
  // A sustained shake at full strength from the start, until StartFadeOut.
  CameraShakeInstance(float magnitude, float roughness, std::uint32_t seed);

  float Magnitude;
  float Roughness;
  Vector3 PositionInfluence{0.15f, 0.15f, 0.15f};
  Vector3 RotationInfluence{1.0f, 1.0f, 1.0f};
  // Dropped by its shaker once inactive (a kept one can be faded in again).
  bool DeleteOnInactive = true;

  // Scales on magnitude and roughness that a caller may change while it runs (1 by default).
  float ScaleMagnitude = 1.0f;
  float ScaleRoughness = 1.0f;

  // One step of `dt` seconds: the noise at the current point (each axis in -1..1) times the
  // magnitude and the fade, and the fade moved on.
  Vector3 UpdateShake(float dt);
  // Fades out over `fadeOutTime` from where it stands (0: at once). Also ends sustaining.
  void StartFadeOut(float fadeOutTime);
  // Fades in over `fadeInTime` and then sustains (0: at once).
  void StartFadeIn(float fadeInTime);

  // Strength 0..1 of the fade.
  float NormalizedFadeTime() const { return fade_; }
  bool IsShaking() const { return fade_ > 0.0f || sustain_; }
  bool IsFadingOut() const { return !sustain_ && fade_ > 0.0f; }
  bool IsFadingIn() const { return fade_ < 1.0f && sustain_ && fade_in_ > 0.0f; }
  CameraShakeState CurrentState() const;
  std::uint32_t seed() const { return seed_; }

 private:
  float Noise(int axis, float t) const;

  std::uint32_t seed_;
  float fade_in_ = 0.0f;
  float fade_out_ = 0.0f;
  float fade_ = 1.0f;
  bool sustain_ = true;
  bool once_ = false;
  float tick_ = 0.0f;
};

class CameraShaker : public MonoBehaviour {
 public:
  CameraShaker();
  ~CameraShaker() override;

  // The last shaker woken that still lives (null when none).
  static Ref<CameraShaker> Instance();
  // Seed of the next shaker's generator (kit-wide, 1 until set).
  static void SetDefaultSeed(std::uint32_t seed);

  Vector3 DefaultPosInfluence{0.15f, 0.15f, 0.15f};
  Vector3 DefaultRotInfluence{1.0f, 1.0f, 1.0f};

  // The generator each new instance takes its seed from.
  void SetSeed(std::uint32_t seed) { next_seed_ = seed == 0 ? 1u : seed; }

  std::shared_ptr<CameraShakeInstance> ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                 float fadeOutTime);
  std::shared_ptr<CameraShakeInstance> ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                 float fadeOutTime, const Vector3& posInfluence,
                                                 const Vector3& rotInfluence);
  // A sustained shake, faded in over `fadeInTime`; it runs until StartFadeOut.
  std::shared_ptr<CameraShakeInstance> StartShake(float magnitude, float roughness, float fadeInTime);
  std::shared_ptr<CameraShakeInstance> StartShake(float magnitude, float roughness, float fadeInTime,
                                                  const Vector3& posInfluence, const Vector3& rotInfluence);
  // Adds an instance made by the caller.
  std::shared_ptr<CameraShakeInstance> Shake(std::shared_ptr<CameraShakeInstance> shake);

  const std::vector<std::shared_ptr<CameraShakeInstance>>& ShakeInstances() const { return shakes_; }
  // What the last step added to the local position and the local Euler angles.
  Vector3 positionOffset() const { return pos_offset_; }
  Vector3 rotationOffset() const { return rot_offset_; }

  // One step of `dt` (what the frame phase does for each enabled shaker on an active object).
  void Step(float dt);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // "shakes=2 [magnitude=2 fade=0.5 FadingOut] [...]".
  std::string DumpState() const override;

  static void ResetForTests();

 private:
  std::uint32_t NextSeed();
  void Apply(const Vector3& pos, const Vector3& rot);
  void Settle();

  std::vector<std::shared_ptr<CameraShakeInstance>> shakes_;
  std::uint32_t next_seed_ = 0;
  Vector3 pos_offset_;
  Vector3 rot_offset_;
  // The local values without the shake, and what was last written, to tell whether someone
  // else moved the object in between.
  bool applied_ = false;
  Vector3 base_pos_;
  Quaternion base_rot_;
  Vector3 written_pos_;
  Quaternion written_rot_;
};

}  // namespace engine::camera_shake
