#pragma once
// The save scheduler's two events in the running game: key 0 of the application event hub
// (the once-a-second clock tick) and the screen manager's screen-leave event (before the next
// screen's scene loads). Installed by the start-up. Main thread.
#include <memory>

namespace riposte {

class SaveTriggers;

// The triggers over the event hub and the screen manager.
std::shared_ptr<SaveTriggers> MakeGameSaveTriggers();
// Installs them into the scheduler.
void InstallGameSaveTriggers();

}  // namespace riposte
