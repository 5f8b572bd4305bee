/*
 * Makes the panel from its parent only while none is held.
 */
#include "online/internal/daily_quest_panel.h"

namespace riposte {

void DailyQuestPanelHolder::EnsurePanel() {
  if (panel) return;
  panel = DailyQuestButton::Create(parent);
}

}  // namespace riposte
