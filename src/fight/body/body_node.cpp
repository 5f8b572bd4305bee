/*
 * Moves body points by position Verlet and keeps their derived flags in step. The physics-driven
 * and fixed flags are computed from the kind, the physics flag and the fixed flag, so the setters
 * and ResetToRest recompute them at each change. A weighted node takes its place from other nodes
 * instead, so their positions must be up to date before its Update runs.
 */
#include "fight/body/body_node.h"

namespace riposte {

BodyNode::BodyNode(std::string name, const Point3& position)
    : rest_(position), position_(position), previous_(position), name_(std::move(name)) {
  SetKind(kFreeKind);
}

BodyNode::BodyNode(const BodyNode& other) = default;

void BodyNode::SetKind(int kind) {
  kind_ = kind;
  is_free_ = kind == kFreeKind;
  physics_driven_ = is_free_ && physics_;
  is_fixed_ = fixed_flag_ || !is_free_;
}

void BodyNode::SetPhysics(bool v) {
  physics_ = v;
  physics_driven_ = v && is_free_;
  // The derived value is saved too, so that ClearPhysicsDriven can switch a node off and
  // RestorePhysicsDriven can bring it back.
  saved_physics_driven_ = physics_driven_;
}

void BodyNode::SetFixedFlag(bool v) {
  fixed_flag_ = v;
  is_fixed_ = v || !is_free_;
}

void BodyNode::ResetToRest() {
  position_.CopyFrom(rest_);
  previous_.CopyFrom(rest_);
  physics_ = rest_physics_;
  physics_driven_ = rest_physics_ && is_free_;
  saved_physics_driven_ = physics_driven_;
  damping_ = rest_damping_;
  mass_ = rest_mass_;
  fixed_flag_ = rest_fixed_;
  is_fixed_ = fixed_flag_ || !is_free_;
}

void BodyNode::RestorePhysicsDriven() {
  if (is_free_) physics_driven_ = saved_physics_driven_;
}

void BodyNode::ClearPhysicsDriven() {
  if (is_free_) physics_driven_ = false;
}

// With y 5, previous y 3, damping 0.1 and gravity 0.4, a driven node moves by 2 × 0.9 + 0.4 to
// 7.2. The old position must go to previous before the new one overwrites it.
void BodyNode::Integrate(float gravity) {
  Point3 v = position_ - previous_;
  if (physics_driven_) v.ScaleInPlace(1.0f - damping_);
  Point3 next = position_ + v;
  next.y = next.y + gravity;
  previous_.CopyFrom(position_);
  position_.CopyFrom(next);
}

std::string BodyNode::ToString() const { return name_ + " " + position_.ToString(); }

WeightedNode::WeightedNode(std::string name, const Point3& position)
    : BodyNode(std::move(name), position) {
  // The base constructor has set the free kind; this change makes the node count as fixed, so
  // BodyPhysics does not integrate it.
  SetKind(kWeightedKind);
}

WeightedNode::WeightedNode(const WeightedNode& other)
    : BodyNode(other), has_weight_names_(false), weights_(other.weights_) {}

void WeightedNode::DropWeightNames() {
  weight_names_.clear();
  weight_names_.shrink_to_fit();
  has_weight_names_ = false;
}

void WeightedNode::Update() {
  if (skip_update_) {
    skip_update_ = false;
    return;
  }
  SyncPrevious();
  Point3 sum;
  for (const auto& [node, weight] : weights_) sum.AddScaledInPlace(node->GetPosition(), weight);
  GetPosition().CopyFrom(sum);
}

}  // namespace riposte
