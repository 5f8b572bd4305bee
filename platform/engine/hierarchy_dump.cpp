/*
 * Writes game objects as indented text, one line per object with its components, by walking the
 * transform tree depth first. A single tree starts at the given object, while the scene dump puts
 * a header line before each scene's roots.
 */
#include "platform/engine/hierarchy_dump.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

void DescribeObject(const GameObject* go, int depth, std::string& out) {
  // Depth -1 gives no indent, so DescribeTree's root starts at column 0 and its children at two
  // spaces; scene roots use depth 0 and sit two spaces under their header.
  out.append(static_cast<size_t>(depth + 1) * 2, ' ');
  out += go->name();
  out += go->activeSelf() ? " [active]" : " [inactive]";
  const char* sep = " ";
  for (const Component* c : go->components()) {
    if (!c || !c->alive()) continue;
    out += sep;
    out += c->TypeName();
    if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled()) out += " (disabled)";
    if (std::string state = c->DumpState(); !state.empty()) out += " {" + state + "}";
    // Changes only after a component was written, so skipped ones leave no stray comma.
    sep = ", ";
  }
  out += '\n';
  const Transform* t = go->transform().get();
  if (!t) return;
  for (int i = 0; i < t->childCount(); ++i) {
    Ref<Transform> child = t->GetChild(i);
    if (child) DescribeObject(child->gameObject().get(), depth + 1, out);
  }
}

void DescribeScene(const detail::SceneData& scene, bool active, std::string& out) {
  out += "scene \"" + scene.name + "\" (";
  out += scene.persistent ? std::string("persistent")
                          : "build index " + std::to_string(scene.build_index);
  if (active) out += ", active";
  out += ")\n";
  for (const GameObject* root : scene.roots) {
    if (root && root->alive()) DescribeObject(root, 0, out);
  }
}

}  // namespace

std::string HierarchyDump::DescribeTree(const GameObject& root) {
  std::string out;
  DescribeObject(&root, -1, out);
  return out;
}

std::string HierarchyDump::DescribeLoadedScenes() {
  auto& world = detail::World::Get();
  std::string out;
  for (const auto& scene : world.scenes) {
    if (scene && scene->loaded) DescribeScene(*scene, scene.get() == world.active_scene, out);
  }
  // Comes after the loaded scenes, is left out when it has no roots, and is never marked active.
  if (world.persistent_scene && !world.persistent_scene->roots.empty()) {
    DescribeScene(*world.persistent_scene, false, out);
  }
  return out;
}

}  // namespace engine
