#pragma once
// The script runtime's services over the test's game services, as the runner composes them,
// with the built-in step kinds registered. Header-only: test programs that include it link the
// quests.
#include <memory>

#include "profile/profile_hosts.h"
#include "quests/quest_services.h"
#include "quests/scripted_step.h"
#include "tests/support/game_services_install.h"

namespace riposte {

// Services that are the script runtime's already stay as they are.
inline void InstallTestQuestServices() {
  ScriptedStep::RegisterBuiltInKinds();
  if (dynamic_cast<QuestServices*>(&GameServices::Current()) != nullptr) return;
  InstallTestGameServices(std::make_shared<QuestServices>(ProfileHosts::Current().gameServices));
}

}  // namespace riposte
