#pragma once
// Component look-ups over engine objects: get-or-add, per scene root, and a bounded walk down a
// hierarchy.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"

namespace riposte {

struct ComponentExt {
  // The object's live T, else a new one. A null or destroyed object is the caller's error
  // (the engine's null-reference error).
  template <class T>
  static engine::Ref<T> GetOrAddComponent(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject& go = *object;
    if (engine::Ref<T> found = go.GetComponent<T>()) return found;
    return go.AddComponent<T>();
  }

  // For each root of the scene in root order, the root's first T among itself and its
  // children; a root without one contributes a null entry, so the list has one entry per root.
  template <class T>
  static std::vector<engine::Ref<T>> FindInSceneRoots(const engine::Scene& scene,
                                                      bool includeInactive) {
    std::vector<engine::Ref<T>> out;
    for (const auto& root : scene.GetRootGameObjects()) {
      out.push_back(root ? root->GetComponentInChildren<T>(includeInactive) : engine::Ref<T>());
    }
    return out;
  }

  // The Ts of the children (in child order, each child's own before its hierarchy's) down to
  // `depth` levels, then the object's own when `includeSelf` is set.
  template <class T>
  static std::vector<engine::Ref<T>> GetComponentsInHierarchy(
      const engine::Ref<engine::GameObject>& object, bool includeSelf, int depth) {
    std::vector<engine::Ref<T>> out;
    Collect<T>(*object, includeSelf, depth, out);
    return out;
  }

 private:
  template <class T>
  static void Collect(const engine::GameObject& object, bool includeSelf, int depth,
                      std::vector<engine::Ref<T>>& out) {
    if (depth > 0) {
      engine::Ref<engine::Transform> transform = object.transform();
      for (int i = 0; i < transform->childCount(); ++i) {
        engine::Ref<engine::Transform> child = transform->GetChild(i);
        if (!child) continue;
        const engine::GameObject& childObject = *child->gameObject();
        for (auto& c : childObject.GetComponents<T>()) out.push_back(std::move(c));
        Collect<T>(childObject, false, depth - 1, out);
      }
    }
    if (includeSelf) {
      for (auto& c : object.GetComponents<T>()) out.push_back(std::move(c));
    }
  }
};

}  // namespace riposte
