#pragma once
#include <cstdio>

#include "app/game_scenes.h"
#include "app/runner_options.h"

namespace riposte::app {

// Starts the engine headless with the given options, opens the first scene and runs frames
// until the game quits or the frame limit is reached. Returns the process exit code.
int RunGame(const RunnerOptions& options, std::FILE* out = stdout);

// Exits 1 with the reason when the game ended through AppRoot::Terminate.

}  // namespace riposte::app
