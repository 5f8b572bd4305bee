#pragma once
// The game state's item jobs and shop openings reach the game rules and the script context.

namespace riposte::app {

void InstallItemJobHost();

}  // namespace riposte::app
