/*
 * Steps a fighter's nodes and then pulls them back to their links, the floor and the arena bounds.
 * Integrate moves the nodes that Moves accepts; SatisfyConstraints marks the nodes in contact once
 * and then relaxes the links in several passes. A change of position without the same change of
 * previous position alters the velocity, so the floor, the bounds and a hit push also act on the
 * next step.
 */
#include "fight/body/body_physics.h"

#include <utility>

#include "fight/body/body_link.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "platform/engine/mathf.h"

namespace riposte {

namespace {

struct BodyPhysicsShared {
  BodyPhysicsSettings settings;
  std::function<float()> time_divisor;
};

BodyPhysicsShared& BodyPhysicsState() {
  static BodyPhysicsShared shared;
  return shared;
}

}  // namespace

// Friction and iterations are copied here, so a later change of the settings does not reach a body
// already built, while gravity and the time divisor are read on each Integrate.
BodyPhysics::BodyPhysics(Skeleton* skeleton)
    : friction_(Settings().friction), iterations_(Settings().iterations), skeleton_(skeleton) {}

BodyPhysicsSettings& BodyPhysics::Settings() { return BodyPhysicsState().settings; }

void BodyPhysics::ResetSettings() {
  BodyPhysicsState().settings = BodyPhysicsSettings{};
}

float BodyPhysics::GetTimeDivisor() {
  const auto& divisor = Settings().timeDivisor;
  if (!divisor) return 1.0f;
  const float d = divisor();
  return d > 0.0f ? d : 1.0f;
}

void BodyPhysics::Step() {
  Integrate();
  SatisfyConstraints();
  if (ragdoll_) ragdoll_ticks_ += 1;
}

// Reads skeleton_ without a check, so callers must have tested it for null. Fixed wins over
// everything, a ragdoll included.
bool BodyPhysics::Moves(const BodyNode& node) const {
  if (node.IsFixed()) return false;
  if (ragdoll_ || node.IsPhysicsDriven()) return true;
  return skeleton_->IsLimp() && node.IsDetachable();
}

void BodyPhysics::Integrate() {
  if (!skeleton_) return;
  const float d = GetTimeDivisor();
  // Displacement per step falls with the square of the divisor: gravity 0.4 with divisor 2 gives
  // 0.1.
  const float g = Settings().gravity / (d * d);
  for (BodyNode* node : skeleton_->GetNodes()) {
    if (Moves(*node)) node->Integrate(g);
  }
}

void BodyPhysics::SatisfyConstraints() {
  if (!skeleton_) return;
  const bool limp = skeleton_->IsLimp();
  for (BodyNode* node : skeleton_->GetNodes()) {
    bool contact;
    if (!node->IsFree() || node->IsFixed()) {
      contact = false;
    } else if (ragdoll_) {
      contact = true;
    } else {
      contact = node->IsPhysicsDriven() || (limp && node->IsDetachable());
    }
    node->SetInContact(contact);
  }
  for (int pass = 0; pass < iterations_; ++pass) {
    for (BodyLink* link : skeleton_->GetLinks()) {
      if (limp && link->IsLimpLoose()) continue;
      BodyNode* a = link->GetNodeA();
      BodyNode* b = link->GetNodeB();
      // One end in contact is enough to relax the link. The ends are collided before the length is
      // corrected, so the length has the last word in each pass.
      if (!a->IsInContact() && !b->IsInContact()) continue;
      if (a->IsInContact()) CollideNode(*a);
      if (b->IsInContact()) CollideNode(*b);
      link->SatisfyLength();
    }
  }
}

void BodyPhysics::CollideNode(BodyNode& node) {
  if (bound_left_ == bound_right_) return;
  Point3& p = node.GetPosition();
  // Y grows downwards, so y at or above 0 means the node is in the floor and y is its depth.
  if (p.y >= 0.0f && node.HasFloorContact()) {
    const Point3& previous = node.GetPreviousPosition();
    const float dx = p.x - previous.x;
    const float dz = p.z - previous.z;
    const float depth = p.y;
    p.x = previous.x;
    p.y = 0.0f;
    p.z = previous.z;
    const float f = depth * friction_;
    const float slide2 = dx * dx + dz * dz;
    // Friction shortens the slide by depth × friction and stops it when that is not less than the
    // slide. Depth 2 and friction 0.2 give f = 0.4, so a slide of 1 keeps 0.6. The strict
    // comparison also keeps a zero slide out of the division.
    if (slide2 > f * f) {
      const float k = 1.0f - f / engine::Mathf::Sqrt(slide2);
      p.x = p.x + dx * k;
      p.z = p.z + dz * k;
    }
  }
  if (p.x < bound_left_) p.x = bound_left_;
  if (p.x > bound_right_) p.x = bound_right_;
}

void BodyPhysics::Start(const RagdollData* data) {
  ragdoll_ = true;
  ragdoll_ticks_ = 0;
  if (data) {
    ragdoll_data_ = *data;
  } else {
    ragdoll_data_.clear();
  }
  if (!skeleton_) return;
  // Brings back the saved physics flag of free nodes, undoing an earlier ClearPhysicsDriven.
  for (BodyNode* node : skeleton_->GetNodes()) node->RestorePhysicsDriven();
}

void BodyPhysics::Stop() {
  ragdoll_ = false;
  ragdoll_ticks_ = 0;
}

void BodyPhysics::SetBounds(float left, float right) {
  bound_left_ = left;
  bound_right_ = right;
}

void BodyPhysics::OnTimeScaleChange() {
  if (!skeleton_) return;
  for (BodyNode* node : skeleton_->GetNodes()) {
    if (!Moves(*node)) continue;
    const Point3 velocity = node->GetPosition() - node->GetPreviousPosition();
    node->SetPreviousPosition(node->GetPosition() - velocity);
  }
}

void BodyImpulse::ApplyHitPush(const BodyLink& link, const Point3& hit_point,
                               const Point3& push) {
  if (skeleton_) {
    for (BodyNode* node : skeleton_->GetNodes()) {
      Point3& previous = node->GetPreviousPosition();
      const Point3& current = node->GetPosition();
      // Moving previous halfway to current halves the velocity: previous 0 and current 4 become 2
      // and 4. This happens even when both ends are fixed and the push is dropped below.
      previous.Set((previous.x + current.x) / 2.0f, (previous.y + current.y) / 2.0f,
                   (previous.z + current.z) / 2.0f);
    }
  }
  BodyNode* a = link.GetNodeA();
  BodyNode* b = link.GetNodeB();
  if (a->GetFixedFlag() && b->GetFixedFlag()) return;
  const Point3& pa = a->GetPosition();
  const Point3& pb = b->GetPosition();
  const float length = Point2::Distance(pa, pb);
  const float reach = Point2::Distance(pa, hit_point);
  // A link of no length cannot share the push: B takes it all.
  const float t = (length < kGeometryTolerance || length < reach) ? 1.0f : reach / length;
  auto push_node = [&push](BodyNode* node, float share) {
    const float mass = node->GetMass();
    if (node->IsFixed() || !(mass > 0.0f)) return;
    Point3& p = node->GetPosition();
    p.Set(p.x + push.x * share / mass, p.y + push.y * share / mass, p.z + push.z * share / mass);
  };
  // A hit 3 away from A on a link of length 10 gives t = 0.3, so A takes 0.7 of the push and B
  // 0.3. A reach beyond the length gives B the whole push.
  push_node(a, 1.0f - t);
  push_node(b, t);
}

}  // namespace riposte
