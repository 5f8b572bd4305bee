/*
 * Keeps a line's points and answers questions about them: the width along the line and the box
 * around it. The count has to be set before the points, because the point setters write only
 * inside the current count.
 */
#include "platform/engine/line_renderer.h"

#include <algorithm>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace engine {

void LineRenderer::set_positionCount(int count) {
  // Clamped before the cast, since a negative int would turn into a huge size_t.
  positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("SetPosition index out of bounds!", this);
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("GetPosition index out of bounds!", this);
    return Vector3::zero();
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  size_t n = std::min(positions.size(), positions_.size());
  std::copy_n(positions.begin(), n, positions_.begin());
}

float LineRenderer::WidthAt(float fraction) const {
  float t = std::clamp(fraction, 0.0f, 1.0f);
  // Widths 1 to 3 with multiplier 2 give (1 + 2 * 0.25) * 2 = 3 at fraction 0.25.
  return (start_width_ + (end_width_ - start_width_) * t) * width_multiplier_;
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Renderer::bounds();
  auto world = [&](const Vector3& p) {
    return use_world_space_ ? p : transform()->TransformPoint(p);
  };
  // Starts at the first point, so the origin is not drawn into the box.
  Bounds b(world(positions_[0]), Vector3::zero());
  for (const Vector3& p : positions_) b.Encapsulate(world(p));
  return b;
}

}  // namespace engine
