#pragma once
// The start-up pipeline's steps that belong to the game state: the data folder, the game
// data load, and the save scheduler's triggers.
#include <memory>

namespace riposte {
class StartupHost;
}

namespace riposte::app {

std::shared_ptr<StartupHost> MakeGameStartupHost();

}  // namespace riposte::app
