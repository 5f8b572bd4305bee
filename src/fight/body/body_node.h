#pragma once
// The points of a fighter's body. A node keeps its rest, current and previous position; the
// difference of the last two is its velocity (there is no velocity field anywhere in the body).
// Mass, damping and the physics and fixed flags exist twice: the rest value from the body file
// and the current value the fight may change, which ResetToRest restores. Main thread.
#include <string>
#include <utility>
#include <vector>

#include "content/fight/fight_subject.h"
#include "base/points.h"

namespace riposte {

class BodyNode : public AnchorNode {
 public:
  static constexpr int kFreeKind = 0;
  static constexpr int kWeightedKind = 1;

  BodyNode(std::string name, const Point3& position);
  // A full copy: the three positions, every flag and value, the twin link included.
  BodyNode(const BodyNode& other);
  BodyNode& operator=(const BodyNode&) = delete;
  ~BodyNode() override = default;

  // Positions are the node's own points: changing them changes the node. Setters copy in.
  Point3& GetPosition() { return position_; }
  const Point3& GetPosition() const { return position_; }
  void SetPosition(const Point3& p) { position_.CopyFrom(p); }
  Point3& GetPreviousPosition() { return previous_; }
  const Point3& GetPreviousPosition() const { return previous_; }
  void SetPreviousPosition(const Point3& p) { previous_.CopyFrom(p); }
  Point3& GetRestPosition() { return rest_; }
  const Point3& GetRestPosition() const { return rest_; }
  void SetRestPosition(const Point3& p) { rest_.CopyFrom(p); }
  // position - previous position.
  Point3 GetVelocity() const { return position_ - previous_; }

  const std::string& GetName() const { return name_; }
  BodyNode* GetTwin() const { return twin_; }
  void SetTwin(BodyNode* twin) { twin_ = twin; }
  int GetKind() const { return kind_; }
  void SetKind(int kind);
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  float GetRestMass() const { return rest_mass_; }
  void SetRestMass(float m) { rest_mass_ = m; }
  float GetMass() const { return mass_; }
  void SetMass(float m) { mass_ = m; }
  float GetRestDamping() const { return rest_damping_; }
  void SetRestDamping(float d) { rest_damping_ = d; }
  float GetDamping() const { return damping_; }
  void SetDamping(float d) { damping_ = d; }
  bool IsFree() const { return is_free_; }
  bool GetRestFixed() const { return rest_fixed_; }
  void SetRestFixed(bool v) { rest_fixed_ = v; }
  bool GetFixedFlag() const { return fixed_flag_; }
  void SetFixedFlag(bool v);
  bool GetRestPhysics() const { return rest_physics_; }
  void SetRestPhysics(bool v) { rest_physics_ = v; }
  bool GetSavedPhysicsDriven() const { return saved_physics_driven_; }
  bool GetPhysics() const { return physics_; }
  void SetPhysics(bool v);
  bool IsPhysicsDriven() const { return physics_driven_; }
  bool IsFixed() const { return is_fixed_; }
  bool IsInContact() const { return in_contact_; }
  void SetInContact(bool v) { in_contact_ = v; }
  bool IsDetachable() const { return detachable_; }
  void SetDetachable(bool v) { detachable_ = v; }
  bool HasFloorContact() const { return floor_contact_; }
  void SetFloorContact(bool v) { floor_contact_ = v; }
  bool IsReleasable() const { return releasable_; }
  void SetReleasable(bool v) { releasable_ = v; }

  // previous := current (velocity zero).
  void SyncPrevious() { previous_.CopyFrom(position_); }
  // Positions, mass, damping, physics and fixed flags back to their rest values; the twin,
  // inContact, detachable, floorContact and releasable stay.
  void ResetToRest();
  void Reset() { ResetToRest(); }
  // Free nodes only: physicsDriven := the saved value / false.
  void RestorePhysicsDriven();
  void ClearPhysicsDriven();
  // One position-Verlet step; gravity is a per-tick displacement, positive downwards. Damping
  // applies only to physics-driven nodes.
  void Integrate(float gravity);

  std::string ToString() const;

  // The rule parts' view of a node.
  Point3 Position(bool previous) const override { return previous ? previous_ : position_; }
  const AnchorNode* Pair() const override { return twin_; }

 private:
  BodyNode* twin_ = nullptr;
  Point3 rest_;
  Point3 position_;
  Point3 previous_;
  std::string name_;
  int kind_ = 0;
  int index_ = 0;
  float rest_mass_ = 0.0f;
  float mass_ = 0.0f;
  float rest_damping_ = 0.0f;
  float damping_ = 0.0f;
  bool is_free_ = true;
  bool rest_fixed_ = true;
  bool fixed_flag_ = true;
  bool rest_physics_ = false;
  bool saved_physics_driven_ = false;
  bool physics_ = false;
  bool physics_driven_ = false;
  bool is_fixed_ = true;
  bool in_contact_ = false;
  bool detachable_ = false;
  bool floor_contact_ = false;
  bool releasable_ = false;
};

// A node placed by a weighted sum of other nodes' positions (kind 1).
class WeightedNode : public BodyNode {
 public:
  WeightedNode(std::string name, const Point3& position);
  // The node values and the resolved weights (not the names still to resolve).
  WeightedNode(const WeightedNode& other);

  // Names and weights read from the file; dropped once resolved.
  std::vector<std::pair<std::string, float>>& WeightNames() { return weight_names_; }
  bool HasWeightNames() const { return has_weight_names_; }
  void DropWeightNames();
  const std::vector<std::pair<BodyNode*, float>>& GetWeights() const { return weights_; }
  void AddWeight(BodyNode* node, float weight) { weights_.emplace_back(node, weight); }

  bool GetSkipUpdate() const { return skip_update_; }
  void SetSkipUpdate(bool v) { skip_update_ = v; }
  // Skipped once when skipUpdate is set (then cleared); else previous := position and
  // position := sum of weight × node position (weights are not normalised).
  void Update();

 private:
  std::vector<std::pair<std::string, float>> weight_names_;
  bool has_weight_names_ = true;
  std::vector<std::pair<BodyNode*, float>> weights_;
  bool skip_update_ = false;
};

}  // namespace riposte
