#pragma once
// The engine components that draw a fighter's body: a line per limb shape, a line per viewed
// link and a mesh of the body triangles. They share materials made from fixed shader names,
// so one colour call recolours every body. Main thread.
#include <string_view>

#include "fight/body/body_mesh_builder.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"

namespace riposte {

class BodyLink;
class LimbShape;

struct BodyRenderNames {
  static constexpr std::string_view kLineShader = "Unlit/Color";
  static constexpr std::string_view kMeshShader = "Unlit/Color";
  static constexpr std::string_view kColorProperty = "_Color";
};

// A thick line between a limb shape's two points, shortened by its trims.
class LineDrawer : public engine::MonoBehaviour {
 public:
  // Process-wide: the shared line material (made when needed) takes the colour.
  static void SetColor(float r, float g, float b, float a);
  static engine::Ref<engine::Material> GetLineMaterial();
  static void ResetShared();

  float GetWidth() const { return width_; }
  void SetWidth(float w) { width_ = w; }
  void SetShape(const LimbShape* shape) { shape_ = shape; }
  const LimbShape* GetShape() const { return shape_; }
  void Start() override;
  void Update() override { Refresh(); }
  void Refresh();

 private:
  float width_ = 0.0f;
  const LimbShape* shape_ = nullptr;
  engine::Ref<engine::LineRenderer> line_;
};

// A line between a link's two nodes; width its radius, 1 for a radius of 0 or less.
class LinkLine : public engine::MonoBehaviour {
 public:
  void SetLink(const BodyLink* link);
  const BodyLink* GetLink() const { return link_; }
  void SetColors(float r, float g, float b, float a);
  void SetSortingOrder(int n);
  void Update() override;

 private:
  void CreateRenderer();
  const BodyLink* link_ = nullptr;
  engine::Ref<engine::LineRenderer> line_;
};

// The mesh of the body triangles; vertices follow the nodes every frame.
class BodyMesh : public engine::MonoBehaviour {
 public:
  void SetColor(float r, float g, float b, float a);
  engine::Color GetColor() const { return color_; }
  BodyMeshBuilder& GetBuilder() { return builder_; }
  engine::Ref<engine::Mesh> GetMesh() const { return mesh_; }
  void Start() override;
  void Update() override;
  // The mesh is this body's own: it goes with it.
  void OnDestroy() override;
  void Rebuild();
  static void ResetShared();

 private:
  engine::Color color_{0.0f, 0.0f, 0.0f, 1.0f};
  BodyMeshBuilder builder_;
  engine::Ref<engine::Mesh> mesh_;
};

}  // namespace riposte
