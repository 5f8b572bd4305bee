#pragma once
// The start-up pipeline's steps that belong to the game state: the data folder, the game
// data load, the save scheduler's triggers, and the intro video.
#include <memory>

namespace riposte {
class StartupHost;
}

namespace riposte::app {

std::shared_ptr<StartupHost> MakeGameStartupHost();

}  // namespace riposte::app
