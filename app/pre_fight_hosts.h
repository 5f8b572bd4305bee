#pragma once
// The game's answers to the panel before a fight: the online player state's currencies and
// clan, the connection the last check found; a change of currencies shows a raid again. A
// raid's costs are paid from the same currencies.
#include <memory>

namespace riposte {
class PreFightHost;
}

namespace riposte::app {

// `FightViewHosts::preFight`.
std::shared_ptr<PreFightHost> MakePreFightHost();

}  // namespace riposte::app
