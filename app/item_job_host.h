#pragma once
// The game state's item jobs and shop openings reach the game rules and the script context.

#include <memory>

namespace riposte {
class ItemJobHost;
}

namespace riposte::app {

// `ProfileHosts::itemJobs`: the rules' item processes.
std::shared_ptr<ItemJobHost> MakeItemJobHost();

}  // namespace riposte::app
