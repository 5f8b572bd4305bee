#pragma once
// The physics of one fighter's body: position Verlet with gravity for the nodes physics moves,
// a fixed number of relaxation passes over the links, the floor at y = 0 with friction and the
// x bounds of the arena. Outside a ragdoll only the nodes flagged for physics move this way;
// in a ragdoll every free node that is not fixed does. Main thread.
#include <any>
#include <functional>
#include <vector>

#include "base/points.h"

namespace riposte {

class BodyLink;
class BodyNode;
class Skeleton;

// The physics values of the game configuration: friction and iterations are taken when a body
// physics is built, gravity on every step.
struct BodyPhysicsSettings {
  float gravity = 0.4f;
  int iterations = 2;
  float friction = 0.2f;
  // The game rules' time divisor d (gravity per step is gravity / d²); none: 1.
  std::function<float()> timeDivisor;
};

using RagdollData = std::vector<std::any>;

class BodyPhysics {
 public:
  explicit BodyPhysics(Skeleton* skeleton);

  static BodyPhysicsSettings& Settings();
  static void ResetSettings();
  // The settings' time divisor; 1 when none is set or the answer is not above 0.
  static float GetTimeDivisor();

  // Integrate, SatisfyConstraints, and one more ragdoll tick while a ragdoll runs.
  void Step();
  void Integrate();
  void SatisfyConstraints();
  void Solve() { SatisfyConstraints(); }
  // Floor with friction (floorContact nodes) and x bounds; neither acts while the bounds are
  // equal.
  void CollideNode(BodyNode& node);

  void Start(const RagdollData* data = nullptr);
  void StartFree(const RagdollData* data = nullptr) { Start(data); }
  void Stop();
  void SetBounds(float left, float right);
  void SetRange(float left, float right) { SetBounds(left, right); }
  bool IsRagdoll() const { return ragdoll_; }
  bool IsFree() const { return ragdoll_; }
  int GetRagdollTicks() const { return ragdoll_ticks_; }
  int GetFreeTicks() const { return ragdoll_ticks_; }
  const RagdollData& GetRagdollData() const { return ragdoll_data_; }
  // After a change of the time divisor: rebuilds the previous positions of the nodes
  // Integrate would move so their velocities stay.
  void OnTimeScaleChange();

  float GetFriction() const { return friction_; }
  int GetIterations() const { return iterations_; }
  float GetBoundLeft() const { return bound_left_; }
  float GetBoundRight() const { return bound_right_; }
  Skeleton* GetSkeleton() const { return skeleton_; }

 private:
  bool Moves(const BodyNode& node) const;

  float friction_;
  int iterations_;
  float bound_left_ = 0.0f;
  float bound_right_ = 0.0f;
  Skeleton* skeleton_;
  bool ragdoll_ = false;
  RagdollData ragdoll_data_;
  int ragdoll_ticks_ = 0;
};

// Turns the push of the hit that starts a ragdoll into velocities of the struck link's ends.
class BodyImpulse {
 public:
  explicit BodyImpulse(Skeleton* skeleton) : skeleton_(skeleton) {}
  // Halves every node's velocity, then moves the link's ends by shares of the push divided by
  // their masses: the end nearer the hit point gets more. A link of about zero length gives
  // the whole push to B; an end of mass 0 or less is not pushed.
  void ApplyHitPush(const BodyLink& link, const Point3& hit_point, const Point3& push);
  void ApplyHit(const BodyLink& link, const Point3& hit_point, const Point3& push) {
    ApplyHitPush(link, hit_point, push);
  }

 private:
  Skeleton* skeleton_;
};
using BodyHelper = BodyImpulse;

}  // namespace riposte
