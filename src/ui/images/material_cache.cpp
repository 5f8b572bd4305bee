/*
 * Hands out shared materials through one Lookup that serves two independent tables, one for images
 * and one for views. A material is created at the first request for its texture and returned from
 * the table afterwards.
 */
#include "ui/images/material_cache.h"

namespace riposte {

MaterialCache& MaterialCache::Instance() {
  // Allocated and not deleted, so the cache outlives static destruction at exit.
  static auto* cache = new MaterialCache();
  return *cache;
}

engine::Ref<engine::Material> MaterialCache::ImageMaterial(const engine::Ref<engine::Material>& own,
                                                           const engine::Ref<engine::Sprite>& sprite) {
  return Lookup(image_, own, sprite);
}

engine::Ref<engine::Material> MaterialCache::ViewMaterial(const engine::Ref<engine::Material>& own,
                                                          const engine::Ref<engine::Sprite>& sprite) {
  return Lookup(view_, own, sprite);
}

engine::Ref<engine::Material> MaterialCache::Lookup(Kind& kind, const engine::Ref<engine::Material>& own,
                                                    const engine::Ref<engine::Sprite>& sprite) {
  if (!enabled_) return own;
  const engine::Ref<engine::Texture2D> texture = sprite ? sprite->texture() : nullptr;
  if (!texture) return own;
  const int key = texture->GetInstanceID();
  auto found = kind.materials.find(key);
  // An entry whose reference has become empty is not returned; a new material replaces it below.
  if (found != kind.materials.end() && found->second) return found->second;
  // The shader is looked up at first use and then kept for the whole table.
  if (!kind.shader) kind.shader = engine::Shader::Find(kind.shaderName);
  auto material = engine::Object::New<engine::Material>(kind.shader);
  // A texture called "hero" gives "image_hero" or "view_hero".
  material->set_name(std::string(kind.prefix) + texture->name());
  kind.materials[key] = material;
  return material;
}

// Drops both tables and shaders and switches sharing back on.
void MaterialCache::ResetForTests() { *this = MaterialCache(); }

}  // namespace riposte
