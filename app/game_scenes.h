#pragma once
// The composition root of the game's scenes and start-up services.
#include <memory>

namespace riposte {
class SeenTexts;
}

namespace riposte::app {

// One builder per screen scene, registered under the scene names of ScreenIds with the screen
// id as build index; screen 0 is the loader.
void RegisterGameScenes();
// The screen base's services, the sound facade's configuration entries, and the hosts'
// defaults until the upper layers install theirs.
void InstallGameServices();
// The seen badges over the saved user settings' seen texts (`UiHosts::seenTexts`).
std::shared_ptr<SeenTexts> MakeSeenTexts();

}  // namespace riposte::app
