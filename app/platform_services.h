#pragma once
// The platform services the game state and the rules reach: the event journal, the local
// notifications and the offer wall (which has no plug-in here, so every show fails at once).
// The rules' and the game state's services forward to these; the store's events go to the
// journal's first or second text.
#include <memory>
#include <string>
#include <vector>

#include "services/event_journal.h"

namespace riposte {
class FightRewardSummary;
class FightSetup;
class SessionHost;
}  // namespace riposte

namespace riposte::app {

// The fight result's journal values (kind 2): the result record, the abandoned-or-no-set-up
// flag, the fight value, the set-up record and the duration in seconds.
JournalValues FightResultValues(std::shared_ptr<const FightRewardSummary> summary, bool abandonedOrNoSetup,
                                float fightValue, std::shared_ptr<const FightSetup> fight, float duration);

// The journal's pause snapshot and play time. The rules' and game state's forwarding sits in
// their services; the store's and the session's journal entries are installed with the hosts.
void InstallPlatformServices();
// The game-server session's journal entries (`OnlineHosts::session`).
std::shared_ptr<SessionHost> MakeJournalSessionHost();
// Back from the background, once the offer wall exists, its resume placement (not blocking;
// `CoreHosts::resume`).
void ShowResumePlacement();

}  // namespace riposte::app
