#pragma once
// What --online-status prints after a run: one labelled line for each part of the online state
// (the notifier's flags, the player's name, tag, dan, gems, tracked currencies, consumables,
// tutorial step, the server clock's offset, the cached players, the timed offers by state), for a
// person reading the run.
#include <cstdio>

namespace riposte::app {

void PrintOnlineStatus(std::FILE* out);

}  // namespace riposte::app
