#include "ui/widgets/vertical_gradient.h"

#include <algorithm>
#include <vector>

namespace riposte {

void VerticalGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive()) return;
  const int count = vh.currentVertCount();
  if (count == 0) return;
  // The lowest and highest vertex over the whole mesh (the triangle stream holds the same
  // positions, six per quad; the vertices themselves are enough).
  engine::UIVertex vertex;
  vh.PopulateUIVertex(vertex, 0);
  float bottom = vertex.position.y;
  float top = bottom;
  for (int i = 1; i < count; ++i) {
    vh.PopulateUIVertex(vertex, i);
    bottom = std::min(bottom, vertex.position.y);
    top = std::max(top, vertex.position.y);
  }
  const float height = top - bottom;
  for (int i = 0; i < count; ++i) {
    vh.PopulateUIVertex(vertex, i);
    const float t = height > 0.0f ? (vertex.position.y - bottom) / height : 0.0f;
    vertex.color = engine::Color32::Lerp(bottomColour, topColour, t);
    vh.SetUIVertex(vertex, i);
  }
}

}  // namespace riposte
