// Every benchmark run of the runner stands for a fresh process (as in the runner's tests): the
// engine, the start-up and the loader go back, and the home folder goes.
#pragma once

#include <filesystem>
#include <system_error>

#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "platform/engine/player_loop.h"

namespace riposte::bench {

inline void FreshProcess(const std::filesystem::path& home) {
  engine::EngineHost::ResetForTests();
  Bootstrap::ResetForTests();
  AppRoot::ResetForTests();
  LoaderScreen::ResetForTests();
  StartupState::ResetForTests();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

}  // namespace riposte::bench
