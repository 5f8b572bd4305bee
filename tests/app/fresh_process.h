#pragma once
// What a fresh runner process starts without: the start-up's once-per-process state, the
// profile service (a fresh one sends its request again) and the data roots (each run keeps its
// profile in its own home), the language and its fonts, the fight definitions and their frames,
// and the fight AI switched on.
#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "fight/ai/fight_ai.h"
#include "content/moves/move_data.h"
#include "profile/profile_service.h"
#include "ui/text/localization.h"

namespace riposte::app::testing {

inline void ResetStartupForFreshProcess() {
  Bootstrap::ResetForTests();
  AppRoot::ResetForTests();
  LoaderScreen::ResetForTests();
  StartupState::ResetForTests();
  ProfileService::ResetForTests();
  FilePaths::ResetForTests();
  // The language holds the fonts of the run that loaded it; the engine reset destroyed them.
  Localization::ResetForTests();
  // The fight definitions and their frames were read from the last run's data set.
  FightStatics::Clear();
  MoveData::ClearFrameCache();
  // The hub's open menu switches the fight AI off until it closes; a run that ended with the
  // menu open must not leave the next run's fighters standing still.
  FightAi::SetEnabled(true);
}

}  // namespace riposte::app::testing
