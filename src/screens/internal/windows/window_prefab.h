#pragma once
// The look the numbered windows of the screens share, built by code: a panel with a title, a
// body label and two buttons (the first on the right), in plain colours where the art set has
// no picture, and the registration of a window class under its type name.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_base.h"

namespace riposte::window_prefab {

inline constexpr const char* kFolder = "UI/Windows/";
inline constexpr float kWidth = 900.0f;
inline constexpr float kHeight = 800.0f;
inline constexpr float kScale = 0.8f;
// Names with a folder are found from the resource root, whatever the image's prefix.
inline constexpr const char* kPanelSprite = "ui/windows/panel";
inline constexpr const char* kButtonSprite = "ui/windows/button";

inline const engine::Color kPanel(0.12f, 0.15f, 0.25f, 1.0f);
inline const engine::Color kFirst(0.12f, 0.42f, 0.20f, 1.0f);
inline const engine::Color kSecond(0.45f, 0.22f, 0.24f, 1.0f);

// A child with a rect of the size at the position.
engine::Ref<engine::GameObject> Child(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                      engine::Vector2 at);
// A centred white label of the interface font at the base size.
engine::Ref<LabelAlias> Label(engine::GameObject& go, int size);
// The art set's picture, or the plain colour where the art set has none; a tinted picture (a
// white plate) takes the colour either way.
engine::Ref<ResolutionImage> Picture(engine::GameObject& go, const char* sprite, const engine::Color& fallback,
                                     bool tinted = false);

// The panel, title and buttons on the window; the body label is returned.
engine::Ref<LabelAlias> Build(engine::GameObject& root, WindowBase& window);
// A built window's panel made the height tall (the window places its title and buttons).
void FitHeight(engine::GameObject& root, float height);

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

// Registers a window that builds its own buttons and body on the shared look: the base's pair
// (which would close it on a press) and body text are put away, not destroyed, since the prefab
// is an asset; then the window makes its parts.
template <class T>
void RegisterWithOwnParts(const char* path, const char* typeName) {
  if (!engine::Prefabs::IsRegistered(path)) {
    engine::Prefabs::Register(path, typeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<T>();
      auto bodyText = Build(root, *window);
      for (auto* button : {&window->firstButton, &window->secondButton}) {
        if (*button) (*button)->gameObject()->SetActive(false);
        *button = nullptr;
      }
      if (bodyText) bodyText->gameObject()->SetActive(false);
      window->EnsureParts();
    });
  }
  if (UiRoot::TypeNameOf(typeid(T)).empty()) UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

}  // namespace riposte::window_prefab
