#pragma once
// The start-up pipeline's steps that belong to the game state: the data folder, the game
// data load, the profile load through the profile service, and the intro video.
#include <memory>

#include "core/startup/startup_host.h"
#include "profile/reload_waiter.h"

namespace riposte {
class StartupHost;
}

namespace riposte::app {

std::shared_ptr<StartupHost> MakeGameStartupHost();

// The fatal dialog's texts in the current language once a dictionary is loaded; each text the
// dictionary lacks, and all three before, are the built-in ones.
FatalTexts LocalisedFatalTexts();

// Whether the start-up host shows screen 2 once the start-up finished and no screen was asked
// for (on by default; the runner's fights stay on the loader's canvas).
void SetFirstScreenAfterStartup(bool on);

// Whether the start-up triggers reach the scripts (on by default; off, no stage starts at
// start-up: the runner's fights and a run that skips the tutorial).
void SetStartupStages(bool on);

// The reload's sign-in wait on the persistent queue's routines (there is no sign-in service
// headless, so it always runs to its time-out), installed with the profile's hosts.
ReloadWaiter::Host MakeReloadWait();

// The profile service's refresher over the remote grants.
void InstallProfileServices();

// The name the start-up pipeline's handler has in the profile service's loaded event.
inline constexpr const char* kStartupLoadedHandler = "startup";

}  // namespace riposte::app
