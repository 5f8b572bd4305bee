/*
 * Builds a scene of one object whose component logs a line at its start and then counts its
 * updates in frames_.
 */
#include "app/placeholder_scene.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace riposte::app {

void PlaceholderScreen::Start() {
  engine::Debug::Log("riposte is running headless; the loader screen is not built yet", this);
}

void PlaceholderScreen::Update() {
  ++frames_;
}

void BuildPlaceholderScene() {
  auto root = engine::GameObject::Create(kPlaceholderSceneName);
  root->AddComponent<PlaceholderScreen>();
}

}  // namespace riposte::app
