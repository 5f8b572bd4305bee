// The build's developer gate. The definition comes from the build option for this one file, so
// a test program can compile it the other way round and see a release build refuse.
#include "foundation/diagnostic_switches.h"

#include "platform/engine/debug.h"

#ifndef RIPOSTE_DEVELOPER_BUILD
#define RIPOSTE_DEVELOPER_BUILD 0
#endif

namespace riposte {

bool DiagnosticSwitches::DeveloperBuild() { return RIPOSTE_DEVELOPER_BUILD != 0; }

void DiagnosticSwitches::SetDebugMode(bool on) {
  if (on && !DeveloperBuild()) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::Debug::LogWarning("Debug mode is not available in this build");
    }
    debug_mode_ = false;
    return;
  }
  debug_mode_ = on;
}

}  // namespace riposte
