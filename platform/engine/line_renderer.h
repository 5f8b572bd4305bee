#pragma once
// The line renderer, as state: positions, widths, colours, loop.
#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/color.h"
#include "platform/engine/renderer.h"
#include "platform/engine/vector3.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
enum class LineTextureMode {
  Stretch = 0,
  Tile = 1,
  DistributePerSegment = 2,
  RepeatPerSegment = 3
};

class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;

  // Growing adds points at the origin; shrinking drops the last ones. Negative counts as 0.
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void set_positionCount(int count);
  // An index outside 0..positionCount-1 logs the engine's error and changes nothing
  // (GetPosition then answers zero).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Sets the first min(size, positionCount) points; the count is not changed.
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  float startWidth() const { return start_width_; }
  void set_startWidth(float w) { start_width_ = w; }
  float endWidth() const { return end_width_; }
  void set_endWidth(float w) { end_width_ = w; }
  float widthMultiplier() const { return width_multiplier_; }
  void set_widthMultiplier(float m) { width_multiplier_ = m; }
  // The width at a fraction 0..1 of the line: start to end, linearly, times the multiplier.
  float WidthAt(float fraction) const;

  Color startColor() const { return start_color_; }
  void set_startColor(const Color& c) { start_color_ = c; }
  Color endColor() const { return end_color_; }
  void set_endColor(const Color& c) { end_color_ = c; }

  bool loop() const { return loop_; }
  void set_loop(bool v) { loop_ = v; }
  bool useWorldSpace() const { return use_world_space_; }
  void set_useWorldSpace(bool v) { use_world_space_ = v; }
  int numCapVertices() const { return cap_vertices_; }
  void set_numCapVertices(int n) { cap_vertices_ = n < 0 ? 0 : n; }
  int numCornerVertices() const { return corner_vertices_; }
  void set_numCornerVertices(int n) { corner_vertices_ = n < 0 ? 0 : n; }
  LineAlignment alignment() const { return alignment_; }
  void set_alignment(LineAlignment a) { alignment_ = a; }
  LineTextureMode textureMode() const { return texture_mode_; }
  void set_textureMode(LineTextureMode m) { texture_mode_ = m; }

  // The points' box in world space (local points moved by the transform).
  Bounds bounds() const override;

 private:
  std::vector<Vector3> positions_{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)};
  float start_width_ = 1.0f;
  float end_width_ = 1.0f;
  float width_multiplier_ = 1.0f;
  Color start_color_ = Color::white();
  Color end_color_ = Color::white();
  bool loop_ = false;
  bool use_world_space_ = true;
  int cap_vertices_ = 0;
  int corner_vertices_ = 0;
  LineAlignment alignment_ = LineAlignment::View;
  LineTextureMode texture_mode_ = LineTextureMode::Stretch;
};

}  // namespace engine
