/*
 * Keeps links tied to their nodes, restores their rest length and prepares their trimmed ends and
 * line for hit tests. A link's segment ends point at the node positions themselves, so moving a
 * node moves the link without an update, but hit points and hit line are stored copies that must
 * be refreshed after nodes move. The limb shape and triangle code supports drawing the body.
 */
#include "fight/body/body_link.h"

#include "fight/body/body_renderers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/transform.h"

namespace riposte {

BodyLink::BodyLink(BodyNode* a, BodyNode* b) {
  SetNodeA(a);
  SetNodeB(b);
}

// The segment keeps a pointer into the node, so the node must stay at its address while the link
// uses it.
void BodyLink::SetNodeA(BodyNode* node) {
  node_a_ = node;
  SetStart(node ? &node->GetPosition() : nullptr);
}

void BodyLink::SetNodeB(BodyNode* node) {
  node_b_ = node;
  SetEnd(node ? &node->GetPosition() : nullptr);
}

void BodyLink::UpdateHitPoints() {
  const Point3& a = node_a_->GetPosition();
  const Point3& b = node_b_->GetPosition();
  hit_start_.CopyFrom(Point3::Interpolate(a, b, trim_start_));
  // With A at 0, B at 10 and trims of 0.1 and 0.2, the points land at 1 and 8.
  hit_end_.CopyFrom(Point3::Interpolate(a, b, 1.0f - trim_end_));
}

void BodyLink::UpdateHitGeometry() {
  UpdateHitPoints();
  const Point3& a = node_a_->GetPosition();
  const Point3& b = node_b_->GetPosition();
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float d = engine::Mathf::Sqrt(dx * dx + dy * dy);
  // Nodes on top of each other give no line; the last one stands.
  if (!(d > 0.0f)) return;
  // For A (0, 5) and B (10, 5) this gives a = 0, b = 1, c = -5, the line y = 5.
  hit_line_.a = (a.y - b.y) / d;
  hit_line_.b = (b.x - a.x) / d;
  hit_line_.c = -(hit_line_.a * a.x + hit_line_.b * a.y);
}

void BodyLink::SatisfyLength() {
  const bool move_a = node_a_->IsInContact();
  const bool move_b = node_b_->IsInContact();
  if (!move_a && !move_b) return;
  const float ma = node_a_->GetMass();
  const float mb = node_b_->GetMass();
  Point3& a = node_a_->GetPosition();
  Point3& b = node_b_->GetPosition();
  const float distance = Point3::Distance(a, b);
  const float mass_sum = ma + mb;
  // The formula divides by both; such a link keeps its nodes where they are.
  if (!(distance > 0.0f) || mass_sum == 0.0f) return;
  const float g = length_ / distance;
  // The correction is computed before either node is written. With nodes at 0 and 10, equal masses
  // and length 8, g is 0.8 and the shift 1, so the nodes move to 1 and 9. If only one may move, it
  // takes just its own share and the link ends at 9.
  Point3 centre = a * ma + b * mb;
  centre.ScaleInPlace((1.0f - g) / mass_sum);
  if (move_a) a.CopyFrom(a * g + centre);
  if (move_b) b.CopyFrom(b * g + centre);
}

LimbShape::LimbShape(const BodyLink& link) : Segment(link.GetStart(), link.GetEnd()) {}

void LimbShape::SetWidth(float width) {
  style_.width = width;
  style_.fullWidth = 2.0f * width;
}

engine::Ref<LineDrawer> LimbShape::CreateView(const engine::Ref<engine::Transform>& parent) {
  if (!parent) return nullptr;
  auto object = engine::GameObject::Create(style_.name);
  object->transform()->SetParent(parent, false);
  auto drawer = object->AddComponent<LineDrawer>();
  drawer->SetShape(this);
  return drawer;
}

BodyTriangle::BodyTriangle()
    : ownNodes_(std::make_shared<std::array<BodyNode, 3>>(std::array<BodyNode, 3>{
          BodyNode(kDefaultNodeName, Point3()), BodyNode(kDefaultNodeName, Point3()),
          BodyNode(kDefaultNodeName, Point3())})) {
  for (size_t i = 0; i < 3; ++i) nodes_[i] = &(*ownNodes_)[i];
}

// These nodes are borrowed: ownNodes_ stays empty, so the caller keeps them alive.
BodyTriangle::BodyTriangle(BodyNode* a, BodyNode* b, BodyNode* c, std::string name)
    : name_(std::move(name)), nodes_{a, b, c} {}

void BodyTriangle::CopyPositionsFrom(const BodyTriangle& other) {
  for (size_t i = 0; i < 3; ++i) {
    if (nodes_[i] && other.nodes_[i]) nodes_[i]->SetPosition(other.nodes_[i]->GetPosition());
  }
}

}  // namespace riposte
