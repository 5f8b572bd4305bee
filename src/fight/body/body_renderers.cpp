/*
 * Creates and feeds the engine components that draw a body as limb lines, link lines and one
 * triangle mesh. Start fetches or adds the renderer, and Update then copies node positions into it
 * on each frame. Limb lines share one material and body meshes another, both held in one
 * process-wide record, while each link line gets a material of its own. Missing shapes, links or
 * renderers make the drawing calls return without effect.
 */
#include "fight/body/body_renderers.h"

#include <string>

#include "fight/body/body_link.h"
#include "platform/engine/game_object.h"

namespace riposte {

namespace {

struct SharedMaterials {
  engine::Ref<engine::Material> line;
  engine::Ref<engine::Shader> mesh_shader;
  engine::Ref<engine::Material> mesh;
};

SharedMaterials& Shared() {
  static SharedMaterials shared;
  return shared;
}

const std::string kColor(BodyRenderNames::kColorProperty);

engine::Vector3 Flat(const Point3& p) { return {p.x, p.y, 0.0f}; }

// Reuses a component already on the object, so a second call does not add another. The result is
// null when the owner has no game object, which callers must check.
template <class T>
engine::Ref<T> GetOrAdd(engine::MonoBehaviour& owner) {
  auto object = owner.gameObject();
  if (!object) return nullptr;
  if (auto found = object->GetComponent<T>()) return found;
  return object->AddComponent<T>();
}

}  // namespace

engine::Ref<engine::Material> LineDrawer::GetLineMaterial() {
  auto& shared = Shared();
  if (!shared.line) {
    shared.line = engine::Object::New<engine::Material>(
        engine::Shader::Find(BodyRenderNames::kLineShader));
  }
  return shared.line;
}

void LineDrawer::SetColor(float r, float g, float b, float a) {
  GetLineMaterial()->SetColor(kColor, engine::Color{r, g, b, a});
}

// Drops the mesh shader and material as well as the line material; BodyMesh::ResetShared leaves
// the line material in place.
void LineDrawer::ResetShared() { Shared() = SharedMaterials{}; }

void LineDrawer::Start() {
  // A shape's full width replaces a width given through SetWidth; without a shape that width
  // stays.
  if (shape_) width_ = shape_->GetFullWidth();
  line_ = GetOrAdd<engine::LineRenderer>(*this);
  if (line_) {
    line_->set_numCapVertices(9);
    line_->set_endWidth(width_);
    line_->set_startWidth(width_);
    line_->set_useWorldSpace(false);
    line_->set_sharedMaterial(GetLineMaterial());
    line_->set_shadowCastingMode(engine::ShadowCastingMode::Off);
    line_->set_receiveShadows(false);
    line_->set_alignment(engine::LineAlignment::TransformZ);
  }
  Refresh();
}

void LineDrawer::Refresh() {
  if (!shape_ || !shape_->GetStart() || !shape_->GetEnd() || !line_) return;
  // The renderer's width is written just when the shape's width has changed, while the end points
  // are written on each call.
  if (width_ != shape_->GetFullWidth()) {
    width_ = shape_->GetFullWidth();
    line_->set_endWidth(width_);
    line_->set_startWidth(width_);
  }
  const Point3& a = *shape_->GetStart();
  const Point3& b = *shape_->GetEnd();
  const Point3 ab = b - a;
  line_->set_positionCount(2);
  // Trims are fractions of the length: from x 0 to x 10 with trims 0.1 and 0.2 the line runs from
  // 1 to 8.
  line_->SetPosition(0, Flat(a + ab * shape_->GetTrimStart()));
  line_->SetPosition(1, Flat(a + ab * (1.0f - shape_->GetTrimEnd())));
}

// The renderer is made here and not in a Start, so SetColors and SetSortingOrder have no effect
// until a link has been set.
void LinkLine::SetLink(const BodyLink* link) {
  link_ = link;
  if (!line_) CreateRenderer();
}

void LinkLine::CreateRenderer() {
  line_ = GetOrAdd<engine::LineRenderer>(*this);
  if (!line_) return;
  line_->set_material(engine::Object::New<engine::Material>(
      engine::Shader::Find(BodyRenderNames::kLineShader)));
  line_->set_useWorldSpace(false);
}

void LinkLine::SetColors(float r, float g, float b, float a) {
  if (!line_) return;
  line_->set_startColor(engine::Color{r, g, b, a});
  line_->set_endColor(engine::Color{r, g, b, a});
}

void LinkLine::SetSortingOrder(int n) {
  if (line_) line_->set_sortingOrder(n);
}

void LinkLine::Update() {
  if (!link_ || !line_) return;
  line_->set_positionCount(2);
  line_->SetPosition(0, link_->GetNodeA()->GetPosition().ToVector3());
  line_->SetPosition(1, link_->GetNodeB()->GetPosition().ToVector3());
  const float width = link_->GetRadius() > 0.0f ? link_->GetRadius() : 1.0f;
  line_->set_startWidth(width);
  line_->set_endWidth(width);
}

void BodyMesh::SetColor(float r, float g, float b, float a) {
  color_ = engine::Color{r, g, b, a};
  if (Shared().mesh) Shared().mesh->SetColor(kColor, color_);
}

void BodyMesh::ResetShared() {
  Shared().mesh = nullptr;
  Shared().mesh_shader = nullptr;
}

void BodyMesh::Start() {
  auto& shared = Shared();
  // The first body to start makes the shader and material, and later ones reuse them.
  if (!shared.mesh_shader) {
    shared.mesh_shader = engine::Shader::Find(BodyRenderNames::kMeshShader);
    shared.mesh = engine::Object::New<engine::Material>(shared.mesh_shader);
  }
  mesh_ = engine::Object::New<engine::Mesh>();
  if (auto filter = GetOrAdd<engine::MeshFilter>(*this)) filter->set_mesh(mesh_);
  if (auto renderer = GetOrAdd<engine::MeshRenderer>(*this)) {
    renderer->set_sharedMaterial(shared.mesh);
    renderer->set_shadowCastingMode(engine::ShadowCastingMode::Off);
    renderer->set_receiveShadows(false);
    renderer->set_lightProbeUsage(engine::LightProbeUsage::Off);
    renderer->set_reflectionProbeUsage(engine::ReflectionProbeUsage::Off);
  }
  // The material is shared, so the colour of the body started last shows on the other body meshes
  // using it too.
  if (shared.mesh) shared.mesh->SetColor(kColor, color_);
  Rebuild();
}

void BodyMesh::OnDestroy() {
  // The mesh was created in Start for this component, so it is destroyed here and the reference
  // cleared, after which Rebuild and Update leave it alone.
  if (mesh_) engine::Object::Destroy(mesh_);
  mesh_ = nullptr;
}

// Triangles added after Start appear only once this has run, since Update refreshes positions and
// not indices. Vertices go in before the triangles because the indices refer to them. Build leaves
// the vertices at zero, so the next Update gives them their places.
void BodyMesh::Rebuild() {
  builder_.Build();
  if (!mesh_) return;
  mesh_->set_vertices(builder_.GetVertices());
  mesh_->SetTriangles(builder_.GetIndices(), 0, true);
}

void BodyMesh::Update() {
  builder_.UpdateVertices();
  if (!mesh_) return;
  mesh_->SetVertices(builder_.GetVertices());
  // New vertices do not refresh the bounds by themselves, and old bounds could get a moved body
  // culled.
  mesh_->RecalculateBounds();
}

}  // namespace riposte
