#include "screens/windows/daily_quest_window_prefab.h"

#include "online/quests/daily_quest_button.h"
#include "online/quests/daily_quest_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void DailyQuestWindowPrefab::Register() {
  window_prefab::RegisterWithOwnParts<DailyQuestWindow>(kPrefabPath, kTypeName);
  DailyQuestButton::RegisterPrefab();
}

}  // namespace riposte
