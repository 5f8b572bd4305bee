/*
 * Splits the work between stateless mesh helpers and a family of graphics over one base, which
 * holds the sprite and the four edges of the drawing area. A derived shape adds its own numbers
 * and overrides OnPopulateMesh. Setters that end in Redraw mark the vertices dirty, so the new
 * value shows at the next rebuild. Writing a plain public field requests no rebuild, so call
 * Redraw after changing one.
 */
#pragma once
// Vector shapes drawn as canvas meshes: sectors, arcs and rings, ellipses, outlined and filled
// rounded rectangles, cut-corner outlines, line charts, parallelograms and polygons. Each
// rebuilds its mesh from its rectangle and its numbers when the canvas asks.
#include <cstdint>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/vector2.h"
#include "platform/ui/graphic.h"

namespace riposte {

// Both orders need two more vertices than triangles. The fan starts (0, 2, 1), (0, 3, 2); the
// strip starts (0, 1, 2), (1, 3, 2). Swapping the last two indices of odd strip triangles keeps
// all of them facing the same way.
struct MeshIndices {
  // Triangle j is (0, j + 2, j + 1).
  static std::vector<int> BuildFan(int32_t count);
  // Triangle i is (i, i + 1, i + 2) for even i, (i, i + 2, i + 1) for odd i.
  static std::vector<int> BuildStrip(int32_t count);
};

struct ShapeMesh {
  static engine::UIVertex MakeVertex(const engine::Vector2& position, const engine::Color& color,
                                     const engine::Vector2& uv);
  // Fewer than 1 segment draws nothing.
  static void Ellipse(engine::VertexHelper& vh, int32_t segments, const engine::Vector2& centre,
                      const engine::Vector2& radii, float startAngle, float endAngle,
                      const engine::Color& color);
  static void Ring(engine::VertexHelper& vh, int32_t segments, const engine::Vector2& centre,
                   const engine::Vector2& radii, float thickness, float startAngle, float endAngle,
                   const engine::Color& startColor, const engine::Color& endColor);
  static void Polyline(engine::VertexHelper& vh, const std::vector<engine::Vector2>& points,
                       bool textureAlongX, float width, const engine::Color& color);
};

class UiShapeGraphic : public engine::MaskableGraphic {
 public:
  static constexpr float kTwoPi = 6.2831855f;
  static constexpr float kHalfPi = 1.57079637f;

  engine::Ref<engine::Sprite> sprite;
  float left = 0, bottom = 0, right = 0, top = 0;

  engine::Ref<engine::Texture> mainTexture() const override;
  void Redraw() { SetVerticesDirty(); }

 protected:
  void UpdateBounds();
  // Works from the stored edges, so it is only as fresh as they are: left -50, right 150, bottom 0
  // and top 40 give (50, 20).
  engine::Vector2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  engine::Vector2 HalfSize() const;
};

class UiEllipseSector : public UiShapeGraphic {
 public:
  int32_t segments = 10;
  float endAngle = 0.0f;
  // Angles are in radians; the defaults, kHalfPi and 0, lie a quarter turn apart.
  float startAngle = kHalfPi;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class UiArc : public UiShapeGraphic {
 public:
  bool useSecondColor = false;
  engine::Color secondColor{0, 0, 0, 0};
  void SetColors(float r, float g, float b, float a);
  float GetThickness() const { return thickness_; }
  void SetThickness(float v) { thickness_ = v; Redraw(); }
  float GetEndAngle() const { return end_angle_; }
  void SetEndAngle(float v) { end_angle_ = v; Redraw(); }
  float GetStartAngle() const { return start_angle_; }
  void SetStartAngle(float v) { start_angle_ = v; Redraw(); }
  void SetSegments(int32_t v) { segments_ = v; Redraw(); }
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  float thickness_ = 10.0f;
  int32_t segments_ = 10;
  float end_angle_ = 0.0f;
  float start_angle_ = kHalfPi;
};

class UiEllipse : public UiShapeGraphic {
 public:
  int32_t segments = 10;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class UiRing : public UiShapeGraphic {
 public:
  int32_t segments = 10;
  float thickness = 10.0f;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  std::string DumpState() const override;
};

class UiCutRectOutline : public UiShapeGraphic {
 public:
  float cornerCut = 0.0f;
  float lineWidth = 10.0f;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::vector<engine::Vector2> points_;
};

class UiLineChart : public UiShapeGraphic {
 public:
  bool textureAlongX = false;
  bool relative = false;
  const std::vector<engine::Vector2>& GetPoints() const { return points_; }
  // Takes the list by value and moves it in, so a caller that passes a temporary pays for no copy.
  void SetPoints(std::vector<engine::Vector2> points) { points_ = std::move(points); Redraw(); }
  float GetLineWidth() const { return line_width_; }
  void SetLineWidth(float v) { line_width_ = v; Redraw(); }
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::vector<engine::Vector2> points_;
  float line_width_ = 10.0f;
  std::vector<engine::Vector2> working_;
};

class UiRoundedRectOutline : public UiShapeGraphic {
 public:
  float borderWidth = 10.0f;
  // A corner set on its own keeps its value until this field moves far enough: from an applied 10,
  // a change to 10.005 leaves the corners alone, while 12 overwrites all four.
  float radius = 10.0f;
  float topLeft = 10.0f;
  float topRight = 10.0f;
  float bottomRight = 10.0f;
  float bottomLeft = 10.0f;
  int32_t segments = 10;

  // The uniform radius moved by more than 0.01: all four corners take it.
  void SyncRadii();
  // The radius is a plain field with no setter to react to a write, so it is checked every frame.
  void Update() override { SyncRadii(); }
  void OnEnable() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  float appliedRadius() const { return applied_radius_; }

 protected:
  void BuildMesh(engine::VertexHelper& vh, bool filled);

 private:
  // Starts equal to the radius and the four corners, so a fresh component has nothing to sync.
  float applied_radius_ = 10.0f;
  std::vector<engine::UIVertex> vertices_;
};

// Inherits the radii, the segment count and the per-frame radius check, and replaces only the mesh
// step; BuildMesh is protected so that it can be reached from here.
class UiRoundedRect : public UiRoundedRectOutline {
 public:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class UiParallelogram : public UiShapeGraphic {
 public:
  // In degrees, unlike the radian angles of the sectors and arcs.
  float slantDegrees = 0.0f;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class UiPolygon : public UiShapeGraphic {
 public:
  // Edited in place, without the redraw that the line chart's SetPoints makes.
  std::vector<engine::Vector2> points;
  bool fan = true;
  bool relative = false;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace riposte
