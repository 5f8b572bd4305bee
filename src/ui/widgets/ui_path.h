#pragma once
// Dotted paths over the interface targets (UiTargetRegistry): the first part names a top-level
// named element (the first registered with that name), each further part the active named
// child of the one before. The scripted steps find what they point at and wait on this way.
#include <string_view>

#include "platform/engine/game_object.h"
#include "ui/widgets/pointer_overlay.h"

namespace riposte {

struct UiPath {
  // True when the element is named as the path's first part (exact text); picks the root.
  static bool IsFirstPart(std::string_view path, const NamedElement& element) {
    return element.Name() == path.substr(0, path.find('.'));
  }
  // UiTargetRegistry::FindByPath.
  static engine::Ref<NamedElement> FindElement(std::string_view path) { return UiTargetRegistry::FindByPath(path); }
  static engine::Ref<engine::GameObject> Find(std::string_view path) {
    engine::Ref<NamedElement> element = FindElement(path);
    return element ? element->gameObject() : engine::Ref<engine::GameObject>();
  }
  // The resolved element's T; null when the path does not resolve or the object has none.
  template <class T>
  static engine::Ref<T> FindComponent(std::string_view path) {
    engine::Ref<engine::GameObject> object = Find(path);
    return object ? object->GetComponent<T>() : engine::Ref<T>();
  }
};

}  // namespace riposte
