/*
 * Holds mesh geometry behind setters that check sizes and indices before storing, and gives
 * renderers the mesh and its bounds through a filter. A rejected array is logged and the old data
 * stays. Geometry setters take a new version number, by which a change can be noticed. Vertices
 * come first: triangles and per-vertex arrays are checked against the current vertex count.
 * MeshFilter tracks whether its mesh is shared or its own, and copies a shared one on first access
 * through mesh().
 */
#include "platform/engine/mesh.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace engine {

// One counter serves all meshes, so no two calls return the same number, even from different
// threads. The first is 1; 0 is never handed out.
std::uint64_t Mesh::NextVersion() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

// version_ is not in the list, so the copy doesn't take over the source's number.
Mesh::Mesh(const Mesh& source)
    : Object(source.name()),
      vertices_(source.vertices_),
      triangles_(source.triangles_),
      uv_(source.uv_),
      uv2_(source.uv2_),
      normals_(source.normals_),
      tangents_(source.tangents_),
      colors_(source.colors_),
      bounds_(source.bounds_),
      dynamic_(source.dynamic_) {}

// More than a test: it takes a new version even when the vertices are refused.
bool Mesh::VerticesFit(size_t count) {
  version_ = NextVersion();
  // With no triangles the highest index is -1, so even an empty vertex array fits. With triangles
  // {0,1,2} it is 2, so 3 vertices pass and 2 are refused.
  const int highest = triangles_.empty() ? -1 : *std::max_element(triangles_.begin(), triangles_.end());
  if (highest < static_cast<int>(count)) return true;
  Debug::LogError(
      "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
      "referenced by the triangles array.",
      this);
  return false;
}

void Mesh::set_vertices(std::vector<Vector3> v) {
  // bounds_ is not updated here and keeps the box of the earlier vertices.
  if (!VerticesFit(v.size())) return;
  vertices_ = std::move(v);
}

void Mesh::SetVertices(const std::vector<Vector3>& v) {
  // The same vertices again, to the bit (a body built every frame while it holds still): the
  // version stands, and with it what was drawn from them.
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  const int highest = triangles_.empty() ? -1 : *std::max_element(triangles_.begin(), triangles_.end());
  // The index test is repeated so that an array too small for the triangles still reaches the
  // error below. Comparing bytes means that even a change from 0 to -0 counts as new data. The
  // empty case avoids handing memcmp null pointers.
  if (highest < static_cast<int>(v.size()) && v.size() == vertices_.size() &&
      (v.empty() || std::memcmp(v.data(), vertices_.data(), v.size() * sizeof(Vector3)) == 0))
    return;
  if (!VerticesFit(v.size())) return;
  vertices_.assign(v.begin(), v.end());
}

void Mesh::SetTriangles(std::vector<int> t, int submesh, bool calculateBounds) {
  version_ = NextVersion();
  if (submesh != 0) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.", this);
    return;
  }
  if (t.size() % 3 != 0) {
    Debug::LogError(
        "Failed setting triangles. The number of supplied triangle indices must be a "
        "multiple of 3.",
        this);
    return;
  }
  // Keeps stored indices within the vertex array, which RecalculateNormals relies on when it
  // indexes without a check. The whole list is tested before anything is replaced.
  for (int index : t) {
    if (index < 0 || index >= vertexCount()) {
      Debug::LogError(
          "Failed setting triangles. Some indices are referencing out of bounds vertices.", this);
      return;
    }
  }
  triangles_ = std::move(t);
  if (calculateBounds) RecalculateBounds();
}

// Returns a copy, so edits take effect only when passed back to SetTriangles.
std::vector<int> Mesh::GetTriangles(int submesh) const {
  if (submesh != 0) {
    Debug::LogError("Failed getting triangles. Submesh index is out of bounds.", this);
    return {};
  }
  return triangles_;
}

