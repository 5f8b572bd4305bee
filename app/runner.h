#pragma once
#include <cstdio>

#include "app/runner_options.h"

namespace riposte::app {

// Starts the engine headless with the given options, opens the first scene and runs frames
// until the game quits or the frame limit is reached. Returns the process exit code.
int RunGame(const RunnerOptions& options, std::FILE* out = stdout);

// The scenes the runner can open, by build index. Until the loader screen exists, build
// index 0 is a placeholder scene.
void RegisterGameScenes();

}  // namespace riposte::app
