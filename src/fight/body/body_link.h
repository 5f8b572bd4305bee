#pragma once
// The links of a body and the shapes drawn on it. A link is a segment whose start and end are
// the very position points of its two nodes, so it follows them; the body physics keeps it at
// its rest length, the hit detector tests attack links against hittable links as thick
// segments. Main thread.
#include <array>
#include <memory>
#include <string>

#include "base/points.h"
#include "fight/body/body_node.h"
#include "platform/engine/object.h"

namespace engine {
class Transform;
}

namespace riposte {

class LineDrawer;

// a·x + b·y + c = 0 with (a, b) of unit length.
struct HitLine {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

class BodyLink : public Segment {
 public:
  static constexpr int kBone = 0;
  static constexpr int kGuide = 1;

  BodyLink(BodyNode* a, BodyNode* b);

  void SetNodeA(BodyNode* node);
  void SetNodeB(BodyNode* node);
  BodyNode* GetNodeA() const { return node_a_; }
  BodyNode* GetNodeB() const { return node_b_; }
  const Point3& GetPositionA() const { return node_a_->GetPosition(); }
  const Point3& GetPositionB() const { return node_b_->GetPosition(); }

  const std::string& GetName() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& GetPart() const { return part_; }
  void SetPart(std::string v) { part_ = std::move(v); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  int GetKind() const { return kind_; }
  void SetKind(int v) { kind_ = v; }
  float GetLength() const { return length_; }
  void SetLength(float v) { length_ = v; }
  float GetRadius() const { return radius_; }
  void SetRadius(float v) { radius_ = v; }
  float GetTrimStart() const { return trim_start_; }
  void SetTrimStart(float v) { trim_start_ = v; }
  float GetTrimEnd() const { return trim_end_; }
  void SetTrimEnd(float v) { trim_end_ = v; }
  int GetHitLevel() const { return hit_level_; }
  void SetHitLevel(int v) { hit_level_ = v; }
  bool IsLimpLoose() const { return limp_loose_; }
  void SetLimpLoose(bool v) { limp_loose_ = v; }
  const HitLine& GetHitLine() const { return hit_line_; }
  const Point3& GetHitStart() const { return hit_start_; }
  const Point3& GetHitEnd() const { return hit_end_; }

  // hitStart := lerp(A, B, trimStart); hitEnd := lerp(A, B, 1 - trimEnd).
  void UpdateHitPoints();
  // The trimmed points, then the line through the untrimmed node positions (x-y plane). Nodes
  // that coincide in x-y keep the previous line.
  void UpdateHitGeometry();
  // Moves the inContact end nodes so the link has its rest length, keeping their mass-weighted
  // centre. Coinciding nodes or a zero mass sum leave both where they are.
  void SatisfyLength();
  void Satisfy() { SatisfyLength(); }

 private:
  HitLine hit_line_;
  std::string name_;
  std::string part_;
  std::string tag_;
  int kind_ = kBone;
  BodyNode* node_a_ = nullptr;
  BodyNode* node_b_ = nullptr;
  float length_ = 0.0f;
  float radius_ = 0.0f;
  float trim_start_ = 0.0f;
  float trim_end_ = 0.0f;
  int hit_level_ = 0;
  bool limp_loose_ = false;
  Point3 hit_start_;
  Point3 hit_end_;
};

struct LimbStyle {
  std::string name;
  float width = 0.0f;
  float trimStart = 0.0f;
  float trimEnd = 0.0f;
  float fullWidth = 0.0f;  // 2 × width
};

// A thick line drawn along a link.
class LimbShape : public Segment {
 public:
  explicit LimbShape(const BodyLink& link);

  LimbStyle& GetStyle() { return style_; }
  const LimbStyle& GetStyle() const { return style_; }
  float GetFullWidth() const { return style_.fullWidth; }
  float GetTrimStart() const { return style_.trimStart; }
  float GetTrimEnd() const { return style_.trimEnd; }
  // Sets width and fullWidth together.
  void SetWidth(float width);

  // An object named by the style under the parent, with the limb's line component showing this
  // shape. Null without a parent.
  engine::Ref<LineDrawer> CreateView(const engine::Ref<engine::Transform>& parent);

 private:
  LimbStyle style_;
};

// Three nodes of the body mesh.
class BodyTriangle {
 public:
  static constexpr const char* kDefaultNodeName = "corner";
  // Three nodes of its own (shared with its copies), each of the default name.
  BodyTriangle();
  BodyTriangle(BodyNode* a, BodyNode* b, BodyNode* c, std::string name);
  // The same three nodes as the other, not copies: the two move together.
  BodyTriangle(const BodyTriangle& other) = default;
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::array<BodyNode*, 3>& GetNodes() const { return nodes_; }
  BodyNode* GetNode(int i) const { return nodes_[static_cast<size_t>(i)]; }
  void SetNode(int i, BodyNode* node) { nodes_[static_cast<size_t>(i)] = node; }
  // Each of the other's node positions into this triangle's node of the same index.
  void CopyPositionsFrom(const BodyTriangle& other);

 private:
  std::string name_;
  std::array<BodyNode*, 3> nodes_{};
  std::shared_ptr<std::array<BodyNode, 3>> ownNodes_;
};

}  // namespace riposte
