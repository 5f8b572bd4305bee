/*
 * Clears the UI manager's startup flag when started and finishes in the same call.
 */
#include "quests/internal/steps/ui_flag_step.h"

#include <utility>

#include "ui/ui_manager.h"

namespace riposte {

void ClearUiManagerFlagStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  UiManager::Instance().ClearStartupFlag();
  Finish();
}

}  // namespace riposte
