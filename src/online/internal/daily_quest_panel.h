#pragma once
// The popup that holds the daily quest button of the raid screens, making it the first time it
// is asked for.
#include "online/quests/daily_quest_button.h"
#include "platform/engine/game_object.h"
#include "ui/popup_base.h"

namespace riposte {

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
