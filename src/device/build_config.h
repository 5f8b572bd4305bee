#pragma once
// What the game was built as. For now the debug switch, which guards the debug-only log
// levels, the on-screen error overlay and the developer features; the platform tests, build
// kind and device record come with the device layer.
#include "foundation/diagnostic_switches.h"

namespace riposte {

class BuildConfig {
 public:
  // Off in this build. The value lives with the foundation's log switches, which read it.
  static bool IsDebugMode() { return DiagnosticSwitches::DebugMode(); }
};

}  // namespace riposte
