#pragma once
// Meshes and the components that show them, as state (vertices, triangles, uv, colours,
// bounds). Array assignments are checked as the engine checks them: a refused assignment
// logs the engine's error and keeps the old data.
#include <cstdint>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/color.h"
#include "platform/engine/renderer.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"

namespace engine {

class Mesh : public Object {
 public:
  explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
  // A copy of every array, under the same name.
  explicit Mesh(const Mesh& source);

  // Setting vertices does not touch the bounds. A vertex array shorter than the highest
  // index the triangles use is refused.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void set_vertices(std::vector<Vector3> v);
  // The same copied into the mesh's own storage, which a mesh of the same size reuses (a mesh
  // moved every frame allocates nothing); the very vertices it has keep its version.
  void SetVertices(const std::vector<Vector3>& v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting triangles recalculates the bounds. The length must be a multiple of 3 and every
  // index name a vertex, otherwise refused.
  const std::vector<int>& triangles() const { return triangles_; }
  void set_triangles(std::vector<int> t) { SetTriangles(std::move(t), 0, true); }
  void SetTriangles(std::vector<int> t, int submesh, bool calculateBounds = true);
  std::vector<int> GetTriangles(int submesh) const;
  int subMeshCount() const { return 1; }

  // Empty or one element per vertex; other lengths are refused.
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void set_uv2(std::vector<Vector2> uv);
  const std::vector<Vector3>& normals() const { return normals_; }
  void set_normals(std::vector<Vector3> n);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void set_tangents(std::vector<Vector4> t);
  // Colours are kept as floats; colors32 reads and writes them as bytes.
  const std::vector<Color>& colors() const { return colors_; }
  void set_colors(std::vector<Color> c);
  std::vector<Color32> colors32() const;
  void set_colors32(const std::vector<Color32>& c);

  Bounds bounds() const { return bounds_; }
  void set_bounds(const Bounds& b) { bounds_ = b; }
  // The smallest box holding every vertex (an empty box at the origin for none).
  void RecalculateBounds();
  // Per-vertex normals: the normalised sum of the faces' normals around each vertex.
  void RecalculateNormals();
  // Empties every array; keepVertexLayout is accepted for the engine's signature.
  void Clear(bool keepVertexLayout = true);
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  // Changes with every change of an array (and differs between meshes): a drawing kept for one
  // version stands while it does.
  std::uint64_t version() const { return version_; }

 private:
  // A new version; false, with the engine's error, for fewer vertices than the triangles use.
  bool VerticesFit(size_t count);
  template <class T>
  bool CheckPerVertex(const std::vector<T>& values, const char* what) const;

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  Bounds bounds_;
  bool dynamic_ = false;
  static std::uint64_t NextVersion();
  std::uint64_t version_ = NextVersion();
};

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  Ref<Mesh> sharedMesh() const { return mesh_; }
  void set_sharedMesh(const Ref<Mesh>& m);
  // The filter's own mesh: a shared mesh is copied ("<name> (Instance)") on the first read,
  // an empty one made when there is none; a mesh set here is taken as the filter's own.
  Ref<Mesh> mesh();
  void set_mesh(const Ref<Mesh>& m);

 private:
  Ref<Mesh> mesh_;
  Ref<Mesh> own_;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  // The mesh filter's mesh bounds moved to world space (a point at the position without one).
  Bounds bounds() const override;
};

}  // namespace engine
