#pragma once
// The data checks and developer tools of the subsystems, registered into the developer command
// table by the composition root (the table's folder cannot see most of them).
namespace riposte::app {

void RegisterDeveloperChecks();

}  // namespace riposte::app
