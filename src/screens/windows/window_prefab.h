#pragma once
// The look the numbered windows of the screens share, built by code: a panel with a title, a
// body label and two buttons (the first on the right), in plain colours where the art set has
// no picture, and the registration of a window class under its type name.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "ui/text/label_alias.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_base.h"

namespace riposte::window_prefab {

inline constexpr const char* kFolder = "UI/Windows/";
inline constexpr float kWidth = 900.0f;
inline constexpr float kHeight = 800.0f;
inline constexpr float kScale = 0.8f;
inline constexpr const char* kPanelSprite = "windows/panel";
inline constexpr const char* kButtonSprite = "windows/button";

// The panel, title and buttons on the window; the body label is returned.
engine::Ref<LabelAlias> Build(engine::GameObject& root, WindowBase& window);

template <class T>
void Register(const std::string& typeName) {
  const std::string path = std::string(kFolder) + typeName;
  if (!engine::Prefabs::IsRegistered(path)) {
    engine::Prefabs::Register(path, typeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<T>();
      window->bodyLabel = Build(root, *window);
    });
  }
  if (UiRoot::TypeNameOf(typeid(T)).empty()) UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

}  // namespace riposte::window_prefab
