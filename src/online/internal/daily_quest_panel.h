#pragma once
// The daily quests' panel as the raid screens place it: made from its prefab under a parent and
// set up once; and the popup that holds one, making it the first time it is asked for.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/popup_base.h"

namespace riposte {

class DailyQuestPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefab = "ui/daily/daily_quest_panel";
  // The panel's prefab, built by code.
  static void RegisterPrefab();
  // A copy of the prefab under the parent, set up; null (logged) without the prefab.
  static engine::Ref<DailyQuestPanel> Create(const engine::Ref<engine::Transform>& parent);
  virtual void Setup() { setUp_ = true; }
  bool IsSetUp() const { return setUp_; }

 private:
  bool setUp_ = false;
};

class DailyQuestPanelHolder : public PopupBase {
 public:
  engine::Ref<DailyQuestPanel> panel;
  engine::Ref<engine::Transform> parent;

  engine::Ref<DailyQuestPanel> GetPanel() const { return panel; }
  void SetPanel(engine::Ref<DailyQuestPanel> value) { panel = std::move(value); }
  // Makes the panel under the parent when there is none yet.
  void EnsurePanel();
};

}  // namespace riposte
