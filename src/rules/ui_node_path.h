#pragma once
// Interface nodes by dotted path, for scripted steps that point at a part of a screen: the first
// part names a registered root node (the first registered with that name), each further part a
// child by name. The registry is kept as small as the look-ups need.
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

class UiTargetRegistry {
 public:
  // Roots in registration order; a root registered twice is kept once.
  static void Register(const engine::Ref<engine::GameObject>& root);
  static void Unregister(const engine::GameObject* root);
  static void ClearForTests();
  static const std::vector<engine::Ref<engine::GameObject>>& Roots();
  // Null for an empty path, an empty part, or any part that names nothing.
  static engine::Ref<engine::GameObject> FindByPath(std::string_view path);
};

struct UiNodePath {
  static engine::Ref<engine::GameObject> Find(std::string_view path) {
    return UiTargetRegistry::FindByPath(path);
  }
  // The resolved node's T; null when the path does not resolve or the node has none.
  template <class T>
  static engine::Ref<T> FindComponent(std::string_view path) {
    engine::Ref<engine::GameObject> node = Find(path);
    return node ? node->GetComponent<T>() : engine::Ref<T>();
  }
};

}  // namespace riposte
