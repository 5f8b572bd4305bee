#include "screens/windows/daily_quest_window_prefab.h"

#include "online/quests/daily_quest_button.h"
#include "online/quests/daily_quest_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void DailyQuestWindowPrefab::Register() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    // The shared look with its first button (the close); the second button and the body text
    // are put away, not destroyed, since the prefab is an asset.
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<DailyQuestWindow>();
      auto bodyText = window_prefab::Build(root, *window);
      if (window->secondButton) window->secondButton->gameObject()->SetActive(false);
      window->secondButton = nullptr;
      if (bodyText) bodyText->gameObject()->SetActive(false);
      window->EnsureParts();
    });
  }
  if (UiRoot::TypeNameOf(typeid(DailyQuestWindow)).empty()) UiRoot::RegisterWindowPrefab<DailyQuestWindow>(kTypeName, kPrefabPath);
  DailyQuestButton::RegisterPrefab();
}

}  // namespace riposte
