#include "fight/body/body_mesh_builder.h"

#include <algorithm>

#include "fight/body/body_node.h"

namespace riposte {

void BodyMeshBuilder::AddTriangle(BodyNode* a, BodyNode* b, BodyNode* c) {
  for (BodyNode* node : {a, b, c}) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end()) {
      triangle_indices_.push_back(static_cast<int>(nodes_.size()));
      nodes_.push_back(node);
    } else {
      triangle_indices_.push_back(static_cast<int>(it - nodes_.begin()));
    }
  }
}

void BodyMeshBuilder::Build() {
  // Triangles added since the last build join the ones built before, so a second build keeps
  // the mesh.
  indices_.insert(indices_.end(), triangle_indices_.begin(), triangle_indices_.end());
  triangle_indices_ = {};
  vertices_.assign(nodes_.size(), engine::Vector3{});
}

void BodyMeshBuilder::UpdateVertices() {
  if (vertices_.size() != nodes_.size()) vertices_.resize(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Point3& p = nodes_[i]->GetPosition();
    vertices_[i] = engine::Vector3{p.x, p.y, 0.0f};
  }
}

}  // namespace riposte
