/*
 * Keeps a process-wide table from path to builder and makes objects by running those builders.
 * Template runs a builder once, on first request, and keeps the result; Copy runs it again on a
 * new root, then puts the original root's values over what the builder set. Both raise a depth
 * counter in the shared source while the builder runs, so Copy can refuse a prefab that would
 * build itself without end. The Instantiate overloads all end in Copy.
 */
#include "platform/engine/prefabs.h"

#include <fmt/format.h>

#include <map>

#include "platform/engine/world.h"

namespace engine {

using detail::Lifecycle;
using detail::PrefabSource;
using detail::World;

namespace {
struct PrefabState {
  struct Entry {
    std::shared_ptr<PrefabSource> source;
    // Null until Template first builds it.
    Ref<GameObject> templ;
  };
  // The transparent std::less<> lets find take a string_view without making a string; the map's
  // order also makes RegisteredPaths sorted.
  std::map<std::string, Entry, std::less<>> entries;
};

PrefabState& PrefabsState() {
  static PrefabState* state = new PrefabState;
  return *state;
}

}  // namespace

void Prefabs::Register(std::string path, std::string name, Builder builder) {
  auto source = std::make_shared<PrefabSource>();
  source->path = path;
  source->name = std::move(name);
  source->builder = std::move(builder);
  // Objects built from an earlier registration hold the old source themselves, so copying them
  // still runs the old builder.
  PrefabsState().entries[std::move(path)] = {std::move(source), nullptr};
}

bool Prefabs::IsRegistered(std::string_view path) {
  return PrefabsState().entries.find(path) != PrefabsState().entries.end();
}

std::vector<std::string> Prefabs::RegisteredPaths() {
  std::vector<std::string> out;
  for (const auto& [path, entry] : PrefabsState().entries) out.push_back(path);
  return out;
}

Ref<GameObject> Prefabs::Template(std::string_view path) {
  auto it = PrefabsState().entries.find(path);
  if (it == PrefabsState().entries.end()) return nullptr;
  auto& entry = it->second;
  if (entry.templ) return entry.templ;
  // A pointer of its own keeps the builder alive while it runs, even if the builder registers this
  // path again.
  std::shared_ptr<PrefabSource> source = entry.source;
  detail::AssetScope scope;
  GameObject* root = GameObject::MakeDetached(source->name, true);
  root->prefab_ = source;
  // Stored before the builder runs, so a nested request for the same path gets this unfinished
  // root instead of starting another build.
  entry.templ = root;
  ++source->depth;
  Lifecycle::Call(root, [&] { source->builder(*root); });
  --source->depth;
  return entry.templ;
}

Ref<GameObject> Prefabs::Copy(GameObject* original, Transform* parent, bool world_position_stays,
                              const Vector3* position, const Quaternion* rotation) {
  if (!original) {
    detail::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  std::shared_ptr<PrefabSource> source = original->prefab_;
  if (source && source->depth > 0) {
    detail::LogError(fmt::format("Instantiate: prefab '{}' contains itself.", source->path),
                     original);
    return nullptr;
  }
  if (!source) {
    detail::LogError(fmt::format("Instantiate: '{}' does not come from a prefab and cannot be "
                                 "copied.",
                                 original->name()),
                     original);
    return nullptr;
  }
  // Kept in locals: the builder may destroy or change the original.
  const std::string name = original->name() + "(Clone)";
  const bool active = original->activeSelf();
  const int layer = original->layer();
  const std::string tag = original->tag();
  Transform* ot = original->transform_ptr();
  const Vector3 local_position = ot->localPosition();
  const Quaternion local_rotation = ot->localRotation();
  const Vector3 local_scale = ot->localScale();

  // Built in no scene, so nothing is awake until it is placed.
  GameObject* g = GameObject::MakeDetached(name, false);
  // Lets the copy be copied later, and lets the depth check catch a builder that instantiates its
  // own root.
  g->prefab_ = source;
  Ref<GameObject> copy = g;
  ++source->depth;
  Lifecycle::Call(g, [&] { source->builder(*g); });
  --source->depth;
  if (!copy) return nullptr;  // the builder destroyed it
  // Applied after the builder, so the original's values win over whatever the builder gave the
  // root.
  g->set_name(name);
  g->set_layer(layer);
  g->set_tag(tag);
  Transform* t = g->transform_ptr();
  t->set_localPosition(local_position);
  t->set_localRotation(local_rotation);
  t->set_localScale(local_scale);
  // Written directly, without callbacks; ActivationChanged follows once the copy is placed, so
  // Awake sees the final transform.
  g->active_self_ = active;
  if (parent)
    Lifecycle::AttachTo(g, parent, nullptr);
  else
    Lifecycle::AttachTo(g, nullptr, World::Get().TargetScene());
  // These are world values, so they are set after attaching; the scale stays the original's local
  // one.
  if (position) {
    t->set_position(*position);
    t->set_rotation(*rotation);
  } else if (parent && world_position_stays) {
    // The original's values were world values (a template is a root).
    t->set_position(local_position);
    t->set_rotation(local_rotation);
    const Vector3 lossy = parent->lossyScale();
    // Local scale 2 under a parent of scale 4 becomes 0.5, which is 2 again in the world. A zero
    // parent axis gives 0 instead of a division by zero.
    t->set_localScale({lossy.x != 0 ? local_scale.x / lossy.x : 0.0f,
                       lossy.y != 0 ? local_scale.y / lossy.y : 0.0f,
                       lossy.z != 0 ? local_scale.z / lossy.z : 0.0f});
  }
  Lifecycle::ActivationChanged(g, false);
  // Awake or OnEnable may have destroyed the copy, hence the second test.
  if (parent && copy) Lifecycle::NotifyChildrenChanged(parent);
  return copy;
}

void Prefabs::ResetForTests() {
  PrefabsState().entries.clear();
}

// --- Object::Instantiate ---

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original) {
  return Prefabs::Copy(original.get(), nullptr, false, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                    bool worldPositionStays) {
  return Prefabs::Copy(original.get(), parent.get(), worldPositionStays, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                    const Quaternion& rotation) {
  return Prefabs::Copy(original.get(), nullptr, false, &position, &rotation);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                    const Quaternion& rotation, const Ref<Transform>& parent) {
  return Prefabs::Copy(original.get(), parent.get(), false, &position, &rotation);
}

}  // namespace engine
