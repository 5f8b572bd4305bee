#include "online/internal/daily_quest_panel.h"

#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

void DailyQuestPanel::RegisterPrefab() {
  engine::Prefabs::Register(kPrefab, "DailyQuestPanel", [](engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.AddComponent<DailyQuestPanel>();
  });
}

engine::Ref<DailyQuestPanel> DailyQuestPanel::Create(const engine::Ref<engine::Transform>& parent) {
  const engine::Ref<engine::GameObject> prefab = engine::Prefabs::Template(kPrefab);
  if (!prefab) {
    Log::Error("DailyQuestPanel: no prefab " + std::string(kPrefab));
    return nullptr;
  }
  auto go = engine::Object::Instantiate(prefab, parent, false);
  auto panel = go ? go->GetComponent<DailyQuestPanel>() : nullptr;
  if (panel) panel->Setup();
  return panel;
}

void DailyQuestPanelHolder::EnsurePanel() {
  if (panel) return;
  panel = DailyQuestPanel::Create(parent);
}

}  // namespace riposte
