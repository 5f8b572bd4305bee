#pragma once
// The triangle list over body nodes from which the fight view builds a fighter's body mesh:
// each node is one vertex, added on its first use. Main thread.
#include <vector>

#include "platform/engine/vector3.h"

namespace riposte {

class BodyNode;

class BodyMeshBuilder {
 public:
  // Each node is found by identity or appended; its index goes to the triangle list.
  void AddTriangle(BodyNode* a, BodyNode* b, BodyNode* c);
  // indices += the triangle list (then dropped); one vertex per node.
  void Build();
  // vertex i := (x, y, 0) of node i's current position.
  void UpdateVertices();

  const std::vector<BodyNode*>& GetNodes() const { return nodes_; }
  const std::vector<int>& GetTriangleIndices() const { return triangle_indices_; }
  const std::vector<int>& GetIndices() const { return indices_; }
  const std::vector<engine::Vector3>& GetVertices() const { return vertices_; }

 private:
  std::vector<BodyNode*> nodes_;
  std::vector<int> triangle_indices_;
  std::vector<int> indices_;
  std::vector<engine::Vector3> vertices_;
};
using MeshBuilder = BodyMeshBuilder;

}  // namespace riposte