template <class T>
bool Mesh::CheckPerVertex(const std::vector<T>& values, const char* what) const {
  // An empty array is accepted and removes the channel. For a mesh of 4 vertices, 0 or 4 entries
  // pass and 3 are refused.
  if (values.empty() || values.size() == vertices_.size()) return true;
  Debug::LogError(std::string("Mesh.") + what +
                      " is out of bounds. The supplied array needs to be the same size as the "
                      "Mesh.vertices array.",
                  this);
  return false;
}

void Mesh::set_uv(std::vector<Vector2> uv) {
  version_ = NextVersion();
  if (CheckPerVertex(uv, "uv")) uv_ = std::move(uv);
}
void Mesh::set_uv2(std::vector<Vector2> uv) {
  version_ = NextVersion();
  if (CheckPerVertex(uv, "uv2")) uv2_ = std::move(uv);
}
void Mesh::set_normals(std::vector<Vector3> n) {
  version_ = NextVersion();
  if (CheckPerVertex(n, "normals")) normals_ = std::move(n);
}
void Mesh::set_tangents(std::vector<Vector4> t) {
  version_ = NextVersion();
  if (CheckPerVertex(t, "tangents")) tangents_ = std::move(t);
}
void Mesh::set_colors(std::vector<Color> c) {
  version_ = NextVersion();
  if (CheckPerVertex(c, "colors")) colors_ = std::move(c);
}

std::vector<Color32> Mesh::colors32() const {
  return std::vector<Color32>(colors_.begin(), colors_.end());
}

// Colors are kept as Color, so the values are converted here on the way in and by colors32() on
// the way out.
void Mesh::set_colors32(const std::vector<Color32>& c) {
  version_ = NextVersion();
  if (CheckPerVertex(c, "colors32")) colors_.assign(c.begin(), c.end());
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Seeded from a vertex, not from zero, which would pull the origin into the box: x values of 2
  // and 4 must give 2 to 4, not 0 to 4.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  version_ = NextVersion();
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Vector3& a = vertices_[static_cast<size_t>(triangles_[i])];
    const Vector3& b = vertices_[static_cast<size_t>(triangles_[i + 1])];
    const Vector3& c = vertices_[static_cast<size_t>(triangles_[i + 2])];
    // Left unnormalized on purpose: its length is twice the triangle's area, so larger faces weigh
    // more. Right triangles with legs of 1 and of 2 add vectors of length 1 and 4.
    Vector3 face = Vector3::Cross(b - a, c - a);
    // Faces that share an index are blended smoothly. Vertices duplicated at the same position
    // keep separate sums, so the edge there stays hard.
    for (size_t k = 0; k < 3; ++k) sums[static_cast<size_t>(triangles_[i + k])] += face;
  }
  for (Vector3& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

// The flag is ignored. Vertices and triangles are emptied together, so no index is left pointing
// at a missing vertex.
void Mesh::Clear(bool) {
  version_ = NextVersion();
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  uv2_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  bounds_ = Bounds();
}

void MeshFilter::set_sharedMesh(const Ref<Mesh>& m) {
  mesh_ = m;
  // Dropping ownership makes the next mesh() call copy this mesh, so edits there don't reach its
  // other users.
  own_ = nullptr;
}

Ref<Mesh> MeshFilter::mesh() {
  // Later calls return the same instance, so edits accumulate on it and the name gains its suffix
  // just once.
  if (own_ && own_ == mesh_) return own_;
  Ref<Mesh> mine;
  if (mesh_) {
    mine = Object::New<Mesh>(*mesh_);
    mine->set_name(mesh_->name() + " (Instance)");
  } else {
    mine = Object::New<Mesh>();
  }
  mesh_ = own_ = mine;
  return mine;
}

void MeshFilter::set_mesh(const Ref<Mesh>& m) {
  // Marks the given mesh as the filter's own, so mesh() hands it back without a copy.
  mesh_ = own_ = m;
}

Bounds MeshRenderer::bounds() const {
  Ref<MeshFilter> filter = GetComponent<MeshFilter>();
  // Without a filter or a mesh there is no local box to transform, so the base class answers.
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  return TransformBounds(*transform(), filter->sharedMesh()->bounds());
}

}  // namespace engine
