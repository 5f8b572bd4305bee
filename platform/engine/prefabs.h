#pragma once
// Prefabs: there are no prefab files. A prefab is a builder registered under a resource
// path; it receives the root object and makes the children and components, and sets the
// fields that a scene or prefab would have serialised ("set in the scene").
//
// - Resources::Load<GameObject>(path) answers the prefab's template: an asset (positive
//   ids, in no scene, never active in hierarchy, no callbacks) built once by running the
//   builder on a root named as registered. Searches (GetComponent...) work on it.
// - Object::Instantiate(template [, parent, worldPositionStays] | [, position, rotation])
//   runs the builder again on a new root named "<name>(Clone)", copies the template
//   root's active flag, layer, tag and local position, rotation and scale, places the copy
//   and runs Awake/OnEnable of its active objects inside the call. Builders therefore see
//   no callbacks while they run: fields are set before Awake.
// - A copy can be instantiated again (its builder is remembered); the copy again comes
//   from the builder, not from the copy's current state. Objects that do not come from a
//   prefab cannot be copied: Instantiate logs an error and answers null.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

class Prefabs {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // A second registration of a path replaces the first (its old template stays alive but
  // is no longer answered).
  static void Register(std::string path, std::string name, Builder builder);
  static bool IsRegistered(std::string_view path);
  static std::vector<std::string> RegisteredPaths();
  // The template of the path (built on first use), or null when none is registered.
  static Ref<GameObject> Template(std::string_view path);
  static void ResetForTests();

 private:
  friend class Object;
  static Ref<GameObject> Copy(GameObject* original, Transform* parent, bool world_position_stays,
                              const Vector3* position, const Quaternion* rotation);
};

}  // namespace engine
