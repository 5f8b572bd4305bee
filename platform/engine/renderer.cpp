/*
 * Keeps a process-wide list of renderers, joined in the constructor and left in the destructor,
 * and manages each one's material slots. Slot 0 is the shared material, which material() replaces
 * with a private copy remembered in instance_. TransformBounds turns a local box into a world one.
 */
#include "platform/engine/renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/pass_list.h"

namespace engine {

namespace {
detail::PassList<Renderer>& RendererMade() {
  static auto* list = new detail::PassList<Renderer>;  // outlives objects freed at exit
  return *list;
}
}  // namespace

Renderer::Renderer() {
  RendererMade().Add(this);
}

Renderer::~Renderer() {
  RendererMade().Remove(this);
}

void Renderer::LiveRenderers(std::vector<Ref<Renderer>>& out) {
  RendererMade().CopyTo(out);
}

bool Renderer::isVisible() const {
  return enabled_ && gameObject()->activeInHierarchy();
}

void Renderer::set_sharedMaterial(const Ref<Material>& m) {
  if (materials_.empty()) {
    materials_.push_back(m);
  } else {
    materials_[0] = m;
  }
}

Ref<Material> Renderer::material() {
  Ref<Material> shared = sharedMaterial();
  if (!shared) return nullptr;
  // Once slot 0 holds another material than instance_, the next call makes a fresh copy of that
  // one.
  if (instance_ && instance_ == shared) return instance_;
  Ref<Material> copy = Object::New<Material>(*shared);
  copy->set_name(shared->name() + " (Instance)");
  instance_ = copy;
  set_sharedMaterial(copy);
  return copy;
}

void Renderer::set_material(const Ref<Material>& m) {
  set_sharedMaterial(m);
  // Marks m as this renderer's own, so material() returns m itself, uncopied.
  instance_ = m;
}

void Renderer::set_sharedMaterials(std::vector<Ref<Material>> m) {
  materials_ = std::move(m);
}

Bounds Renderer::bounds() const {
  return Bounds(transform()->position(), Vector3::zero());
}

Bounds TransformBounds(const Transform& transform, const Bounds& local) {
  Vector3 mn = local.min(), mx = local.max();
  Bounds world(transform.TransformPoint(mn), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    // Bits of i pick the corner: 5 (binary 101) gives mx.x, mn.y, mx.z. Corner 0 already seeded
    // the box.
    Vector3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
    world.Encapsulate(transform.TransformPoint(corner));
  }
  return world;
}

}  // namespace engine
