#pragma once

namespace riposte::app {

// Installs the host interfaces through which the lower folders call the folders above them,
// each built whole here. The runner's start-up calls it (InstallGameServices), so the window
// session, which runs on the runner's boot, gets the same hosts.
void InstallHosts();

}  // namespace riposte::app
