#pragma once
// Window 30, the daily quests, built by code: the window look of the screens with three slots
// for the quest views and its first button, the close.
namespace riposte {

struct DailyQuestWindowPrefab {
  static constexpr const char* kTypeName = "DailyQuestWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/DailyQuestWindow";
  // Registers the prefab, the view's, the button's and the window class under window 30's type
  // name (once), before the stand-ins are registered.
  static void Register();
};

}  // namespace riposte
