#pragma once
// The platform services the game state and the rules reach: the event journal, the local
// notifications and the offer wall (which has no plug-in here, so every show fails at once).
// The rules' and the game state's services forward to these; the store's events go to the
// journal's first or second text.
#include <string>
#include <vector>

#include "services/event_journal.h"

namespace riposte {
class FightRewardSummary;
class FightSetup;
}  // namespace riposte

namespace riposte::app {

// The fight result's journal values (kind 2): the summary, the abandoned-or-no-set-up flag,
// the fight value, the fight's key and the duration.
JournalValues FightResultValues(const FightRewardSummary& summary, bool abandonedOrNoSetup, float fightValue,
                                const FightSetup& fight, float duration);

// The store's journal host and the journal's pause snapshot. The rules' and game state's
// forwarding sits in their services.
void InstallPlatformServices();
// Back from the background, once the offer wall exists, its resume placement (not blocking;
// `CoreHosts::resume`).
void ShowResumePlacement();

}  // namespace riposte::app
